/*
 * Formats each message into one tagged line, counts it if it is a warning or an error, and hands
 * it to stderr and the registered sinks. A single state object holds the counters, the verbose
 * switch and the sinks; the functions that touch it take its mutex first, and ReportMisuse gets
 * there through Log.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace rb {
namespace {
struct LogState {
  // A start-up worker may log while the main thread does (a window opening beside a scene
  // loading); recursive, so that a sink may log too.
  std::recursive_mutex mutex;
  bool verbose = false;
  int errors = 0;
  int warnings = 0;
  int nextSink = 1;
  std::map<int, LogSink> sinks;
};
LogState& State() {
  // Built on first use, so a log call made during another file's static initialisation finds it
  // ready.
  static LogState state;
  return state;
}
const char* LevelWord(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log(LogLevel level, std::string_view module, std::string_view message) {
  LogState& s = State();
  const std::lock_guard lock(s.mutex);
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Warning) ++s.warnings;
  std::string line = "[" + std::string(module) + "] " + LevelWord(level) + std::string(message);
  if (level != LogLevel::Info || s.verbose) std::fprintf(stderr, "%s\n", line.c_str());
  // Sinks get info lines even when verbose is off, and run in ascending id order with the lock
  // held.
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

int LoggedErrorCount() {
  const std::lock_guard lock(State().mutex);
  return State().errors;
}
int LoggedWarningCount() {
  const std::lock_guard lock(State().mutex);
  return State().warnings;
}
void SetVerboseLog(bool verbose) {
  const std::lock_guard lock(State().mutex);
  State().verbose = verbose;
}

int AddLogSink(LogSink sink) {
  LogState& s = State();
  const std::lock_guard lock(s.mutex);
  // Ids are not reused after a removal, so a stale id cannot remove a newer sink.
  const int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}
void RemoveLogSink(int id) {
  const std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

void ReportMisuse(std::string_view module, std::string_view message) {
  Log(LogLevel::Error, module, std::string("misuse: ") + std::string(message));
}

}  // namespace rb
