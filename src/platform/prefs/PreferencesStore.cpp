/*
 * Keeps preferences in an in-memory map backed by a SQLite file. Reads are answered from the map,
 * while a write goes to the database first and reaches the map once SQLite has accepted it.
 * Opening a file ends with a writable database, with values that can be read but not saved, or
 * with the old file moved aside and a fresh one in its place. A batch groups writes into one SQL
 * transaction, begun at its first real change, and remembers old values so that a rollback
 * restores the map along with the file.
 */
#include "platform/prefs/PreferencesStore.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/QuarantineFile.h"

namespace rb {
namespace {

// The type is part of the value: int 1 and real 1.0 differ, so changing a key's type is written
// out. The index check also guarantees that the std::get on b below finds a double.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  // Bit equality, so that 0.0 and -0.0 are different values and a write of either lands.
  if (const double* real = std::get_if<double>(&a)) return std::bit_cast<uint64_t>(*real) == std::bit_cast<uint64_t>(std::get<double>(b));
  return a == b;
}

// Accessors that return a reference need a string that outlives the call when a moved-from store
// has no Impl to refer to.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// Numbers read across types: what another tool stored as a real or a text still counts.
std::optional<double> AsNumber(const PrefsValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const double* real = std::get_if<double>(&value)) return *real;
  std::string_view text = std::get<std::string>(value);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars does not accept a leading plus sign. With it stripped, " +12 " reads as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The parse must reach the end of the text: "12px" stops after 12 and counts as no number.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return parsed;
}

// Truncated toward zero as SQLite's CAST does, and held to the int range.
int ToInt(double value) {
  // NaN compares false with both limits below and would reach the cast, which is undefined for it.
  // For the rest, 2.9 gives 2, -2.9 gives -2 and 3e9 gives INT_MAX.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

// Without a precision, to_chars writes the shortest text that reads back as the same double. A
// float 0.1 widened by SetFloat therefore comes out as "0.10000000149011612", not "0.1".
std::string NumberText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

bool CanWriteIn(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

// The reason a readable file cannot be written, in the player's words.
std::string WhyNotWritable(int code, const std::filesystem::path& file, const std::string& detail) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct statvfs disk {};
  const bool knowDisk = statvfs(folder.c_str(), &disk) == 0;
  // Asked before the permission checks, because access() also refuses writing on a read-only disk
  // and the file would be blamed instead.
  if (knowDisk && (disk.f_flag & ST_RDONLY) != 0) return "the save folder is on a read-only disk";
  // SQLite's extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  if ((code & 0xff) == SQLITE_FULL || (knowDisk && disk.f_bavail == 0)) return "the disk is full";
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return "another program is using the save file";
  std::error_code error;
  // A missing file fails access() too, so existence is tested first; for a missing file the folder
  // is examined instead.
  if (std::filesystem::exists(file, error) && !CanWriteIn(file)) return "the save file is read-only";
  if (!CanWriteIn(folder)) return "the save folder is read-only";
  // This case is recognised by the wording of the detail, here and in ReadOnly, so changing that
  // wording changes which reason the player sees.
  if (detail.find("schema format") != std::string::npos) return "the save file is marked with a format this game cannot write";
  return "the save file cannot be written (" + detail + ")";
}

// An empty file gives an empty string; no value means the file could not be opened or a read
// failed partway.
std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// SQLite gives names like ":memory:" (and, where URIs are enabled, "file:...") a meaning of
// their own; a relative path is spelt from "./" so it always names a file.
std::string SqliteName(const std::filesystem::path& file) {
  return file.is_relative() ? "./" + file.string() : file.string();
}

// What opening a file came to: a database to write, or the values that could be read and why the
// file cannot be written.
struct Opened {
  std::optional<PrefsDatabase> database;
  PrefsCache values;
  std::string readOnlyReason;  // empty with a database
  std::filesystem::path movedAside;
  std::string message;  // for the log; empty when all went well
};

// Moves an unreadable file aside and starts a fresh one in its place.
Opened Replace(const std::filesystem::path& file, const std::string& detail) {
  Opened result;
  const std::string name = file.string();
  std::string moveError;
  result.movedAside = QuarantineFile(file, std::time(nullptr), moveError);
  // If the move fails, the old file stays in place and no database is opened over it. The reason
  // set here makes the store read-only.
  if (result.movedAside.empty()) {
    result.readOnlyReason = "the unreadable save file cannot be moved aside";
    result.message = name + ": " + detail + "; " + moveError + "; progress will not be saved until it can be";
    return result;
  }
  // The move can succeed and still leave a remark in moveError, which is then added to the message
  // in brackets.
  result.message = name + ": " + detail + "; moved aside to " + result.movedAside.string() +
                   (moveError.empty() ? "" : " (" + moveError + ")") + "; starting with empty preferences";
  // The name is free now, so opening it again makes a new file. If that fails, movedAside is
  // already set and still tells where the old data went.
  PrefsDatabase::OpenResult fresh = PrefsDatabase::Open(SqliteName(file));
  if (!fresh.database) {
    result.readOnlyReason = WhyNotWritable(fresh.code, file, fresh.detail);
    result.message += ", but a new file cannot be made either: " + fresh.detail;
    return result;
  }
  result.database = std::move(fresh.database);
  result.values = std::move(fresh.values);
  return result;
}

// The values of a readable file that cannot be written, and why not.
Opened ReadOnly(const std::filesystem::path& file, PrefsDatabase::OpenResult read, int writeCode,
                const std::string& writeDetail) {
  Opened result;
  result.values = std::move(read.values);
  // A schema format problem found while reading explains the failure better than the error from
  // the write attempt, so its detail takes precedence.
  result.readOnlyReason = WhyNotWritable(writeCode, file, read.detail.find("schema format") != std::string::npos ? read.detail : writeDetail);
  const std::string how = read.detail == writeDetail ? writeDetail : writeDetail + "; " + read.detail;
  result.message = file.string() + ": " + how + "; opened read-only (" + result.readOnlyReason +
                   "): progress loads, but nothing is saved until the file can be written";
  return result;
}

// Opening a file SQLite can only read still makes its empty log and index beside it, with the
// file's own permissions; left there, read-only, they would keep SQLite from writing once the
// file itself can be written again. So the ones a look made are removed after it.
class CompanionsGuard {
 public:
  // Must be built before SQLite touches the file, since it records which companions were there
  // beforehand.
  explicit CompanionsGuard(const std::filesystem::path& file)
      : wal_(WithSuffix(file, "-wal")), shm_(WithSuffix(file, "-shm")), hadWal_(Exists(wal_)), hadShm_(Exists(shm_)) {}
  void RemoveNew() const {
    std::error_code error;
    // A log that was there before, or a new one with content, may hold changes not yet in the main
    // file. In either case both the log and its index are left alone.
    if (hadWal_ || (Exists(wal_) && std::filesystem::file_size(wal_, error) != 0)) return;
    std::filesystem::remove(wal_, error);
    if (!hadShm_) std::filesystem::remove(shm_, error);
  }

 private:
  // The two paths must stay declared before the flags: members are initialised in declaration
  // order, and the flags are computed from the paths.
  std::filesystem::path wal_;
  std::filesystem::path shm_;
  bool hadWal_;
  bool hadShm_;
};

Opened OpenOrRead(const std::filesystem::path& file);

// Opens for writing when it can; else reads what it can without changing the file; moves the file
// aside only when it is really unreadable.
Opened OpenFile(const std::filesystem::path& file) {
  const CompanionsGuard companions(file);
  Opened result = OpenOrRead(file);
  // With a database open, SQLite is still using its log and index, so they are cleaned up just
  // when opening for writing did not succeed.
  if (!result.database) companions.RemoveNew();
  return result;
}

// Tries the gentlest step first: open for writing, then read in place, then read a copy of the
// bytes. Moving the file aside needs a verdict of Unusable from one of those attempts; other
// failures leave it where it is.
Opened OpenOrRead(const std::filesystem::path& file) {
  const std::string sqliteName = SqliteName(file);
  PrefsDatabase::OpenResult opened = PrefsDatabase::Open(sqliteName);
  if (opened.database) {
    Opened result;
    result.database = std::move(opened.database);
    result.values = std::move(opened.values);
    return result;
  }
  // Open has already read the values in this case, so they are passed on without a second read.
  if (opened.readOnly) return ReadOnly(file, std::move(opened), SQLITE_READONLY, "the file cannot be written");
  if (opened.failure == PrefsDatabase::Failure::Unusable) return Replace(file, opened.detail);

  // With no file there is nothing to read or move aside; the store starts empty, with the reason a
  // new file could not be made.
  if (!Exists(file)) {
    Opened result;
    result.readOnlyReason = WhyNotWritable(opened.code, file, opened.detail);
    result.message = file.string() + ": " + opened.detail + " (" + result.readOnlyReason + "); progress will not be saved";
    return result;
  }
  // The file itself may be fine: read it as it is, or failing that a copy of its bytes.
  PrefsDatabase::OpenResult read = PrefsDatabase::Read(sqliteName);
  if (!read.readOnly && read.failure != PrefsDatabase::Failure::Unusable) {
    if (std::optional<std::string> bytes = FileBytes(file)) read = PrefsDatabase::ReadImage(std::move(*bytes));
  }
  // The code and detail come from the write attempt, because the reason shown must explain why
  // saving fails, not how reading went.
  if (read.readOnly) return ReadOnly(file, std::move(read), opened.code, opened.detail);
  if (read.failure == PrefsDatabase::Failure::Unusable) return Replace(file, opened.detail + "; " + read.detail);
  // Neither writable, readable nor judged unusable, as a passing fault might leave it. The values
  // stay empty and the file is untouched, so a later attempt can still find its contents.
  Opened result;
  result.readOnlyReason = "the save file cannot be read (" + opened.detail + ")";
  result.message = file.string() + ": " + opened.detail + "; " + read.detail + " (the file was left as it is); progress will not be saved";
  return result;
}

std::string HomeDirectory(const char* home) {
  if (home != nullptr && *home != '\0') return home;
  // Without $HOME (started from a service, say) the password database still knows.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked. The
  // entry's strings live in buffer, and the return copies the folder out before buffer is
  // destroyed.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

// The store's state. While a database is open, values mirrors it, including the uncommitted writes
// of an open batch, so reads inside a batch see its changes.
struct PreferencesStore::Impl {
  std::optional<PrefsDatabase> database;  // empty while the file cannot be written
  PrefsCache values;
  std::filesystem::path file;
  std::string readOnlyReason;
  // Differs from readOnlyReason for the in-memory fallback, which accepts writes but loses them at
  // exit: there this one is set and readOnlyReason stays empty.
  std::string notSavedReason;
  std::filesystem::path movedAside;
  std::string lastError;
  // Rows of an open batch are held in batchRows and added here once the commit succeeds, so
  // rolled-back rows are not counted.
  uint64_t rowsWritten = 0;

  // The open batch, if any. The SQL transaction starts with the batch's first real write.
  bool inBatch = false;
  bool transactionStarted = false;
  bool batchFailed = false;
  // Not reset when a batch ends, so a Transaction can tell its own batch from one opened later.
  uint64_t batchId = 0;
  uint64_t batchRows = 0;
  // Each key's value from before its first change in the batch (empty: it had none).
  std::unordered_map<std::string, std::optional<PrefsValue>, PrefsKeyHash, std::equal_to<>> undo;

  // The pointer leads into values and is good until the key is removed or Take replaces the map.
  const PrefsValue* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  // Returns false so that callers can record the error and leave in one statement.
  bool Fail(std::string message) {
    lastError = (file.empty() ? std::string("(memory)") : file.string()) + ": " + std::move(message);
    return false;
  }

  // A failed write spoils the batch it is in: committing the rest would save part of a save.
  bool WriteFailed(std::string what) {
    // Reads the message from the database, so callers must have passed CanWrite's null check
    // first.
    Fail(std::move(what) + ": " + database->ErrorMessage());
    if (inBatch) batchFailed = true;
    return false;
  }

  void Take(Opened opened) {
    database = std::move(opened.database);
    values = std::move(opened.values);
    readOnlyReason = std::move(opened.readOnlyReason);
    notSavedReason = readOnlyReason;
    // Overwritten only by a new move, so retaking the file later does not forget where an earlier
    // unreadable one went.
    if (!opened.movedAside.empty()) movedAside = std::move(opened.movedAside);
  }

  // A read-only store tries the file again before each batch (and each write outside one), so
  // saving resumes the moment the file can be written. What the file holds then is what later
  // writes are compared with; a file that turned unreadable meanwhile is replaced as at open.
  void TryWritable() {
    if (database || file.empty()) return;
    Opened opened = OpenFile(file);
    if (opened.database) {
      Take(std::move(opened));
    } else {
      // The values already loaded stay as they are; just the reason is refreshed, since the cause
      // may have changed, say from a full disk to a locked file.
      readOnlyReason = notSavedReason = std::move(opened.readOnlyReason);
    }
  }

  bool CanWrite() {
    // Not retried inside a batch: Take would replace values while undo still describes the old
    // map. Begin makes the attempt before the batch opens.
    if (!inBatch) TryWritable();
    if (!database && !readOnlyReason.empty()) return Fail("cannot be written: " + readOnlyReason);
    if (!database) return Fail("the store has no database");
    if (inBatch && batchFailed) return Fail("an earlier write in this batch failed; the batch will not be saved");
    // Outside a batch SQLite commits each statement by itself. Inside one, the transaction starts
    // here at the first change, so a batch that changes nothing runs no SQL.
    if (!inBatch || transactionStarted) return true;
    if (database->Begin() != SQLITE_DONE) return WriteFailed("cannot start the batch");
    transactionStarted = true;
    return true;
  }

  void Count(int rows) {
    // A negative count would wrap to a huge unsigned number, so it counts as zero.
    const uint64_t changed = rows > 0 ? static_cast<uint64_t>(rows) : 0;
    (inBatch ? batchRows : rowsWritten) += changed;
  }

  void Remember(std::string_view key, const PrefsValue* old) {
    // The first value remembered wins: if a key goes 3, 5, 7 within a batch, undo keeps 3. Callers
    // must call this before altering the map, since old points into it.
    if (!inBatch || undo.find(key) != undo.end()) return;
    undo.emplace(std::string(key), old != nullptr ? std::optional<PrefsValue>(*old) : std::nullopt);
  }

  bool Store(std::string_view key, PrefsValue value) {
    // An unchanged value succeeds before CanWrite is asked, so setting what is already there works
    // on a read-only store too.
    if (const auto was = values.find(key); was != values.end() && SameValue(was->second, value)) return true;
    // CanWrite may take the file up again, and with it a new set of values: look the key up after.
    if (!CanWrite()) return false;
    const auto it = values.find(key);
    if (it != values.end() && SameValue(it->second, value)) return true;
    // The database is written before the map, so a failed write leaves the map showing the old
    // value.
    if (database->Write(key, value) != SQLITE_DONE) return WriteFailed("cannot write '" + std::string(key) + "'");
    Count(database->Changes());
    Remember(key, it != values.end() ? &it->second : nullptr);
    if (it != values.end()) {
      it->second = std::move(value);
    } else {
      values.emplace(std::string(key), std::move(value));
    }
    return true;
  }

  bool Remove(std::string_view key) {
    if (values.find(key) == values.end()) return true;
    if (!CanWrite()) return false;
    const auto it = values.find(key);
    // The file taken up by CanWrite may not hold the key, in which case there is nothing left to
    // delete.
    if (it == values.end()) return true;
    if (database->Delete(key) != SQLITE_DONE) return WriteFailed("cannot delete '" + std::string(key) + "'");
    Count(database->Changes());
    Remember(key, &it->second);
    values.erase(it);
    return true;
  }

  bool RemoveAll() {
    if (values.empty()) return true;
    if (!CanWrite()) return false;
    if (database->DeleteAll() != SQLITE_DONE) return WriteFailed("cannot delete every key");
    Count(database->Changes());
    // A key first added in this batch already has an undo entry saying it had no value, and
    // Remember keeps that entry, so a rollback removes the key instead of bringing it back.
    for (const auto& [key, value] : values) Remember(key, &value);
    values.clear();
    return true;
  }

  // Clears the batch's bookkeeping without touching the database; committing or rolling back has
  // to happen first.
  void EndBatch() {
    inBatch = false;
    transactionStarted = false;
    batchFailed = false;
    batchRows = 0;
    undo.clear();
  }

  void Undo() {
    // SQLite can roll a transaction back by itself after some errors, such as a full disk. It is
    // then in autocommit mode again, and another rollback would fail.
    if (transactionStarted && !database->IsAutocommit()) (void)database->Rollback();
    // If a batch changed "score" from 10 to 20 and added "combo", this puts 10 back and erases
    // "combo".
    for (auto& [key, old] : undo) {
      if (old) {
        values.insert_or_assign(key, std::move(*old));
      } else {
        values.erase(key);
      }
    }
    EndBatch();
  }

  bool CommitBatch() {
    if (!inBatch) return Fail("no batch is open (it may have been rolled back)");
    if (batchFailed) {
      const std::string reason = lastError;
      Undo();
      lastError = reason + " (the batch was rolled back)";
      return false;
    }
    if (transactionStarted && database->Commit() != SQLITE_DONE) {
      // The message is taken before Undo, which may run a rollback on the same connection.
      Fail("cannot commit the batch: " + database->ErrorMessage());
      Undo();
      return false;
    }
    rowsWritten += batchRows;
    EndBatch();
    return true;
  }
};

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// A move leaves the source with a null impl_, which is why the public methods test it before use.
PreferencesStore::PreferencesStore(PreferencesStore&& other) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&& other) noexcept = default;

// A batch still open at destruction is rolled back, so saving it needs an explicit Commit.
PreferencesStore::~PreferencesStore() {
  if (impl_ && impl_->inBatch) impl_->Undo();
}

PreferencesStore::OpenResult PreferencesStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  const std::string name = file.string();
  // A path such as "saves/" or ".." names a folder. No store is returned for it, which OpenDefault
  // relies on to choose its fallback.
  if (!file.has_filename() || file.filename() == "." || file.filename() == "..") {
    result.message = "prefs: '" + name + "' does not name a file";
    return result;
  }
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    impl->readOnlyReason = impl->notSavedReason = "the save folder cannot be made";
    result.message = name + ": cannot create its folder: " + error.message() + "; progress will not be saved";
  } else {
    Opened opened = OpenFile(file);
    result.message = std::move(opened.message);
    // Copied, not moved, because Take needs the path as well.
    result.movedAside = opened.movedAside;
    impl->Take(std::move(opened));
  }
  result.store = PreferencesStore(std::move(impl));
  return result;
}

PreferencesStore::OpenResult PreferencesStore::OpenDefault() {
  const std::filesystem::path folder = DefaultProfileDir();
  OpenResult result;
  if (folder.empty()) {
    result.message = "prefs: no profile folder (no home folder is known, or it cannot be written)";
  } else {
    result = Open(folder / kFileName);
  }
  // Reached with no profile folder or when Open returned no store. A file that merely cannot be
  // written still yields a store and does not end up here.
  if (!result.store) {
    result.store = OpenInMemory();
    result.store->impl_->notSavedReason = "no profile folder is known";
    result.message += "; preferences will not be saved this session";
  }
  return result;
}

PreferencesStore PreferencesStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  // Passed without SqliteName, so that SQLite gives the name its special meaning. The file path
  // stays empty, which keeps TryWritable from looking for a file.
  PrefsDatabase::OpenResult opened = PrefsDatabase::Open(":memory:");
  impl->database = std::move(opened.database);
  return PreferencesStore(std::move(impl));
}

std::filesystem::path PreferencesStore::ProfileDirFor(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
    const std::filesystem::path data(xdgDataHome);
    // A relative path is ignored, as the XDG base directory rules ask, and the home folder is
    // tried next: "data" with home "/h" leads to a folder under "/h/.local/share".
    if (data.is_absolute()) return data / "ragbrawl";
  }
  if (home != nullptr && *home != '\0') {
    const std::filesystem::path base(home);
    if (base.is_absolute()) return base / ".local" / "share" / "ragbrawl";
  }
  return {};
}

std::filesystem::path PreferencesStore::DefaultProfileDir() {
  const std::string home = HomeDirectory(std::getenv("HOME"));
  const std::filesystem::path folder = ProfileDirFor(std::getenv("XDG_DATA_HOME"), home.c_str());
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return {};
  return folder;
}

int PreferencesStore::GetInt(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  if (value == nullptr) return 0;
  if (const int* number = std::get_if<int>(value)) return *number;
  // Text and reals are converted, so "12.7" gives 12; text that is no number gives 0, the same as
  // a missing key.
  return ToInt(AsNumber(*value).value_or(0.0));
}

float PreferencesStore::GetFloat(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  const double real = value != nullptr ? AsNumber(*value).value_or(0.0) : 0.0;
  // A file written elsewhere may hold doubles beyond float range; saturate instead of overflowing.
  if (std::isfinite(real)) return static_cast<float>(std::fmax(-static_cast<double>(FLT_MAX), std::fmin(real, FLT_MAX)));
  // Infinities and NaN pass through unchanged; a finite 1e300 was already held to FLT_MAX above.
  return static_cast<float>(real);
}

std::string PreferencesStore::GetText(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  if (value == nullptr) return {};
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  if (const int* number = std::get_if<int>(value)) return std::to_string(*number);
  return NumberText(std::get<double>(*value));
}

bool PreferencesStore::HasKey(std::string_view key) const { return impl_ && impl_->Find(key) != nullptr; }

// Reports the stored type without converting: a text "5" is Text even though GetInt reads it as 5.
PreferencesStore::Kind PreferencesStore::KindOf(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  if (value == nullptr) return Kind::Missing;
  if (std::holds_alternative<int>(*value)) return Kind::Int;
  return std::holds_alternative<double>(*value) ? Kind::Float : Kind::Text;
}

std::size_t PreferencesStore::KeyCount() const { return impl_ ? impl_->values.size() : 0; }

bool PreferencesStore::SetInt(std::string_view key, int value) { return impl_ && impl_->Store(key, PrefsValue(value)); }

bool PreferencesStore::SetFloat(std::string_view key, float value) {
  if (!impl_) return false;
  // Refused before the map or the database is touched. The widening to double below is exact, so
  // setting the same float again is recognised as unchanged.
  if (!std::isfinite(value)) return impl_->Fail("refused a non-finite float for '" + std::string(key) + "'");
  return impl_->Store(key, PrefsValue(static_cast<double>(value)));
}

bool PreferencesStore::SetText(std::string_view key, std::string_view value) {
  return impl_ && impl_->Store(key, PrefsValue(std::string(value)));
}

bool PreferencesStore::DeleteKey(std::string_view key) { return impl_ && impl_->Remove(key); }

bool PreferencesStore::DeleteAll() { return impl_ && impl_->RemoveAll(); }

bool PreferencesStore::Begin() {
  if (!impl_) return false;
  if (impl_->inBatch) return impl_->Fail("a batch is already open");
  // Must come before inBatch is set, as CanWrite does not retry the file within a batch. Begin
  // succeeds even if the file still cannot be written; the writes then report it.
  impl_->TryWritable();
  impl_->EndBatch();
  impl_->inBatch = true;
  ++impl_->batchId;
  return true;
}

bool PreferencesStore::Commit() { return impl_ && impl_->CommitBatch(); }

void PreferencesStore::Rollback() {
  if (impl_ && impl_->inBatch) impl_->Undo();
}

bool PreferencesStore::InBatch() const { return impl_ && impl_->inBatch; }

bool PreferencesStore::IsReadOnly() const { return impl_ && !impl_->readOnlyReason.empty(); }

const std::string& PreferencesStore::ReadOnlyReason() const { return impl_ ? impl_->readOnlyReason : EmptyText(); }

const std::string& PreferencesStore::NotSavedReason() const { return impl_ ? impl_->notSavedReason : EmptyText(); }

const std::filesystem::path& PreferencesStore::MovedAside() const {
  static const std::filesystem::path none;
  return impl_ ? impl_->movedAside : none;
}

uint64_t PreferencesStore::RowsWritten() const { return impl_ ? impl_->rowsWritten : 0; }

const std::string& PreferencesStore::LastError() const { return impl_ ? impl_->lastError : EmptyText(); }

const std::filesystem::path& PreferencesStore::File() const {
  static const std::filesystem::path none;
  return impl_ ? impl_->file : none;
}

bool PreferencesStore::UsesWriteAheadLog() const { return impl_ && impl_->database && impl_->database->UsesWriteAheadLog(); }

bool PreferencesStore::SyncsEveryCommit() const {
  return impl_ && impl_->database && impl_->database->SyncsEveryCommit();
}

PreferencesStore::Transaction::Transaction(PreferencesStore& store) : store_(&store) {
  if (!store.impl_) return;
  // Within an open batch a Transaction joins it instead of opening another, and is not its owner.
  // The id is read after Begin, which advances it.
  owner_ = !store.InBatch() && store.Begin();
  batch_ = store.impl_->batchId;
}

PreferencesStore::Transaction::~Transaction() {
  if (finished_ || !store_->impl_) return;
  // An unfinished scope rolls back the whole batch even if it merely joined it. The id check
  // spares a later batch opened after this one ended.
  if (store_->impl_->inBatch && store_->impl_->batchId == batch_) store_->Rollback();
}

bool PreferencesStore::Transaction::Commit() {
  if (finished_ || !store_->impl_) return false;
  // Set before the outcome is known, so the destructor will not roll back again; a failed commit
  // has already undone the batch.
  finished_ = true;
  Impl& impl = *store_->impl_;
  if (!impl.inBatch || impl.batchId != batch_) return impl.Fail("the batch was rolled back before its commit");
  // A joined scope saves nothing itself: it reports whether the batch is still sound and leaves
  // the SQL commit to the owner.
  if (!owner_) return !impl.batchFailed;
  return store_->Commit();
}

}  // namespace rb
