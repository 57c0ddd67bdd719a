#pragma once
// Platform-private: the preferences table in one SQLite file, its checks at open and the
// statements that write it. Knows nothing of batching or caching (PreferencesStore does that).
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SqliteConnection.h"

namespace rb {

class PrefsDatabase {
 public:
  /// Why an open failed, which decides what the caller may do with the file.
  enum class Failure {
    None,
    Unusable,     ///< not a database, corrupt, wrong schema or unopenable: safe to move aside
    Unavailable,  ///< locked, out of memory or space, an I/O error: the data may be fine, leave it
  };

  struct OpenResult;

  /// Opens `path` (":memory:" for a private in-memory one), checks its integrity and schema,
  /// creates the table in a new file and reads every row into `values`. A file SQLite can only
  /// read (its permissions) passes the same checks and comes back `readOnly`, with its rows and no
  /// database.
  [[nodiscard]] static OpenResult Open(const std::string& path);
  /// Reads the rows of the existing file `path` without writing or creating anything (not even
  /// the log files beside it); the result is `readOnly`, with no database.
  [[nodiscard]] static OpenResult Read(const std::string& path);
  /// Reads the rows of a copy of a database file's bytes. A header that SQLite refuses although
  /// the pages are fine (a write-ahead-log mark, a schema format number from the future) is
  /// mended in the copy first, and `detail` says so. The result is `readOnly`, with no database.
  [[nodiscard]] static OpenResult ReadImage(std::string bytes);

  /// Writes one value (inserting or replacing, whatever its previous type). The SQLite result code.
  [[nodiscard]] int Write(std::string_view key, const PrefsValue& value);
  /// Deletes one key or every key; the SQLite result code.
  [[nodiscard]] int Delete(std::string_view key);
  [[nodiscard]] int DeleteAll();

  /// Starts a write transaction (taking the write lock at once), commits or rolls it back.
  [[nodiscard]] int Begin();
  [[nodiscard]] int Commit();
  [[nodiscard]] int Rollback();

  /// Rows changed by the last Write or Delete.
  int Changes() const { return connection_.Changes(); }
  /// True while no transaction is open.
  bool IsAutocommit() const { return connection_.IsAutocommit(); }
  /// The message SQLite gave for the last failure.
  std::string ErrorMessage() const { return connection_.ErrorMessage(); }
  /// True when the file uses a write-ahead log.
  bool UsesWriteAheadLog() const { return writeAheadLog_; }
  /// True when every commit is synced to the disk before it returns (synchronous=FULL or more).
  bool SyncsEveryCommit();

 private:
  explicit PrefsDatabase(SqliteConnection connection) : connection_(std::move(connection)) {}

  // Statements are declared after the connection so they are finalised before it closes.
  SqliteConnection connection_;
  SqliteStatement write_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  bool writeAheadLog_ = false;
};

struct PrefsDatabase::OpenResult {
  std::optional<PrefsDatabase> database;  ///< empty on failure, and for a read-only result
  PrefsCache values;                      ///< every stored value
  bool readOnly = false;                  ///< the rows were read, but the file cannot be written
  Failure failure = Failure::None;
  int code = 0;        ///< SQLite's extended result code of the failure (SQLITE_READONLY when readOnly)
  std::string detail;  ///< what went wrong, for the caller's message
};

}  // namespace rb
