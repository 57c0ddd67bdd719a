#pragma once
// Platform-private: only the prefs module's .cpp files include this header.
// One open SQLite database connection, closed when the object dies.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/SqliteStatement.h"

namespace rb {

class SqliteConnection {
 public:
  /// Opens (creating if missing) the database file `path`; ":memory:" makes a private in-memory
  /// database. On failure returns empty and sets `code` (extended result code) and `error`.
  [[nodiscard]] static std::optional<SqliteConnection> Open(const std::string& path, int& code, std::string& error);
  /// Opens the existing file `path` for reading only: nothing is created and nothing written.
  [[nodiscard]] static std::optional<SqliteConnection> OpenReadOnly(const std::string& path, int& code,
                                                                    std::string& error);
  /// A read-only database over a copy of a database file's bytes, held in memory; the file itself
  /// is never touched.
  [[nodiscard]] static std::optional<SqliteConnection> OpenImage(const std::string& bytes, int& code,
                                                                 std::string& error);

  /// Runs one or more statements that return nothing the caller needs; the extended result code
  /// (SQLITE_OK on success).
  [[nodiscard]] int Execute(const char* sql);
  /// Prepares a statement meant to be kept and reused; an empty statement on failure (see
  /// ErrorCode / ErrorMessage).
  [[nodiscard]] SqliteStatement Prepare(const char* sql);
  /// Runs a query expected to answer with one row and returns its first column as text; empty
  /// when it answers nothing or fails (`code` says which).
  [[nodiscard]] std::optional<std::string> QueryText(const char* sql, int& code);
  /// Same for an integer answer.
  [[nodiscard]] std::optional<int64_t> QueryInt(const char* sql, int& code);

  /// The extended result code and message of the last failed call on this connection.
  int ErrorCode() const;
  std::string ErrorMessage() const;
  /// Rows changed by the last INSERT, UPDATE or DELETE.
  int Changes() const;
  /// True while no explicit transaction is open (SQLite rolls one back by itself on some errors).
  bool IsAutocommit() const;
  /// True when the connection could only open the file for reading.
  bool IsReadOnly() const;
  /// Whether closing the connection folds the write-ahead log back into the database file.
  void SetCheckpointOnClose(bool enabled);

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  static std::optional<SqliteConnection> OpenWith(const std::string& path, int flags, int& code, std::string& error);
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace rb
