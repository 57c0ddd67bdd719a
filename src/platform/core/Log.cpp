/*
 * Formats each message once, counts it, and passes the same line to stderr and the sinks, with all
 * state in one process-wide object.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace rb {
namespace {
struct LogState {
  bool verbose = false;
  int errors = 0;
  int warnings = 0;
  int nextSink = 1;
  std::map<int, LogSink> sinks;
};
LogState& State() {
  // Built on first use, so logging also works from static initialisers in other source files.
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
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Warning) ++s.warnings;
  std::string line = "[" + std::string(module) + "] " + LevelWord(level) + std::string(message);
  if (level != LogLevel::Info || s.verbose) std::fprintf(stderr, "%s\n", line.c_str());
  // Sinks get info lines even when stderr does not, in the order they were added, because the map
  // is sorted by rising id.
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

int LoggedErrorCount() { return State().errors; }
int LoggedWarningCount() { return State().warnings; }
void SetVerboseLog(bool verbose) { State().verbose = verbose; }

int AddLogSink(LogSink sink) {
  LogState& s = State();
  // Ids are not reused after removal, so an old id cannot remove a newer sink.
  const int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}
void RemoveLogSink(int id) { State().sinks.erase(id); }

void ReportMisuse(std::string_view module, std::string_view message) {
  Log(LogLevel::Error, module, std::string("misuse: ") + std::string(message));
}

}  // namespace rb
