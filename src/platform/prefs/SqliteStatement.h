#pragma once
// Platform-private: only the prefs module's .cpp files include this header.
// A prepared statement that is kept for the life of its connection and reused: Run or Step, then
// it resets itself so the next call starts clean.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rb {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  /// Takes ownership of a statement prepared on `db` (null makes an empty statement).
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement);

  /// True when a statement is held.
  bool IsValid() const { return statement_ != nullptr; }

  /// Binds parameter `index` (1-based). Texts are copied, so the argument may die at once.
  void BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  void BindDouble(int index, double value);

  /// Runs a statement that returns no rows to completion and resets it; the SQLite result code
  /// (SQLITE_DONE on success, the extended error code otherwise).
  [[nodiscard]] int Run();
  /// Steps once: SQLITE_ROW while rows come, SQLITE_DONE at the end, an extended error code
  /// otherwise. Call Reset when done reading.
  [[nodiscard]] int Step();
  /// Rewinds the statement and clears its bindings.
  void Reset();

  /// Columns of the current row (0-based).
  int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  /// The column as bytes (embedded NULs kept); empty for NULL.
  std::string ColumnText(int column) const;
  /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  sqlite3* db_ = nullptr;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace rb
