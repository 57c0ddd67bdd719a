/*
 * Owns one SQLite connection and turns the C calls on it into result codes, optionals and
 * statements. Open produces the connection, and the other methods need the handle it holds.
 * QueryText and QueryInt go through Prepare, step once and finalise their statement on return.
 */
#include "platform/prefs/SqliteConnection.h"

namespace rb {

std::optional<SqliteConnection> SqliteConnection::Open(const std::string& path, int& code, std::string& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite hands back a handle even when opening fails; it must be closed either way.
  SqliteConnection connection(raw);
  // The handle is null when SQLite could not even allocate it, and then only the result code can
  // supply a message. The message is copied into the string before the connection closes on
  // return.
  if (result != SQLITE_OK || raw == nullptr) {
    code = raw != nullptr ? sqlite3_extended_errcode(raw) : result;
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(result);
    return std::nullopt;
  }
  // From here on calls return the detailed codes themselves, for example SQLITE_IOERR_READ instead
  // of plain SQLITE_IOERR.
  sqlite3_extended_result_codes(raw, 1);
  code = SQLITE_OK;
  return connection;
}

int SqliteConnection::Execute(const char* sql) {
  const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  return result == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // The length -1 reads the SQL up to its terminating NUL. The persistent flag tells SQLite the
  // statement will be kept for long.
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
  code = statement.Step();
  // An empty answer leaves SQLITE_DONE in the code and a failure leaves its error, so the caller
  // can tell the two apart. A row turns the code into SQLITE_OK.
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
  // A NULL column reads as 0 here, unlike a missing row, which gives an empty result.
  return statement.ColumnInt(0);
}

int SqliteConnection::ErrorCode() const { return sqlite3_extended_errcode(db_.get()); }

std::string SqliteConnection::ErrorMessage() const { return sqlite3_errmsg(db_.get()); }

int SqliteConnection::Changes() const { return sqlite3_changes(db_.get()); }

bool SqliteConnection::IsAutocommit() const { return sqlite3_get_autocommit(db_.get()) != 0; }

// SQLite answers -1 for an unknown database name, so only an exact 1 counts as read-only.
bool SqliteConnection::IsReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

void SqliteConnection::SetCheckpointOnClose(bool enabled) {
  int applied = 0;
  // The SQLite option is a negative one, hence the inversion: enabling the checkpoint passes 0.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, &applied);
}

}  // namespace rb
