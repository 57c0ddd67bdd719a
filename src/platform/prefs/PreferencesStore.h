#pragma once
// The player's saved settings and progress: int, float and text values by key in one SQLite file.
//
// Every value is read into memory when the store opens, so reads never touch the disk. Writes go
// straight to the file: outside a batch each write is its own transaction; inside a batch (Begin /
// Commit, or a Transaction) the whole batch is one, so a save either lands whole or not at all.
// A committed write survives a crash or power loss (write-ahead log, synchronous=FULL).
// A write that changes nothing (same type, same value) is skipped and costs no I/O.
//
// A key holds one type at a time; writing it with another type replaces the old value. Reading is
// lenient, since another tool may have written the file: an int, a float or a numeric text all
// read as the number they spell (1, 1.0 and "1" are 1), and a number reads as its text. What
// spells no number, and a missing key, reads as the default (0, 0.0f, "").
//
// A file that can be read but not written (read-only file or folder, a full disk, a header this
// SQLite refuses) is opened read-only: its values load, every write fails with the reason
// (ReadOnlyReason) and the file is left exactly as it was; each later batch first tries to open it
// for writing again, so saving resumes once the file can be written.
// Single-threaded: use a store from one thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rb {

class PreferencesStore {
 public:
  struct OpenResult;
  class Transaction;
  /// The type a key holds.
  enum class Kind { Missing, Int, Float, Text };

  /// The database's file name inside a profile folder.
  static constexpr const char* kFileName = "prefs.sqlite";

  // --- Opening ---

  /// Opens `file`, creating it (and its folder) if missing. Only a file that is really unreadable
  /// (not a database, failing its integrity check, a foreign schema, a folder in its place) is
  /// moved aside to "<file>.corrupt-YYYYMMDD-HHMMSS" (with its -wal/-shm) and replaced by an
  /// empty store; the result's message and MovedAside() then say so. A readable file that cannot
  /// be written (or is locked by another program) gives a read-only store holding its values; one
  /// that can be neither read nor replaced gives a read-only empty store. Every such case leaves
  /// a message for the caller to log. No store only when `file` names no file.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& file);
  /// Opens DefaultProfileDir()/prefs.sqlite; without a profile folder, an in-memory store whose
  /// NotSavedReason says so, and a message, so the game can always start.
  [[nodiscard]] static OpenResult OpenDefault();
  /// A store that lives only in memory; never fails.
  [[nodiscard]] static PreferencesStore OpenInMemory();

  /// "$XDG_DATA_HOME/ragbrawl", else "~/.local/share/ragbrawl", created if missing; empty when no
  /// home folder is known or the folder cannot be created.
  [[nodiscard]] static std::filesystem::path DefaultProfileDir();
  /// The profile folder for the given environment values (either may be null): a relative or
  /// empty XDG_DATA_HOME is ignored, as the XDG rules say. Empty when neither gives an absolute
  /// path. Creates nothing.
  [[nodiscard]] static std::filesystem::path ProfileDirFor(const char* xdgDataHome, const char* home);

  PreferencesStore(PreferencesStore&& other) noexcept;
  PreferencesStore& operator=(PreferencesStore&& other) noexcept;
  /// Closes the file; an open batch is rolled back.
  ~PreferencesStore();

  // --- Reading (from memory) ---

  /// The int under `key`; 0 when missing or not an int.
  int GetInt(std::string_view key) const;
  /// The float under `key` (kept as a double, read back as the nearest float); 0 when missing or
  /// not a float.
  float GetFloat(std::string_view key) const;
  /// The text under `key` (bytes as stored); empty when missing or not a text.
  std::string GetText(std::string_view key) const;
  /// True when `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// The type `key` holds.
  Kind KindOf(std::string_view key) const;
  /// Number of keys held.
  std::size_t KeyCount() const;

  // --- Writing (through to the file) ---

  /// Stores `value` under `key`, replacing any value of any type. False (nothing changed, see
  /// LastError) when the write fails, or inside a batch that already failed.
  [[nodiscard]] bool SetInt(std::string_view key, int value);
  /// As SetInt; a non-finite value is refused (false).
  [[nodiscard]] bool SetFloat(std::string_view key, float value);
  /// As SetInt.
  [[nodiscard]] bool SetText(std::string_view key, std::string_view value);
  /// Removes `key`; true when it is gone (also when it was never there).
  [[nodiscard]] bool DeleteKey(std::string_view key);
  /// Removes every key.
  [[nodiscard]] bool DeleteAll();

  // --- Batches ---

  /// Opens a batch: the writes until Commit become one transaction (taken when the first write
  /// that changes something happens, so an unchanged save touches nothing). False when a batch is
  /// already open.
  [[nodiscard]] bool Begin();
  /// Makes the batch durable. False (and everything since Begin undone, in memory too) when it
  /// cannot be committed, when a write in it failed, or when no batch is open.
  [[nodiscard]] bool Commit();
  /// Undoes every write since Begin, in memory and in the file. Does nothing outside a batch.
  void Rollback();
  /// True between Begin and Commit or Rollback.
  bool InBatch() const;

  // --- Health ---

  /// True while writes are refused because the file cannot be written (see ReadOnlyReason).
  bool IsReadOnly() const;
  /// Why the file cannot be written, in words for the player ("the save file is read-only", "the
  /// disk is full"); empty while it can.
  const std::string& ReadOnlyReason() const;
  /// Why what the store holds does not reach the disk: ReadOnlyReason, or that it lives only in
  /// memory for want of a profile folder. Empty when saves are kept (and for OpenInMemory).
  const std::string& NotSavedReason() const;
  /// Where an unreadable file was moved aside when this store opened; empty when none was.
  const std::filesystem::path& MovedAside() const;

  // --- Diagnostics ---

  /// Rows written to the file by committed writes since the store opened (a skipped unchanged
  /// write counts nothing; a rolled-back batch counts nothing).
  uint64_t RowsWritten() const;
  /// What the last failed call said ("<file>: ..."); empty before any failure.
  const std::string& LastError() const;
  /// The database file; empty for an in-memory store.
  const std::filesystem::path& File() const;
  /// True when the file uses a write-ahead log.
  bool UsesWriteAheadLog() const;
  /// True when each commit is synced to the disk before it returns.
  bool SyncsEveryCommit() const;

 private:
  struct Impl;
  explicit PreferencesStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// What Open gives back.
struct PreferencesStore::OpenResult {
  /// The store; empty only when none could be opened (see `message`).
  std::optional<PreferencesStore> store;
  /// Empty when all went well; otherwise what happened, naming the file, for the caller to log.
  std::string message;
  /// Where an unusable file was moved; empty when none was.
  std::filesystem::path movedAside;
};

/// One save as one transaction: begins a batch, or joins the batch already open (so a save made of
/// smaller saves stays one transaction). Rolls back, when destroyed, a batch not committed; a
/// joined transaction dropped without Commit rolls back the whole batch, so the outer Commit
/// fails rather than saving part of it. The store must outlive the transaction, unmoved.
class PreferencesStore::Transaction {
 public:
  explicit Transaction(PreferencesStore& store);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  /// Commits the batch if this transaction began it (see PreferencesStore::Commit); a joined one
  /// leaves that to its owner and returns whether the batch is still whole.
  [[nodiscard]] bool Commit();

 private:
  PreferencesStore* store_ = nullptr;
  uint64_t batch_ = 0;  // the batch this transaction belongs to
  bool owner_ = false;
  bool finished_ = false;
};

}  // namespace rb
