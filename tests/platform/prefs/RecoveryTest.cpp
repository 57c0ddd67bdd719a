// A preferences file that cannot be used is moved aside and replaced, so the game still starts;
// one that may be fine but is busy is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TempFolder.h"

namespace rb::test {
namespace {

// Replaces whatever the file held. Binary mode matters here and in ReadBytes, because the tests
// compare contents byte for byte.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on a file through SQLite directly, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // EXPECT rather than ASSERT, so that a failing statement still reaches the two clean-up calls
  // below. The error pointer stays null on success, which sqlite3_free accepts.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, so the names are sorted to be comparable with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// A store with enough rows to span many pages, closed so all of it sits in the main file.
void MakeFullStore(const std::filesystem::path& file) {
  PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
  ASSERT_TRUE(opened.store.has_value()) << opened.message;
  ASSERT_TRUE(opened.store->Begin());
  // 400 values of 200 bytes are 80,000 bytes of text alone, about 20 pages of 4096 bytes. The
  // surrounding batch makes them one commit instead of 400.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(opened.store->SetText("key" + std::to_string(i), std::string(200, 'v')));
  ASSERT_TRUE(opened.store->Commit());
}

// One way for a file to be unusable. Each apply function gets a path where nothing exists yet and
// must leave something there.
struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"garbage", [](const std::filesystem::path& f) { WriteBytes(f, std::string(5000, '\x5a')); }},
    {"text file", [](const std::filesystem::path& f) { WriteBytes(f, "volume=1\nmusic=0\n"); }},
    {"truncated mid-page",
     [](const std::filesystem::path& f) {
       MakeFullStore(f);
       // The extra 1000 bytes put the cut inside a page. A file of 20 pages, 81920 bytes, is cut
       // to 41960, which is 10 whole pages and 1000 bytes of the next.
       std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2 + 1000);
     }},
    {"truncated to its header",
     [](const std::filesystem::path& f) {
       MakeFullStore(f);
       std::filesystem::resize_file(f, 100);
     }},
    {"page overwritten",
     [](const std::filesystem::path& f) {
       MakeFullStore(f);
       std::string bytes = ReadBytes(f);
       // Overwrites bytes 8192 to 12287 with a repeating pattern. The start of the file and its
       // length stay as they were, so neither gives the damage away.
       for (std::size_t i = 4096 * 2; i < 4096 * 3 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
       WriteBytes(f, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"older table layout",
     [](const std::filesystem::path& f) {
       // A well-formed database with a table named prefs, but it is expected to be set aside like
       // a damaged one, not converted.
       RunSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA user_version = 1;");
     }},
    {"a folder in the way", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
};

class PrefsRecovery : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsRecovery, UnusableFileIsMovedAsideAndReplaced) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  GetParam().apply(file);
  // An ASSERT that fails inside a helper only leaves that helper, so the test has to stop itself
  // when the damage could not be made.
  if (HasFatalFailure()) return;
  const bool wasFolder = std::filesystem::is_directory(file);
  // Has to be read before Open, which moves the file away and puts a new one at this path.
  const std::string before = wasFolder ? "" : ReadBytes(file);

  PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
  ASSERT_TRUE(opened.store.has_value()) << opened.message;
  EXPECT_EQ(opened.store->KeyCount(), 0u);
  EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("moved aside"), std::string::npos) << opened.message;

  // The old file is kept, byte for byte, under the dated name the message gives.
  ASSERT_FALSE(opened.movedAside.empty());
  EXPECT_NE(opened.message.find(opened.movedAside.string()), std::string::npos) << opened.message;
  EXPECT_EQ(opened.movedAside.parent_path(), folder.Path());
  const std::string aside = opened.movedAside.filename().string();
  EXPECT_TRUE(aside.starts_with("prefs.sqlite.corrupt-")) << aside;
  // The exact length, 21 characters of prefix and 15 of date and time, shows that no extra suffix
  // is added when the name is still free.
  EXPECT_EQ(aside.size(), std::string("prefs.sqlite.corrupt-YYYYMMDD-HHMMSS").size()) << aside;
  EXPECT_EQ(std::filesystem::is_directory(opened.movedAside), wasFolder);
  if (!wasFolder) {
    // EXPECT_TRUE on a comparison keeps a failure from printing thousands of binary bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(opened.movedAside) == before) << "the moved file differs from the damaged one";
  }

  // The replacement is a working store that keeps what is written to it.
  ASSERT_TRUE(opened.store->SetInt("fresh", 1)) << opened.store->LastError();
  // Closes the replacement first, so the next open has to find the value in the file. Its empty
  // message shows that the recovery does not repeat.
  opened.store.reset();
  PreferencesStore::OpenResult again = PreferencesStore::Open(file);
  ASSERT_TRUE(again.store.has_value()) << again.message;
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(again.store->GetInt("fresh"), 1);
}

// Runs the test above once per entry of kDamages, so a new kind of damage needs only a new entry
// there.
INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecovery, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "truncated mid-page" becomes truncated_mid_page. Names must stay
                           // distinct after this change. The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A log left beside a corrupt file goes with it: replayed into the new file it would bring the
// old pages back.
TEST(PrefsRecoveryFiles, LogFilesMoveWithTheDatabase) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  WriteBytes(file, "not a database at all, but long enough to have a header.......");
  WriteBytes(folder / "prefs.sqlite-wal", "old log");
  WriteBytes(folder / "prefs.sqlite-shm", "old index");

  PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
  ASSERT_TRUE(opened.store.has_value()) << opened.message;
  const std::string aside = opened.movedAside.filename().string();
  // SQLite may rebuild the index file when it looks at the log; the log itself is kept as found.
  EXPECT_EQ(ReadBytes(opened.movedAside.string() + "-wal"), "old log");
  // Closing the new store lets SQLite remove that store's own log and index, which would otherwise
  // appear in the listing below.
  opened.store.reset();
  // The full listing also proves that no old log or index stays under the original name, where the
  // new database would pick it up.
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::filesystem::path>{"prefs.sqlite", aside, aside + "-shm", aside + "-wal"}));
}

TEST(PrefsRecoveryFiles, SecondRecoveryInTheSameSecondGetsItsOwnName) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  std::vector<std::filesystem::path> asides;
  for (int i = 0; i < 3; ++i) {
    // Each round overwrites the replacement made by the round before, which was closed at the end
    // of the loop body. The number makes the three files distinguishable.
    WriteBytes(file, "garbage number " + std::to_string(i) + std::string(200, '!'));
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    asides.push_back(opened.movedAside);
  }
  // The first 16 characters end with the digit, as in "garbage number 0". Had a later recovery
  // reused a name, an earlier entry would show the wrong number. If the clock ticks over between
  // rounds, the check still holds.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(asides[i]).substr(0, 16), "garbage number " + std::to_string(i));
}

// Another process holding the write lock is no reason to throw the player's settings away: the
// store reads them from a copy, refuses writes while the lock lasts and takes them once it is gone.
TEST(PrefsRecoveryFiles, LockedFileIsReadAndLeftUntouched) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    ASSERT_TRUE(opened.store->SetInt("coins", 10));
  }
  const std::string before = ReadBytes(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

  PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
  ASSERT_TRUE(opened.store.has_value());
  EXPECT_TRUE(opened.movedAside.empty());
  EXPECT_EQ(opened.store->GetInt("coins"), 10);
  EXPECT_TRUE(opened.store->IsReadOnly());
  EXPECT_EQ(opened.store->ReadOnlyReason(), "another program is using the save file");
  EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
  EXPECT_FALSE(opened.store->SetInt("coins", 11));
  EXPECT_TRUE(ReadBytes(file) == before);

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(opened.store->SetInt("coins", 12)) << opened.store->LastError();
  EXPECT_FALSE(opened.store->IsReadOnly());
  opened.store.reset();
  PreferencesStore::OpenResult later = PreferencesStore::Open(file);
  ASSERT_TRUE(later.store.has_value()) << later.message;
  EXPECT_EQ(later.store->GetInt("coins"), 12);
}

TEST(PrefsRecoveryFiles, PathsThatNameNoFileAreRefused) {
  TempFolder folder;
  // An empty path, a path ending in a separator and one ending in a dot. The last two refer to the
  // folder itself, which must not be treated like the folder in the way that recovery moves aside.
  for (const std::filesystem::path& path : {std::filesystem::path(), folder.Path() / "", folder / "."}) {
    SCOPED_TRACE(path.string());
    PreferencesStore::OpenResult opened = PreferencesStore::Open(path);
    EXPECT_FALSE(opened.store.has_value());
    EXPECT_NE(opened.message.find("does not name a file"), std::string::npos) << opened.message;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

// No folder can be made: the game still gets a store, which says why nothing is saved.
TEST(PrefsRecoveryFiles, UnmakeableFolderGivesAReadOnlyStoreAndAMessage) {
  TempFolder folder;
  const std::filesystem::path blocker = folder / "not-a-folder";
  WriteBytes(blocker, "x");
  PreferencesStore::OpenResult opened = PreferencesStore::Open(blocker / "prefs.sqlite");
  ASSERT_TRUE(opened.store.has_value());
  EXPECT_NE(opened.message.find("not-a-folder"), std::string::npos) << opened.message;
  EXPECT_TRUE(opened.store->IsReadOnly());
  EXPECT_EQ(opened.store->NotSavedReason(), "the save folder cannot be made");
  EXPECT_FALSE(opened.store->SetInt("k", 1));
  EXPECT_EQ(ReadBytes(blocker), "x");
}

}  // namespace
}  // namespace rb::test
