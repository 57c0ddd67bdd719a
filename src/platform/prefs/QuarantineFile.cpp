/*
 * Frees a database's path by renaming the file, together with its logs, to a timestamped name in
 * the same folder. The name is settled first by probing for a free one, then the main file moves,
 * and its companions follow under the same new name. Failures come back as an empty path with a
 * text; a companion's failure is reported after the main file has already moved.
 */
#include "platform/prefs/QuarantineFile.h"

#include <array>
#include <system_error>

namespace rb {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

std::filesystem::path QuarantineName(const std::filesystem::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path base = WithSuffix(file, (std::string(".corrupt-") + stamp.data()).c_str());
  std::filesystem::path candidate = base;
  // A leftover log also makes a name taken, since SQLite would pair it with the database moved
  // there. The number goes on base, so the tries run base, base-2, base-3 and not base-2-3.
  for (int attempt = 2; Exists(candidate) || Exists(WithSuffix(candidate, "-wal")); ++attempt) {
    candidate = WithSuffix(base, ("-" + std::to_string(attempt)).c_str());
  }
  return candidate;
}

std::filesystem::path QuarantineFile(const std::filesystem::path& file, std::time_t when, std::string& error) {
  const std::filesystem::path target = QuarantineName(file, when);
  std::error_code failure;
  std::filesystem::rename(file, target, failure);
  if (failure) {
    error = "cannot move " + file.string() + " aside: " + failure.message();
    return {};
  }
  // The logs belong to the old file: left behind, SQLite would replay them into the new one, so
  // one that can be neither moved nor deleted makes the whole move fail.
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(target, suffix), failure);
    if (!failure) continue;
    // remove overwrites failure, so the rename's reason is saved first.
    const std::string reason = failure.message();
    std::filesystem::remove(companion, failure);
    if (failure) {
      error = "cannot move " + companion.string() + " aside (" + reason + ") nor delete it (" + failure.message() + ")";
      return {};
    }
  }
  return target;
}

}  // namespace rb
