/*
 * Wraps the SQLite calls that open a database, run SQL and report errors. Each way of opening goes
 * through OpenWith; an image is then attached to an empty in-memory connection. A failed open
 * fills code and error, while a failed Prepare gives an invalid statement and leaves the reason in
 * the connection, to be read before another call replaces it.
 */
#include "platform/prefs/SqliteConnection.h"

#include <algorithm>

namespace rb {

std::optional<SqliteConnection> SqliteConnection::OpenWith(const std::string& path, int flags, int& code, std::string& error) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite hands back a handle even when opening fails; it must be closed either way.
  SqliteConnection connection(raw);
  // raw is null when SQLite could not even allocate a handle, so the text then comes from the bare
  // result code. Otherwise the message is copied before connection closes the handle that owns it.
  if (result != SQLITE_OK || raw == nullptr) {
    code = raw != nullptr ? sqlite3_extended_errcode(raw) : result;
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(result);
    return std::nullopt;
  }
  // From here on calls return extended codes, so comparing one with a primary code needs the low
  // byte (code & 0xff).
  sqlite3_extended_result_codes(raw, 1);
  code = SQLITE_OK;
  return connection;
}

std::optional<SqliteConnection> SqliteConnection::Open(const std::string& path, int& code, std::string& error) {
  return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code, error);
}

std::optional<SqliteConnection> SqliteConnection::OpenReadOnly(const std::string& path, int& code, std::string& error) {
  return OpenWith(path, SQLITE_OPEN_READONLY, code, error);
}

std::optional<SqliteConnection> SqliteConnection::OpenImage(const std::string& bytes, int& code, std::string& error) {
  std::optional<SqliteConnection> connection = Open(":memory:", code, error);
  if (!connection) return connection;
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // The buffer must come from SQLite's allocator because SQLite frees it. Asking for 0 bytes would
  // return null and look like exhausted memory, so an empty image asks for 1.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.empty() ? 1 : bytes.size()));
  if (copy == nullptr) {
    code = SQLITE_NOMEM;
    error = "out of memory for a copy of the file";
    return std::nullopt;
  }
  std::copy(bytes.begin(), bytes.end(), copy);
  // SQLite frees the copy from here on, also when the call fails.
  const int result = sqlite3_deserialize(connection->db_.get(), "main", copy, size, size,
                                         SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (result != SQLITE_OK) {
    code = connection->ErrorCode();
    error = connection->ErrorMessage();
    return std::nullopt;
  }
  return connection;
}

int SqliteConnection::Execute(const char* sql) {
  // Runs several statements separated by semicolons and stops at the first error, so a script that
  // fails after its BEGIN can leave the transaction open for the caller to roll back.
  const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  return result == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_finalize(statement);
    return {};
  }
  return SqliteStatement(db_.get(), statement);
}

std::optional<std::string> SqliteConnection::QueryText(const char* sql, int& code) {
  SqliteStatement statement = Prepare(sql);
  if (!statement.IsValid()) {
    code = ErrorCode();
    return std::nullopt;
  }
  // No row gives nullopt with SQLITE_DONE, which lets a caller tell an absent row from a failure,
  // where code holds the error.
  code = statement.Step();
  if (code != SQLITE_ROW) return std::nullopt;
  code = SQLITE_OK;
  return statement.ColumnText(0);
}

std::optional<int64_t> SqliteConnection::QueryInt(const char* sql, int& code) {
  SqliteStatement statement = Prepare(sql);
  if (!statement.IsValid()) {
    code = ErrorCode();
    return std::nullopt;
  }
  code = statement.Step();
  if (code != SQLITE_ROW) return std::nullopt;
  code = SQLITE_OK;
  return statement.ColumnInt(0);
}

int SqliteConnection::ErrorCode() const { return sqlite3_extended_errcode(db_.get()); }

std::string SqliteConnection::ErrorMessage() const { return sqlite3_errmsg(db_.get()); }

int SqliteConnection::Changes() const { return sqlite3_changes(db_.get()); }

bool SqliteConnection::IsAutocommit() const { return sqlite3_get_autocommit(db_.get()) != 0; }

// The call returns -1 for an unknown database name, so only 1 means read-only.
bool SqliteConnection::IsReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

void SqliteConnection::SetCheckpointOnClose(bool enabled) {
  int applied = 0;
  // The option is a negative one: enabled passes 0, which lets the last close fold the log into
  // the database.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, &applied);
}

}  // namespace rb
