/*
 * Sends render diagnostics to one process-wide sink guarded by a mutex, falling back to stderr
 * while that sink is empty.
 */
#include "platform/render/RenderLog.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace rb {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

RenderLogSink& Sink() {
  static RenderLogSink sink;
  return sink;
}

}  // namespace

void SetRenderLogSink(RenderLogSink sink) {
  const std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

void RenderLog(RenderLogLevel level, std::string_view module, std::string_view message) {
  RenderLogSink sink;
  {
    const std::lock_guard lock(SinkMutex());
    // The sink is copied under the lock and called after its release, so a sink that itself logs
    // or swaps the sink does not deadlock.
    sink = Sink();
  }
  if (sink) {
    sink(level, module, message);
    return;
  }
  if (level == RenderLogLevel::Info) return;
  const std::string line = "[" + std::string(module) + "] " + std::string(message) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace rb
