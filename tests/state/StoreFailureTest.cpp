// The ways a real save file on disk goes wrong, each met by a start of the game: the progress that
// can be read is loaded, the player is told when it cannot be saved, the file is never changed
// while it cannot be written and never moved aside while it can be read, and saving resumes once
// the file can be written again.
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <optional>

#include "StateTestSupport.h"
#include "platform/core/Utf8.h"
#include "platform/prefs/PreferencesStore.h"

namespace rb {
namespace {

using test::LogRecorder;
using test::MakeSmallGameData;
using test::TempFolder;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteByte(const fs::path& file, std::streamoff at, char value) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.put(value);
}

// Runs SQL on the file as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

bool AnyMovedAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

// The file system's immutable flag: the one refusal root cannot write through.
bool SetImmutable(const fs::path& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

// Where a failure mode happens: the profile folder, how to bring the trouble on and how to lift
// it. Lifted again when it dies, so the temporary folder can always be removed.
class Place {
 public:
  virtual ~Place() = default;
  fs::path dir;
  std::string skip;  // why this machine cannot show the mode; empty when it can
  virtual void Apply() = 0;
  virtual void Lift() = 0;
};

class ReadOnlyPath : public Place {
 public:
  // `target` is "file" or "folder"; as root, whom permissions do not stop, the immutable flag does.
  ReadOnlyPath(const fs::path& folder, bool wholeFolder) : wholeFolder_(wholeFolder) { dir = folder; }
  ~ReadOnlyPath() override { Lift(); }
  void Apply() override {
    const fs::path target = Target();
    if (geteuid() == 0) {
      if (!SetImmutable(target, true)) skip = "running as root, where permissions do not stop writes, on a file system without the immutable flag";
      return;
    }
    fs::permissions(target, wholeFolder_ ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read,
                    fs::perm_options::replace);
    applied_ = true;
  }
  void Lift() override {
    const fs::path target = Target();
    std::error_code error;
    if (geteuid() == 0) {
      SetImmutable(target, false);
    } else if (applied_) {
      fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace, error);
    }
  }

 private:
  fs::path Target() const { return wholeFolder_ ? dir : dir / PreferencesStore::kFileName; }
  bool wholeFolder_;
  bool applied_ = false;
};

// A small file system of its own (root only), filled to the last byte.
class FullDisk : public Place {
 public:
  explicit FullDisk(const fs::path& folder) {
    dir = folder / "disk";
    fs::create_directory(dir);
    if (geteuid() != 0) {
      skip = "mounting a small file system needs root";
    } else if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
      skip = std::string("cannot mount a small file system here: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  ~FullDisk() override {
    if (mounted_) umount2(dir.c_str(), MNT_DETACH);
  }
  void Apply() override {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
    }
  }
  void Lift() override {
    std::error_code error;
    fs::remove(dir / "filler", error);
  }

 private:
  bool mounted_ = false;
};

// Byte 47 closes the header's schema format number; 9 is one no SQLite knows.
class UnsupportedHeader : public Place {
 public:
  explicit UnsupportedHeader(const fs::path& folder) { dir = folder; }
  void Apply() override {
    const fs::path file = dir / PreferencesStore::kFileName;
    original_ = ReadBytes(file).at(47);
    WriteByte(file, 47, 0x09);
  }
  void Lift() override { WriteByte(dir / PreferencesStore::kFileName, 47, original_); }

 private:
  char original_ = 4;
};

struct FailureMode {
  const char* name;
  std::unique_ptr<Place> (*make)(const fs::path& folder);
  const char* reason;  // what the player is told
};

const FailureMode kModes[] = {
    {"read-only file", [](const fs::path& f) -> std::unique_ptr<Place> { return std::make_unique<ReadOnlyPath>(f, false); },
     "the save file is read-only"},
    {"read-only folder", [](const fs::path& f) -> std::unique_ptr<Place> { return std::make_unique<ReadOnlyPath>(f, true); },
     "the save folder is read-only"},
    {"full disk", [](const fs::path& f) -> std::unique_ptr<Place> { return std::make_unique<FullDisk>(f); },
     "the disk is full"},
    {"unsupported header byte", [](const fs::path& f) -> std::unique_ptr<Place> { return std::make_unique<UnsupportedHeader>(f); },
     "the save file is marked with a format this game cannot write"},
};

void PrintTo(const FailureMode& mode, std::ostream* out) { *out << mode.name; }

void NewUser(GameData& g) {
  g.gemCount = 500;
  g.playerName = "Newcomer";
}

// What a player has built up: it must survive every failure mode.
void Progress(GameData& g) {
  g.gemCount = 1234;
  g.playerName = "Keeper";
  g.playerLvl = 12;
  g.skinUnlock[1] = 1;
  g.itemAmount[0] = 7;
}

void ExpectProgress(const GameData& g) {
  EXPECT_EQ(g.hasPlayed, 1);
  EXPECT_EQ(g.playerName, "Keeper");
  EXPECT_EQ(g.playerLvl, 12);
  EXPECT_EQ(g.skinUnlock[1], 1);
  EXPECT_EQ(g.itemAmount[0], 7);
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// One start of the game over the profile's file.
struct GameRun {
  explicit GameRun(const fs::path& file, const std::function<void(GameData&)>& scene = NewUser) {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    EXPECT_TRUE(opened.store.has_value()) << opened.message;
    message = opened.message;
    store = std::make_unique<PreferencesStore>(std::move(*opened.store));
    engine = std::make_unique<Engine>();
    engine->SetService(store.get());
    game = &MakeSmallGameData(*engine, scene);
  }
  std::unique_ptr<PreferencesStore> store;  // outlives the engine that uses it
  std::unique_ptr<Engine> engine;
  GameData* game = nullptr;
  std::string message;
};

// A healthy start that plays and saves the progress.
void SaveProgress(const fs::path& file, const std::function<void(GameData&)>& more = nullptr) {
  GameRun first(file);
  Progress(*first.game);
  if (more) more(*first.game);
  first.game->SaveGame();
  ASSERT_EQ(first.store->GetInt("gemCount"), 1234);
}

class StoreFailure : public ::testing::TestWithParam<FailureMode> {};

TEST_P(StoreFailure, TheGameStartsWithTheProgressTellsThePlayerAndSavesOnceItCan) {
  TempFolder folder;
  const std::unique_ptr<Place> place = GetParam().make(folder / "");
  if (!place->skip.empty()) GTEST_SKIP() << place->skip;
  const fs::path file = place->dir / PreferencesStore::kFileName;
  SaveProgress(file);
  if (HasFatalFailure()) return;
  place->Apply();
  if (!place->skip.empty()) GTEST_SKIP() << place->skip;
  const std::string before = ReadBytes(file);

  LogRecorder log;
  GameRun run(file);
  GameData& g = *run.game;
  ExpectProgress(g);
  EXPECT_EQ(g.gemCount, 1234) << "not the new user's 500";
  EXPECT_TRUE(run.store->IsReadOnly());
  EXPECT_EQ(run.store->ReadOnlyReason(), GetParam().reason);
  EXPECT_NE(run.message.find(file.string()), std::string::npos) << run.message;
  const std::vector<std::string> atStart = g.TakeNotices();
  EXPECT_TRUE(AnyContains(atStart, std::string("Progress cannot be saved: ") + GetParam().reason))
      << (atStart.empty() ? "no notice" : atStart.back());

  // Every save is refused and says so; the file stays exactly as it was.
  for (int gems : {1300, 1350}) {
    g.gemCount = gems;
    g.SaveGame();
    const std::vector<std::string> notices = g.TakeNotices();
    EXPECT_TRUE(AnyContains(notices, std::string("Progress could not be saved: ") + GetParam().reason))
        << (notices.empty() ? "no notice" : notices.back());
  }
  g.OnApplicationQuit();
  EXPECT_FALSE(g.TakeNotices().empty()) << "the save at quitting is refused too";
  EXPECT_EQ(LogRecorder::Count(log.errors, "SaveGame failed"), 3);
  EXPECT_TRUE(ReadBytes(file) == before) << "the file changed while it could not be written";
  EXPECT_FALSE(AnyMovedAside(place->dir)) << "a readable file was moved aside";
  EXPECT_EQ(run.store->GetInt("gemCount"), 1234) << "the store holds what the file holds";

  // Once the file can be written, the next save lands, and the next start reads it.
  place->Lift();
  g.gemCount = 1400;
  g.SaveGame();
  EXPECT_FALSE(run.store->IsReadOnly());
  EXPECT_EQ(LogRecorder::Count(log.errors, "SaveGame failed"), 3) << log.errors.back();
  EXPECT_TRUE(g.TakeNotices().empty());
  GameRun later(file);
  ExpectProgress(*later.game);
  EXPECT_EQ(later.game->gemCount, 1400);
  EXPECT_TRUE(later.game->TakeNotices().empty());
}

// The case's own name, as a test name may spell it.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, StoreFailure, ::testing::ValuesIn(kModes), CaseName<FailureMode>);

// A file that is really unreadable is moved aside; the player is told, and the game starts anew.
TEST(StoreFailureNotice, AFileMovedAsideIsToldOnScreen) {
  TempFolder folder;
  const fs::path file = folder / PreferencesStore::kFileName;
  {
    std::ofstream garbage(file, std::ios::binary);
    garbage << std::string(4096, '\x5a');
  }
  GameRun run(file);
  EXPECT_EQ(run.game->gemCount, 500);
  EXPECT_FALSE(run.store->IsReadOnly());
  ASSERT_FALSE(run.store->MovedAside().empty());
  const std::vector<std::string> notices = run.game->TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("could not be read"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find(run.store->MovedAside().filename().string()), std::string::npos) << notices[0];
}

// Another tool wrote values with another type than the game's: they still read as what they
// spell, the store is still a save (never a first run that the next save would overwrite with the
// defaults), and the next save stores them with the right type.
struct Retyping {
  const char* name;
  const char* sql;
};

const Retyping kRetypings[] = {
    {"hasPlayed as a real", "UPDATE prefs SET kind = 1, value = 1.0 WHERE key = 'hasPlayed'"},
    {"hasPlayed as a text", "UPDATE prefs SET kind = 2, value = '1' WHERE key = 'hasPlayed'"},
    {"hasPlayed as a word", "UPDATE prefs SET kind = 2, value = 'yes' WHERE key = 'hasPlayed'"},
    {"hasPlayed zero", "UPDATE prefs SET value = 0 WHERE key = 'hasPlayed'"},
    {"hasPlayed missing", "DELETE FROM prefs WHERE key = 'hasPlayed'"},
    {"counts as reals and texts",
     "UPDATE prefs SET kind = 1, value = 1234.0 WHERE key = 'gemCount'; "
     "UPDATE prefs SET kind = 2, value = '12' WHERE key = 'playerLvl'; "
     "UPDATE prefs SET kind = 2, value = ' 7 ' WHERE key = 'itemAmount0'"},
};

void PrintTo(const Retyping& retyping, std::ostream* out) { *out << retyping.name; }

class WronglyTypedRows : public ::testing::TestWithParam<Retyping> {};

TEST_P(WronglyTypedRows, LoadAsTheNumbersTheySpellAndAreSavedBackTyped) {
  TempFolder folder;
  const fs::path file = folder / PreferencesStore::kFileName;
  SaveProgress(file);
  RunSql(file, GetParam().sql);
  if (HasFatalFailure()) return;
  {
    GameRun run(file);
    ExpectProgress(*run.game);
    EXPECT_EQ(run.game->gemCount, 1234);
    run.game->SaveGame();
    using Kind = PreferencesStore::Kind;
    for (const char* key : {"hasPlayed", "gemCount", "playerLvl", "itemAmount0"}) {
      EXPECT_EQ(run.store->KindOf(key), Kind::Int) << key;
    }
    EXPECT_EQ(run.store->GetInt("hasPlayed"), 1);
  }
  GameRun later(file);
  ExpectProgress(*later.game);
  EXPECT_EQ(later.game->gemCount, 1234);
}

INSTANTIATE_TEST_SUITE_P(Rows, WronglyTypedRows, ::testing::ValuesIn(kRetypings), CaseName<Retyping>);

// Values the game cannot use are brought into range at load, one warning naming the key and the
// value each, and the repaired value is what the next save stores.
TEST(LoadedValues, OutOfRangeValuesAreClampedWithOneWarningEach) {
  struct Case {
    const char* key;
    std::function<bool(PreferencesStore&)> write;
    const char* warned;  // the key and the value as the warning names them
    std::function<double(const GameData&)> field;
    double expected;
  };
  auto setInt = [](const char* key, int value) { return [=](PreferencesStore& s) { return s.SetInt(key, value); }; };
  auto setFloat = [](const char* key, float value) { return [=](PreferencesStore& s) { return s.SetFloat(key, value); }; };
  const Case cases[] = {
      {"gemCount", setInt("gemCount", -5), "gemCount -5", [](const GameData& g) { return g.gemCount; }, 0},
      {"playerLvl", setInt("playerLvl", 1000000000), "playerLvl 1000000000", [](const GameData& g) { return g.playerLvl; }, 100},
      {"selectedSkin", setInt("selectedSkin", 1000000000), "selectedSkin 1000000000",
       [](const GameData& g) { return g.selectedSkin; }, 0},
      {"selectedWeapon", setInt("selectedWeapon", 2), "selectedWeapon 2", [](const GameData& g) { return g.selectedWeapon; }, 0},
      {"itemAmount0", setInt("itemAmount0", -1000000000), "itemAmount0 -1000000000",
       [](const GameData& g) { return g.itemAmount[0]; }, 0},
      {"rewardDay", setInt("rewardDay", 100), "rewardDay 100", [](const GameData& g) { return g.rewardDay; }, 4},
      {"playerLvlProgress", setFloat("playerLvlProgress", 1e30f), "playerLvlProgress 1e+30",
       [](const GameData& g) { return g.playerLvlProgress; }, 100},
      {"playtimeTime", setFloat("playtimeTime", -1e30f), "playtimeTime -1e+30", [](const GameData& g) { return g.playtimeTime; }, 0},
      {"selectedStage", setInt("selectedStage", 99), "selectedStage 99", [](const GameData& g) { return g.selectedStage; }, 3},
      {"stageComplete1", setInt("stageComplete1", 99), "stageComplete1 99", [](const GameData& g) { return g.stageComplete[1]; }, 5},
      {"teamWeapon2", setInt("teamWeapon2", -3), "teamWeapon2 -3", [](const GameData& g) { return g.teamWeapon[2]; }, 0},
      {"questIndex4", setInt("questIndex4", 99), "questIndex4 99", [](const GameData& g) { return g.questIndex[0]; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TempFolder folder;
    const fs::path file = folder / PreferencesStore::kFileName;
    SaveProgress(file, [](GameData& g) { g.questIndex[0] = 1; });
    {
      PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
      ASSERT_TRUE(opened.store.has_value()) << opened.message;
      ASSERT_TRUE(c.write(*opened.store)) << opened.store->LastError();
    }
    LogRecorder log;
    GameRun run(file);
    EXPECT_EQ(c.field(*run.game), c.expected);
    EXPECT_EQ(LogRecorder::Count(log.warnings, c.warned), 1) << (log.warnings.empty() ? "no warning" : log.warnings.back());
    EXPECT_EQ(log.warnings.size(), 1u) << "one warning, for that key alone";
    EXPECT_EQ(run.game->playerName, "Keeper") << "the rest of the save loads";
    run.game->SaveGame();
    GameRun later(file);
    EXPECT_EQ(c.field(*later.game), c.expected) << "the repaired value was saved";
  }
}

// A text from the store that is not valid UTF-8 loads valid, so neither the screen nor a report
// meets the bad bytes.
TEST(LoadedValues, TextsThatAreNotValidUtf8LoadWithReplacementCharacters) {
  TempFolder folder;
  const fs::path file = folder / PreferencesStore::kFileName;
  SaveProgress(file);
  {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    ASSERT_TRUE(opened.store->SetText("playerName", "\xFF\xFE" "Bob\xC0"));
  }
  LogRecorder log;
  GameRun run(file);
  EXPECT_EQ(run.game->playerName, "\xEF\xBF\xBD\xEF\xBF\xBD" "Bob\xEF\xBF\xBD");
  EXPECT_EQ(LogRecorder::Count(log.warnings, "playerName is not valid UTF-8"), 1);
}

}  // namespace
}  // namespace rb
