#pragma once
// Platform-private: moving an unusable database out of the way, together with its log files, so
// a fresh one can take its place and the old one is still there for anyone who wants it back.
#include <ctime>
#include <filesystem>
#include <string>

namespace rb {

/// `file` with `suffix` appended to its name ("prefs.sqlite" + "-wal").
[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);
/// True when anything (a dangling link too) is at `path`.
[[nodiscard]] bool Exists(const std::filesystem::path& path);

/// "<file>.corrupt-YYYYMMDD-HHMMSS" for local time `when`; "-2", "-3", ... is appended when that
/// name is taken (two recoveries in one second).
[[nodiscard]] std::filesystem::path QuarantineName(const std::filesystem::path& file, std::time_t when);

/// Renames `file` and its "-wal", "-shm" and "-journal" companions to QuarantineName(file, when)
/// plus the same suffixes (a companion that cannot be moved is deleted). Returns the new name of
/// `file`, or empty with `error` set when the file, or a companion that could be neither moved nor
/// deleted, is still in the way.
[[nodiscard]] std::filesystem::path QuarantineFile(const std::filesystem::path& file, std::time_t when,
                                                   std::string& error);

}  // namespace rb
