/*
 * Routes the audio module's messages to one process-wide sink, or to stderr when none is set. Both
 * report functions go through the same path and differ in level alone; a mutex guards reading and
 * replacing the sink.
 */
#include "platform/audio/AudioLog.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace rb {
namespace {

std::mutex& SinkMutex() {
  // A local static is built on first use, so reporting works even during other globals' start-up.
  static std::mutex mutex;
  return mutex;
}

AudioMessageSink& CurrentSink() {
  static AudioMessageSink sink;
  return sink;
}

void Emit(AudioMessageLevel level, std::string_view message) {
  AudioMessageSink sink;
  {
    // Called outside the lock so a sink may itself report without deadlocking.
    const std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, message);
    return;
  }
  const char* const tag = level == AudioMessageLevel::Error ? "error" : "warning";
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "[audio] %s: %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace

AudioMessageSink SetAudioMessageSink(AudioMessageSink sink) {
  const std::lock_guard lock(SinkMutex());
  return std::exchange(CurrentSink(), std::move(sink));
}

void ReportAudioWarning(std::string_view message) { Emit(AudioMessageLevel::Warning, message); }

void ReportAudioMisuse(std::string_view message) { Emit(AudioMessageLevel::Error, message); }

}  // namespace rb
