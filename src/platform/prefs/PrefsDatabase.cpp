#include "platform/prefs/PrefsDatabase.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace rb {
namespace {

// The table as this version creates it. A file whose table reads differently, or whose version
// or application id differ, belongs to something else and is not trusted.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2), value) WITHOUT ROWID";
// Open compares this, the application id and the table's SQL text exactly. Changing one of them,
// even the spacing of the SQL, makes existing files count as foreign unless a migration is added.
constexpr int64_t kSchemaVersion = 1;
constexpr int64_t kApplicationId = 0x52427066;  // "RBpf"

// Something other than a file in the way (a folder, say) is moved aside; a file that is merely
// not ours to write, or a folder we may not write in, is left for a read-only look.
bool NotAFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_symlink(status);
}

PrefsDatabase::Failure Classify(int code, const std::string& path) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return PrefsDatabase::Failure::Unusable;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
      return NotAFile(path) ? PrefsDatabase::Failure::Unusable : PrefsDatabase::Failure::Unavailable;
    default:
      return PrefsDatabase::Failure::Unavailable;
  }
}

PrefsDatabase::OpenResult Failed(PrefsDatabase::Failure failure, int code, std::string detail) {
  PrefsDatabase::OpenResult result;
  result.failure = failure;
  result.code = code;
  result.detail = std::move(detail);
  return result;
}

PrefsDatabase::OpenResult FailedCall(SqliteConnection& connection, int code, const std::string& path,
                                     const char* what) {
  return Failed(Classify(code, path), code, std::string(what) + ": " + connection.ErrorMessage());
}

// SQLite integers have 64 bits, so a row may hold more than an int can: 3000000000 reads as
// 2147483647 instead of wrapping to a negative number.
int ClampToInt(int64_t value) {
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The checks every open makes before trusting a file: integrity, then a schema that is ours (or
// none at all). `blank` says the file holds nothing yet.
PrefsDatabase::OpenResult Check(SqliteConnection& connection, const std::string& path, bool& blank) {
  int code = SQLITE_OK;
  if ((code = connection.Execute("PRAGMA busy_timeout = 2000")) != SQLITE_OK) {
    return FailedCall(connection, code, path, "cannot configure");
  }
  const std::optional<std::string> integrity = connection.QueryText("PRAGMA integrity_check(1)", code);
  if (!integrity) return FailedCall(connection, code, path, "cannot read");
  if (*integrity != "ok") return Failed(PrefsDatabase::Failure::Unusable, SQLITE_CORRUPT, "integrity check failed: " + *integrity);

  const std::optional<int64_t> version = connection.QueryInt("PRAGMA user_version", code);
  if (!version) return FailedCall(connection, code, path, "cannot read the schema version");
  const std::optional<int64_t> application = connection.QueryInt("PRAGMA application_id", code);
  if (!application) return FailedCall(connection, code, path, "cannot read the application id");
  const std::optional<int64_t> objects = connection.QueryInt("SELECT count(*) FROM sqlite_master", code);
  if (!objects) return FailedCall(connection, code, path, "cannot read the schema");
  const std::optional<std::string> table =
      connection.QueryText("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", code);
  if (!table && code != SQLITE_DONE) return FailedCall(connection, code, path, "cannot read the schema");

  const bool matches = table && *table == kTableSql && *version == kSchemaVersion && *application == kApplicationId;
  blank = *objects == 0 && *version == 0 && *application == 0;
  if (!matches && !blank) {
    return Failed(PrefsDatabase::Failure::Unusable, SQLITE_FORMAT, "not a preferences database (its schema differs)");
  }
  return {};
}

// Every row, each read by the type it was written with.
PrefsDatabase::OpenResult ReadRows(SqliteConnection& connection, const std::string& path) {
  PrefsDatabase::OpenResult result;
  SqliteStatement rows = connection.Prepare("SELECT key, kind, value FROM prefs");
  if (!rows.IsValid()) return FailedCall(connection, connection.ErrorCode(), path, "cannot read");
  int code = SQLITE_OK;
  while ((code = rows.Step()) == SQLITE_ROW) {
    std::string key = rows.ColumnText(0);
    switch (rows.ColumnInt(1)) {
      case 0: result.values.insert_or_assign(std::move(key), PrefsValue(ClampToInt(rows.ColumnInt(2)))); break;
      case 1: result.values.insert_or_assign(std::move(key), PrefsValue(rows.ColumnDouble(2))); break;
      default: result.values.insert_or_assign(std::move(key), PrefsValue(rows.ColumnText(2))); break;
    }
  }
  if (code != SQLITE_DONE) return FailedCall(connection, code, path, "cannot read");
  return result;
}

// The rows of a connection opened for reading only.
PrefsDatabase::OpenResult ReadOnly(SqliteConnection& connection, const std::string& path, std::string detail) {
  bool blank = false;
  PrefsDatabase::OpenResult checked = Check(connection, path, blank);
  if (checked.failure != PrefsDatabase::Failure::None) return checked;
  PrefsDatabase::OpenResult result = blank ? PrefsDatabase::OpenResult{} : ReadRows(connection, path);
  if (result.failure != PrefsDatabase::Failure::None) return result;
  result.readOnly = true;
  result.code = SQLITE_READONLY;
  result.detail = std::move(detail);
  return result;
}

// Header fields (big-endian) that SQLite checks before it reads a page.
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersion = 18;
constexpr std::size_t kReadVersion = 19;
constexpr std::size_t kSchemaFormat = 44;
constexpr uint32_t kNewestSchemaFormat = 4;

uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Mends, in a copy, what makes SQLite refuse a file whose pages are fine. Says what was mended.
std::string MendHeader(std::string& bytes) {
  std::string mended;
  if (bytes.size() < kHeaderSize) return mended;
  // A database in memory has no log; the mark only says the file had one.
  if (bytes[kWriteVersion] == 2) bytes[kWriteVersion] = 1;
  if (bytes[kReadVersion] == 2) bytes[kReadVersion] = 1;
  const uint32_t format = BigEndian32(bytes, kSchemaFormat);
  if (format > kNewestSchemaFormat) {
    mended = "its header names schema format " + std::to_string(format) + ", which this SQLite cannot use; read from a copy with format " +
             std::to_string(kNewestSchemaFormat);
    bytes[kSchemaFormat] = 0;
    bytes[kSchemaFormat + 1] = 0;
    bytes[kSchemaFormat + 2] = 0;
    bytes[kSchemaFormat + 3] = static_cast<char>(kNewestSchemaFormat);
  }
  return mended;
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path) {
  int code = SQLITE_OK;
  std::string error;
  std::optional<SqliteConnection> opened = SqliteConnection::Open(path, code, error);
  if (!opened) return Failed(Classify(code, path), code, "cannot open: " + error);
  SqliteConnection& connection = *opened;

  // Until the file has passed its checks, closing must not fold a log into it.
  connection.SetCheckpointOnClose(false);
  bool blank = false;
  OpenResult checked = Check(connection, path, blank);
  if (checked.failure != Failure::None) return checked;
  // SQLite opens a file it may not write for reading instead; its rows are still the player's.
  if (connection.IsReadOnly()) return ReadOnly(connection, path, "the file cannot be written");

  // Only a file known to be ours is changed, so a foreign one is moved aside as it was found.
  // WAL keeps readers and the writer apart and, with FULL sync, makes every commit durable the
  // moment it returns. A file system without WAL support keeps its rollback journal, which FULL
  // sync makes just as durable.
  const std::optional<std::string> journal = connection.QueryText("PRAGMA journal_mode = WAL", code);
  if (!journal) return FailedCall(connection, code, path, "cannot set the journal mode");
  if ((code = connection.Execute("PRAGMA synchronous = FULL")) != SQLITE_OK) {
    return FailedCall(connection, code, path, "cannot set synchronous writes");
  }

  if (blank) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kTableSql + "; PRAGMA user_version = " +
                               std::to_string(kSchemaVersion) + "; PRAGMA application_id = " +
                               std::to_string(kApplicationId) + "; COMMIT;";
    if ((code = connection.Execute(create.c_str())) != SQLITE_OK) {
      OpenResult result = FailedCall(connection, code, path, "cannot create the table");
      (void)connection.Execute("ROLLBACK");
      return result;
    }
  }

  OpenResult result = ReadRows(connection, path);
  if (result.failure != Failure::None) return result;

  PrefsDatabase database(std::move(connection));
  database.writeAheadLog_ = *journal == "wal";
  database.write_ = database.connection_.Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  database.delete_ = database.connection_.Prepare("DELETE FROM prefs WHERE key = ?1");
  database.deleteAll_ = database.connection_.Prepare("DELETE FROM prefs");
  database.begin_ = database.connection_.Prepare("BEGIN IMMEDIATE");
  database.commit_ = database.connection_.Prepare("COMMIT");
  database.rollback_ = database.connection_.Prepare("ROLLBACK");
  for (const SqliteStatement* statement : {&database.write_, &database.delete_, &database.deleteAll_,
                                           &database.begin_, &database.commit_, &database.rollback_}) {
    if (!statement->IsValid()) {
      return Failed(Failure::Unavailable, database.connection_.ErrorCode(),
                    "cannot prepare statements: " + database.ErrorMessage());
    }
  }
  database.connection_.SetCheckpointOnClose(true);
  result.database.emplace(std::move(database));
  return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Read(const std::string& path) {
  int code = SQLITE_OK;
  std::string error;
  std::optional<SqliteConnection> opened = SqliteConnection::OpenReadOnly(path, code, error);
  if (!opened) return Failed(Classify(code, path), code, "cannot open for reading: " + error);
  return ReadOnly(*opened, path, "opened for reading only");
}

PrefsDatabase::OpenResult PrefsDatabase::ReadImage(std::string bytes) {
  const std::string mended = MendHeader(bytes);
  int code = SQLITE_OK;
  std::string error;
  std::optional<SqliteConnection> opened = SqliteConnection::OpenImage(bytes, code, error);
  if (!opened) return Failed(Classify(code, ""), code, "cannot read a copy: " + error);
  return ReadOnly(*opened, "", mended.empty() ? "read from a copy" : mended);
}

// Binds all three parameters each time, so nothing from the previous run is reused. The value
// column declares no type, so SQLite keeps an int, a double or a text as it was bound.
int PrefsDatabase::Write(std::string_view key, const PrefsValue& value) {
  write_.BindText(1, key);
  write_.BindInt(2, static_cast<int64_t>(value.index()));
  if (const int* number = std::get_if<int>(&value)) {
    write_.BindInt(3, *number);
  } else if (const double* real = std::get_if<double>(&value)) {
    write_.BindDouble(3, *real);
  } else {
    write_.BindText(3, std::get<std::string>(value));
  }
  return write_.Run();
}

int PrefsDatabase::Delete(std::string_view key) {
  delete_.BindText(1, key);
  return delete_.Run();
}

int PrefsDatabase::DeleteAll() { return deleteAll_.Run(); }

int PrefsDatabase::Begin() { return begin_.Run(); }

int PrefsDatabase::Commit() { return commit_.Run(); }

int PrefsDatabase::Rollback() { return rollback_.Run(); }

bool PrefsDatabase::SyncsEveryCommit() {
  int code = SQLITE_OK;
  const std::optional<int64_t> level = connection_.QueryInt("PRAGMA synchronous", code);
  // SQLite numbers the levels OFF 0, NORMAL 1, FULL 2 and EXTRA 3; in WAL mode, NORMAL does not
  // sync at each commit. A failed query counts as not synced.
  return level && *level >= 2;
}

}  // namespace rb
