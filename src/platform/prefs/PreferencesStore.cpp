/*
 * Keeps typed values in a map in step with a SQLite table, and answers reads from the map alone. A
 * setter goes through Impl::Store, which skips an unchanged value, asks CanWrite, writes the row
 * and touches the map only once SQLite reports success. Inside a batch, the first change of a key
 * also saves its former value in undo, so Undo can restore the map along with rolling back the SQL
 * transaction. Transaction adds nesting on top and uses batchId to recognise the batch it belongs
 * to. A moved-from store has no Impl, hence the null tests in the public methods.
 */
#include "platform/prefs/PreferencesStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/QuarantineFile.h"

namespace rb {
namespace {

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  // Bit equality, so that 0.0 and -0.0 are different values and a write of either lands.
  if (const double* real = std::get_if<double>(&a)) return std::bit_cast<uint64_t>(*real) == std::bit_cast<uint64_t>(std::get<double>(b));
  return a == b;
}

// LastError returns a reference, so a store without an Impl needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

std::string HomeDirectory(const char* home) {
  if (home != nullptr && *home != '\0') return home;
  // Without $HOME (started from a service, say) the password database still knows.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    // pw_dir points into buffer; building the returned string copies it before buffer is freed.
    return found->pw_dir;
  }
  return {};
}

}  // namespace

struct PreferencesStore::Impl {
  std::optional<PrefsDatabase> database;
  PrefsCache values;
  std::filesystem::path file;
  std::string lastError;
  uint64_t rowsWritten = 0;

  // The open batch, if any. The SQL transaction starts with the batch's first real write.
  bool inBatch = false;
  bool transactionStarted = false;
  bool batchFailed = false;
  // Goes up with each Begin and is not reset by EndBatch, so a Transaction left over from an
  // earlier batch cannot mistake a later one for its own.
  uint64_t batchId = 0;
  uint64_t batchRows = 0;
  // Each key's value from before its first change in the batch (empty: it had none).
  std::unordered_map<std::string, std::optional<PrefsValue>, PrefsKeyHash, std::equal_to<>> undo;

  const PrefsValue* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  // The false result lets callers report and leave in one statement: return Fail(...).
  bool Fail(std::string message) {
    lastError = (file.empty() ? std::string("(memory)") : file.string()) + ": " + std::move(message);
    return false;
  }

  // A failed write spoils the batch it is in: committing the rest would save part of a save.
  bool WriteFailed(std::string what) {
    Fail(std::move(what) + ": " + database->ErrorMessage());
    if (inBatch) batchFailed = true;
    return false;
  }

  // Has to run before each statement that changes rows, since it starts the batch's SQL
  // transaction on demand. Outside a batch it starts nothing, and SQLite commits each statement by
  // itself.
  bool CanWrite() {
    if (!database) return Fail("the store has no database");
    if (inBatch && batchFailed) return Fail("an earlier write in this batch failed; the batch will not be saved");
    if (!inBatch || transactionStarted) return true;
    if (database->Begin() != SQLITE_DONE) return WriteFailed("cannot start the batch");
    transactionStarted = true;
    return true;
  }

  void Count(int rows) {
    const uint64_t changed = rows > 0 ? static_cast<uint64_t>(rows) : 0;
    (inBatch ? batchRows : rowsWritten) += changed;
  }

  // Call it before the map changes, because it copies the old value. Only the first call for a key
  // in a batch counts: with 5 stored, writing 7 and then 9 leaves 5 in undo, which is the value a
  // rollback must bring back.
  void Remember(std::string_view key, const PrefsValue* old) {
    if (!inBatch || undo.find(key) != undo.end()) return;
    undo.emplace(std::string(key), old != nullptr ? std::optional<PrefsValue>(*old) : std::nullopt);
  }

  // The comparison comes before CanWrite, so storing an equal value succeeds even in a failed
  // batch and does not start a transaction. The order after it matters too: the row is written
  // first, then the old value is remembered, then the map is updated, so a failed write leaves the
  // map as it was.
  bool Store(std::string_view key, PrefsValue value) {
    const auto it = values.find(key);
    if (it != values.end() && SameValue(it->second, value)) return true;
    if (!CanWrite()) return false;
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
    const auto it = values.find(key);
    if (it == values.end()) return true;
    if (!CanWrite()) return false;
    if (database->Delete(key) != SQLITE_DONE) return WriteFailed("cannot delete '" + std::string(key) + "'");
    Count(database->Changes());
    // Must come before the erase, which destroys the value that the iterator refers to.
    Remember(key, &it->second);
    values.erase(it);
    return true;
  }

  bool RemoveAll() {
    if (values.empty()) return true;
    if (!CanWrite()) return false;
    if (database->DeleteAll() != SQLITE_DONE) return WriteFailed("cannot delete every key");
    Count(database->Changes());
    // Keys first added in this batch already have an empty undo entry, which stays, so a rollback
    // removes them instead of bringing back their batch value.
    for (const auto& [key, value] : values) Remember(key, &value);
    values.clear();
    return true;
  }

  // Resets the batch state without touching the database or the map; the SQL transaction must
  // already be committed or rolled back.
  void EndBatch() {
    inBatch = false;
    transactionStarted = false;
    batchFailed = false;
    batchRows = 0;
    undo.clear();
  }

  void Undo() {
    // SQLite ends a transaction by itself after some errors, such as a full disk. It is then back
    // in autocommit mode, and a ROLLBACK would itself fail.
    if (transactionStarted && !database->IsAutocommit()) (void)database->Rollback();
    for (auto& [key, old] : undo) {
      // An entry with a value restores it, also for a key deleted in the batch; an empty entry
      // marks a key that the batch added, which is erased.
      if (old) {
        values.insert_or_assign(key, std::move(*old));
      } else {
        values.erase(key);
      }
    }
    EndBatch();
  }

  // Each path that finds an open batch also closes it, whether the commit works or not, so the
  // caller can Begin again straight away.
  bool CommitBatch() {
    if (!inBatch) return Fail("no batch is open (it may have been rolled back)");
    if (batchFailed) {
      // The reason already starts with the file name, so it is extended directly; passing it
      // through Fail would add the name twice.
      const std::string reason = lastError;
      Undo();
      lastError = reason + " (the batch was rolled back)";
      return false;
    }
    // When no write in the batch changed anything, no SQL transaction was started, and the commit
    // succeeds without touching the file.
    if (transactionStarted && database->Commit() != SQLITE_DONE) {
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
PreferencesStore::PreferencesStore(PreferencesStore&& other) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&& other) noexcept = default;

PreferencesStore::~PreferencesStore() {
  // A moved-from store has no Impl and nothing to undo.
  if (impl_ && impl_->inBatch) impl_->Undo();
}

PreferencesStore::OpenResult PreferencesStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  const std::string name = file.string();
  // A path such as "saves/" has an empty last part, and "." or ".." names a folder; none of them
  // can become a database file.
  if (!file.has_filename() || file.filename() == "." || file.filename() == "..") {
    result.message = "prefs: '" + name + "' does not name a file";
    return result;
  }
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    result.message = name + ": cannot create its folder: " + error.message();
    return result;
  }

  // SQLite gives names like ":memory:" (and, where URIs are enabled, "file:...") a meaning of
  // their own; a relative path is spelt from "./" so it always names a file.
  const std::string sqliteName = file.is_relative() ? "./" + name : name;
  PrefsDatabase::OpenResult opened = PrefsDatabase::Open(sqliteName);
  std::string recovered;
  if (!opened.database) {
    // Only Unusable is a reason to move the file. Other failures, such as a lock held by another
    // process, could leave good data behind, so they end here.
    if (opened.failure != PrefsDatabase::Failure::Unusable) {
      result.message = name + ": " + opened.detail + " (the file was left as it is)";
      return result;
    }
    std::string moveError;
    // The failed PrefsDatabase::Open has already closed its connection, so the file is not held
    // open here while it is moved.
    result.movedAside = QuarantineFile(file, std::time(nullptr), moveError);
    if (result.movedAside.empty()) {
      result.message = name + ": " + opened.detail + "; " + moveError;
      return result;
    }
    recovered = name + ": " + opened.detail + "; moved aside to " + result.movedAside.string() +
                (moveError.empty() ? "" : " (" + moveError + ")") + "; starting with empty preferences";
    // The name is free now, so this creates a blank database. It is tried once; a second failure
    // is returned with the account of the move.
    opened = PrefsDatabase::Open(sqliteName);
    if (!opened.database) {
      result.message = recovered + ", but a new file cannot be made either: " + opened.detail;
      return result;
    }
  }

  auto impl = std::make_unique<Impl>();
  impl->database = std::move(opened.database);
  impl->values = std::move(opened.values);
  impl->file = file;
  result.store = PreferencesStore(std::move(impl));
  result.message = std::move(recovered);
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
  // The first message is kept and extended, so the caller can log both the cause and its effect.
  if (!result.store) {
    result.store = OpenInMemory();
    result.message += "; preferences will not be saved this session";
  }
  return result;
}

PreferencesStore PreferencesStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  PrefsDatabase::OpenResult opened = PrefsDatabase::Open(":memory:");
  // The result is not tested: with no database the store still reads as empty, and CanWrite turns
  // writes down with a message.
  impl->database = std::move(opened.database);
  return PreferencesStore(std::move(impl));
}

std::filesystem::path PreferencesStore::ProfileDirFor(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
    const std::filesystem::path data(xdgDataHome);
    // A relative value falls through to home. With "data" and "/home/p" the result is
    // "/home/p/.local/share/ragbrawl".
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
  // The folder may already have existed, which is no error for create_directories; this confirms
  // that the path really leads to a directory.
  if (error || !std::filesystem::is_directory(folder, error)) return {};
  return folder;
}

int PreferencesStore::GetInt(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : 0;
}

float PreferencesStore::GetFloat(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  const double* real = value != nullptr ? std::get_if<double>(value) : nullptr;
  if (real == nullptr) return 0.0f;
  // A file written elsewhere may hold doubles beyond float range; saturate instead of overflowing.
  if (std::isfinite(*real)) return static_cast<float>(std::fmax(-static_cast<double>(FLT_MAX), std::fmin(*real, FLT_MAX)));
  // Only infinities and NaN get here, and they convert to float without overflowing.
  return static_cast<float>(*real);
}

std::string PreferencesStore::GetText(std::string_view key) const {
  const PrefsValue* value = impl_ ? impl_->Find(key) : nullptr;
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string();
}

bool PreferencesStore::HasKey(std::string_view key) const { return impl_ && impl_->Find(key) != nullptr; }

std::size_t PreferencesStore::KeyCount() const { return impl_ ? impl_->values.size() : 0; }

bool PreferencesStore::SetInt(std::string_view key, int value) { return impl_ && impl_->Store(key, PrefsValue(value)); }

bool PreferencesStore::SetFloat(std::string_view key, float value) {
  if (!impl_) return false;
  if (!std::isfinite(value)) return impl_->Fail("refused a non-finite float for '" + std::string(key) + "'");
  // Each float is exactly representable as a double, so GetFloat gives back the same number, and
  // saving the same float again compares equal in Store.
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
  // Clears leftovers before the flag is set, so the new batch starts with an empty undo map and a
  // zero row count.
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

// With no batch open it begins one and owns it; otherwise it joins. In both cases it notes the
// current batchId, which Commit and the destructor check later.
PreferencesStore::Transaction::Transaction(PreferencesStore& store) : store_(&store) {
  if (!store.impl_) return;
  owner_ = !store.InBatch() && store.Begin();
  batch_ = store.impl_->batchId;
}

PreferencesStore::Transaction::~Transaction() {
  if (finished_ || !store_->impl_) return;
  // If the batch was already rolled back and another was begun, the ids differ and the newer batch
  // is left alone.
  if (store_->impl_->inBatch && store_->impl_->batchId == batch_) store_->Rollback();
}

bool PreferencesStore::Transaction::Commit() {
  if (finished_ || !store_->impl_) return false;
  // Set before the outcome is known: a Commit that fails cannot be retried, and the destructor
  // will do nothing more.
  finished_ = true;
  Impl& impl = *store_->impl_;
  if (!impl.inBatch || impl.batchId != batch_) return impl.Fail("the batch was rolled back before its commit");
  // A joined transaction commits nothing, so its true only means that no write has failed so far;
  // the owner's Commit still decides.
  if (!owner_) return !impl.batchFailed;
  return store_->Commit();
}

}  // namespace rb
