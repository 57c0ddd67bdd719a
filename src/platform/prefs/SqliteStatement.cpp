/*
 * Runs one prepared statement again and again: bind the parameters, execute, then reset for the
 * next use. Run does the whole execution and resets by itself. With Step the caller reads the
 * columns between steps and calls Reset at the end.
 */
#include "platform/prefs/SqliteStatement.h"

namespace rb {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

void SqliteStatement::BindText(int index, std::string_view text) {
  // The explicit length lets the view hold embedded NULs or lack a terminator, and
  // SQLITE_TRANSIENT makes SQLite take its own copy.
  sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, static_cast<sqlite3_int64>(value));
}

void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(statement_.get(), index, value); }

int SqliteStatement::Run() {
  int code = Step();
  // Some pragmas answer with a row; step past it so the statement finishes before the reset.
  while (code == SQLITE_ROW) code = Step();
  Reset();
  return code;
}

int SqliteStatement::Step() {
  const int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW || code == SQLITE_DONE) return code;
  return sqlite3_extended_errcode(db_);
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_.get());
  // Resetting alone keeps the bound values; clearing them makes a parameter left unbound next time
  // NULL instead of the previous value.
  sqlite3_clear_bindings(statement_.get());
}

int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_.get(), column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_.get(), column); }

std::string SqliteStatement::ColumnText(int column) const {
  // Text comes before the byte count because fetching it may convert the value, and the count must
  // describe the converted UTF-8.
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  const int bytes = sqlite3_column_bytes(statement_.get(), column);
  if (text == nullptr || bytes <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_.get(), column); }

}  // namespace rb
