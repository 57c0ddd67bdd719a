#pragma once
// Tagged diagnostics: every message names its module and, for content problems, its source.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

enum class LogLevel { Info, Warning, Error };

/// Writes one line "[module] message" to stderr (info lines only when verbose) and to any sinks.
/// Any thread may log; lines never interleave.
void Log(LogLevel level, std::string_view module, std::string_view message);
inline void LogInfo(std::string_view module, std::string_view message) { Log(LogLevel::Info, module, message); }
inline void LogWarning(std::string_view module, std::string_view message) { Log(LogLevel::Warning, module, message); }
inline void LogError(std::string_view module, std::string_view message) { Log(LogLevel::Error, module, message); }

/// Number of warnings and errors logged since start (the soak checks "no error logged").
int LoggedErrorCount();
int LoggedWarningCount();

/// Shows info lines on stderr too (off by default so headless runs stay quiet).
void SetVerboseLog(bool verbose);

/// A sink receives every line after it is formatted; tests use it to read what was said.
using LogSink = std::function<void(LogLevel, std::string_view line)>;
/// Adds a sink; the returned id removes it with RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

/// A programmer's mistake (a call the engine cannot honour): logged as an error naming the call,
/// then the call does nothing, so tests can provoke it and read the message.
void ReportMisuse(std::string_view module, std::string_view message);

}  // namespace rb
