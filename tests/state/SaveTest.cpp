// SaveGame and LoadGame against the real SQLite store in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "StateTestSupport.h"
#include "platform/prefs/PreferencesStore.h"

namespace rb {
namespace {

using test::LogRecorder;
using test::MakeSmallGameData;
using test::TempFolder;

// The saved keys as the store holds them: the names are the save format, so they are spelled out
// here rather than taken from the code under test.
using Member = std::variant<int GameData::*, float GameData::*, std::string GameData::*>;
// Saves a GameData to a real SQLite file and checks the result, either key by key in the store or
// by loading it in a later run. NewRun opens another connection to the same file and gives it to a
// fresh engine; MakeSmallGameData then fills in scene values and activates the object, and that is
// when a save is loaded over them. The store must therefore be set on the engine before the
// GameData is made. The two key tables describe the expected format, and SavedValues turns it into
// text that two runs can be compared by.
struct SavedScalar {
  const char* key;
  Member field;
};
// Keys match their field names except for rankSetting, which holds playerRank. A saved field left
// out of these tables shows up in the first-save test as a surplus key, provided its value there
// is not the default.
const SavedScalar kSavedScalars[] = {
    {"hasPlayed", &GameData::hasPlayed},
    {"tempStage1", &GameData::tempStage1},
    {"tempStage2", &GameData::tempStage2},
    {"feedbackSent", &GameData::feedbackSent},
    {"aboutSent", &GameData::aboutSent},
    {"selectedStage", &GameData::selectedStage},
    {"goldCount", &GameData::goldCount},
    {"gemCount", &GameData::gemCount},
    {"selectedSkin", &GameData::selectedSkin},
    {"selectedWeapon", &GameData::selectedWeapon},
    {"playerLvl", &GameData::playerLvl},
    {"playerLvlProgress", &GameData::playerLvlProgress},
    {"playerName", &GameData::playerName},
    {"cameraMode", &GameData::cameraMode},
    {"audioMute", &GameData::audioMute},
    {"musicMute", &GameData::musicMute},
    {"graphicSetting", &GameData::graphicSetting},
    {"joystickSetting", &GameData::joystickSetting},
    {"cameraSetting", &GameData::cameraSetting},
    {"language", &GameData::language},
    {"date", &GameData::date},
    {"rewardDay", &GameData::rewardDay},
    {"dayCount", &GameData::dayCount},
    {"weekCount", &GameData::weekCount},
    {"selectedLevel", &GameData::selectedLevel},
    {"dailyRewardClaimed", &GameData::dailyRewardClaimed},
    {"bestRecord1", &GameData::bestRecord1},
    {"bestRecord2", &GameData::bestRecord2},
    {"rankSetting", &GameData::playerRank},
    {"playtimeTime", &GameData::playtimeTime},
    {"playtimeRewardClaimed", &GameData::playtimeRewardClaimed},
    {"bloodSetting", &GameData::bloodSetting},
    {"dismemberSetting", &GameData::dismemberSetting},
    {"autoAddAlly", &GameData::autoAddAlly},
    {"autoAddAllySent", &GameData::autoAddAllySent},
    {"autoAttacker", &GameData::autoAttacker},
    {"autoAttackerSent", &GameData::autoAttackerSent},
    {"autoGrabSetting", &GameData::autoGrabSetting},
    {"skinStoreSortType", &GameData::skinStoreSortType},
    {"weaponStoreSortType", &GameData::weaponStoreSortType},
};
struct SavedArray {
  const char* key;
  std::vector<int> GameData::*field;
};
// Lengths are not listed because they come from the field itself: a catalogue with more skins
// simply has more skinUnlock keys.
const SavedArray kSavedArrays[] = {
    {"teamSkin", &GameData::teamSkin},         {"teamWeapon", &GameData::teamWeapon},
    {"skinUnlock", &GameData::skinUnlock},     {"skinAdUnlock", &GameData::skinAdUnlock},
    {"weaponUnlock", &GameData::weaponUnlock}, {"weaponAdUnlock", &GameData::weaponAdUnlock},
    {"itemUnlock", &GameData::itemUnlock},     {"itemAmount", &GameData::itemAmount},
    {"stageUnlock", &GameData::stageUnlock},   {"stageComplete", &GameData::stageComplete},
    {"questIndex", &GameData::questIndex},     {"questCompleted", &GameData::questCompleted},
    {"questUnlock", &GameData::questUnlock},   {"playtimeRewardType", &GameData::playtimeRewardType},
    {"playtimeRewardNo", &GameData::playtimeRewardNo},
};

// Every saved value, read either from a GameData or from the store, as comparable text.
std::map<std::string, std::string> SavedValues(const GameData& g) {
  std::map<std::string, std::string> out;
  for (const SavedScalar& s : kSavedScalars) {
    // The generic lambda is instantiated once per member type, and if constexpr keeps just the
    // branch that compiles for it, since text cannot go through std::to_string.
    std::visit(
        [&](auto member) {
          const auto& v = g.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out[s.key] = "text:" + v;
          else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) out[s.key] = "float:" + std::to_string(v);
          else out[s.key] = "int:" + std::to_string(v);
        },
        s.field);
  }
  for (const SavedArray& a : kSavedArrays) {
    const std::vector<int>& v = g.*a.field;
    // Element 3 of questIndex becomes "questIndex3", with no separator or padding.
    for (size_t i = 0; i < v.size(); ++i) out[a.key + std::to_string(i)] = "int:" + std::to_string(v[i]);
  }
  return out;
}

// A new user whose scene values differ from the store's defaults in many places.
void NewUser(GameData& g) {
  g.gemCount = 500;
  g.goldCount = 3;
  g.selectedStage = 1;
  g.selectedLevel = 1;
  g.tempStage1 = 1;
  g.dismemberSetting = 1;
  g.rewardDay = 4;
  g.playerLvlProgress = 12.5f;
  g.language = "en";
  // Zeros sit between the other values on purpose, so one array shows both elements that get a key
  // and elements that do not.
  g.teamSkin = {2, 0, 1, 0};
}

// Member order matters here. Destruction runs backwards, so the engines go before the stores they
// point to, and the stores close their files before the folder is removed. `store` owns nothing
// and refers to the newest connection, so after NewRun a test checks that run's store.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  // Earlier runs keep their own connection, so nothing they hold ever dangles.
  void Open() {
    auto opened = PreferencesStore::Open(folder / PreferencesStore::kFileName);
    ASSERT_TRUE(opened.store) << opened.message;
    // Each store lives in its own allocation, so the raw pointers held by engines stay valid when
    // the vector grows.
    stores.push_back(std::make_unique<PreferencesStore>(std::move(*opened.store)));
    store = stores.back().get();
  }
  // A new application run: a fresh engine over the same store file.
  Engine& NewRun() {
    engines.push_back(std::make_unique<Engine>());
    Open();
    engines.back()->SetService(store);
    return *engines.back();
  }
  TempFolder folder;
  std::vector<std::unique_ptr<PreferencesStore>> stores;
  PreferencesStore* store = nullptr;
  std::vector<std::unique_ptr<Engine>> engines;
};

TEST_F(SaveTest, TheFirstSaveWritesHasPlayedAndEveryValueThatDiffersFromTheDefault) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);
  EXPECT_EQ(store->KeyCount(), 0u) << "a first run reads nothing and writes nothing at start-up";
  EXPECT_EQ(g.hasPlayed, 0);
  g.SaveGame();

  EXPECT_EQ(g.hasPlayed, 1);
  EXPECT_EQ(store->GetInt("hasPlayed"), 1);
  size_t expectedKeys = 0;
  for (const auto& [key, value] : SavedValues(g)) {
    // These are the texts SavedValues gives for the three defaults; std::to_string prints a float
    // with six decimals. A value equal to its default needs no key on a first save.
    const bool isDefault = value == "int:0" || value == "float:0.000000" || value == "text:";
    EXPECT_EQ(store->HasKey(key), !isDefault) << key << " = " << value;
    expectedKeys += isDefault ? 0 : 1;
  }
  // The loop can only look up keys it knows. Comparing the totals catches a key that is not in the
  // tables.
  EXPECT_EQ(store->KeyCount(), expectedKeys) << "no key outside the save format";
  EXPECT_EQ(store->GetInt("gemCount"), 500);
  EXPECT_EQ(store->GetFloat("playerLvlProgress"), 12.5f);
  EXPECT_EQ(store->GetText("playerName"), g.playerName);
  // -1 marks slot 0 in the small catalogue and is not the default, so it is stored like any other
  // number.
  EXPECT_EQ(store->GetInt("questIndex0"), -1);
  EXPECT_EQ(store->GetInt("teamSkin0"), 2);
  EXPECT_FALSE(store->HasKey("teamSkin1"));
}

TEST_F(SaveTest, PlayerRankIsStoredUnderRankSetting) {
  GameData& g = MakeSmallGameData(NewRun());
  g.playerRank = 7;
  g.SaveGame();
  EXPECT_EQ(store->GetInt("rankSetting"), 7);
  EXPECT_FALSE(store->HasKey("playerRank"));
}

TEST_F(SaveTest, ArraysWriteOneKeyPerElementWithPlainIndexSuffixes) {
  // With all three elements at 1 none is skipped as a default, so the absence of skinUnlock3 marks
  // the real end of the array.
  GameData& g = MakeSmallGameData(NewRun(), [](GameData& d) { d.skinUnlock = {1, 1, 1}; });
  g.SaveGame();
  EXPECT_EQ(store->GetInt("skinUnlock0"), 1);
  EXPECT_EQ(store->GetInt("skinUnlock1"), 1);
  EXPECT_EQ(store->GetInt("skinUnlock2"), 1);
  EXPECT_FALSE(store->HasKey("skinUnlock3"));
  EXPECT_FALSE(store->HasKey("skinUnlock00"));
  g.questCompleted[9] = 1;
  g.SaveGame();
  EXPECT_EQ(store->GetInt("questCompleted9"), 1);
}

TEST_F(SaveTest, AnUnchangedSaveWritesNothingAndAChangeWritesOneRow) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);
  g.SaveGame();
  // RowsWritten is a running total, so later expectations build on this figure: one row for the
  // gems, then two more for the stage and the name, which makes + 3.
  const uint64_t afterFirst = store->RowsWritten();
  EXPECT_GT(afterFirst, 0u);
  g.SaveGame();
  EXPECT_EQ(store->RowsWritten(), afterFirst);
  g.gemCount += 250;
  g.SaveGame();
  EXPECT_EQ(store->RowsWritten(), afterFirst + 1);
  g.stageComplete[2] = 4;
  g.playerName = "Zed";
  g.SaveGame();
  EXPECT_EQ(store->RowsWritten(), afterFirst + 3);
}

TEST_F(SaveTest, AReloadReproducesEverySavedFieldAndKeepsTheSceneValuesOfTheOthers) {
  GameData& first = MakeSmallGameData(NewRun(), NewUser);
  first.playerLvl = 37;
  first.playerRank = 3;
  first.playtimeTime = 123.25f;
  first.date = "3/4/25";
  first.skinUnlock = {1, 0, 1};
  first.stageComplete = {0, 5, 3, 0};
  first.questIndex = {2, 1, 0, 2, 2, 1, 0, 0, 1, 2};
  first.SaveGame();
  // Values that go back to the default are written too, over what the store held.
  first.gemCount = 0;
  // If a return to 0 were skipped as "default", the file would keep the old 1 and the next run
  // would load it.
  first.dismemberSetting = 0;
  first.questIndex[0] = 0;
  first.SaveGame();
  const auto saved = SavedValues(first);

  // The next run's scene starts from other values; the save wins for every saved field.
  GameData& second = MakeSmallGameData(NewRun(), [](GameData& d) {
    // These scene values differ from the saved ones, so a field that was not loaded shows up in
    // the comparison. The saved gemCount is 0, which must still win over 5.
    d.gemCount = 5;
    d.playerName = "Scene";
    d.skinUnlock = {0, 1, 0};
    d.dismemberSetting = 1;
    d.selectedMode = 3;  // not saved
    d.tempSkin = 2;      // not saved
  });
  EXPECT_EQ(SavedValues(second), saved);
  EXPECT_EQ(second.selectedMode, 3);
  EXPECT_EQ(second.tempSkin, 2);
}

TEST_F(SaveTest, AGrownCatalogueLoadsItsNewElementsAsZero) {
  GameData& before = MakeSmallGameData(NewRun());
  // Element 2 is saved as 0 and so has no key, just like the new elements 3 and 4. The later scene
  // sets all of them to 1, and all must load as 0.
  before.skinUnlock = {1, 1, 0};
  before.SaveGame();

  GameData& after = MakeSmallGameData(NewRun(), [&](GameData& d) {
    // NewRun has already returned when this lambda runs, so engines.back() is the engine of the
    // new run and the templates are made in its world.
    for (int i = 0; i < 2; ++i) d.skin.push_back(test::SkinTemplate(engines.back()->world(), 100, 1, 6.5f));
    d.skinUnlock = {1, 1, 1, 1, 1};  // scene values of the new entries do not count
    d.skinAdUnlock = {0, 0, 0, 3, 3};
    d.skinUnlockLvl.resize(5);
    d.skinUnlockStage = {-1, -1, -1, -1, -1};
    for (auto* v : {&d.skinTab, &d.skinAndroidOnly, &d.skinGemCost1, &d.skinGemCost2}) v->resize(5);
    d.skinText.resize(5);
    d.skinSprites.resize(5);
  });
  EXPECT_EQ(after.skinUnlock, (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(after.skinAdUnlock, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(SaveTest, QuittingBeforeTheFirstSaveLeavesNothingAndLaterQuitsSave) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);
  // hasPlayed is still 0, and quitting does not save until SaveGame has set it. Otherwise opening
  // and closing the game would leave a save behind.
  g.OnApplicationQuit();
  EXPECT_EQ(store->KeyCount(), 0u);

  g.SaveGame();
  g.goldCount = 42;
  g.OnApplicationQuit();
  EXPECT_EQ(store->GetInt("goldCount"), 42);
}

TEST_F(SaveTest, ADayChangeWithTheLastRewardDayWrapsAndCountsAWeekInTheSave) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);  // rewardDay 4, a new user's first day
  ASSERT_TRUE(g.CheckDayChange("5/6/25"));
  g.SaveGame();
  // Reading an absent key gives 0, so this line alone could not tell a stored 0 from a missing
  // key; the next one does.
  EXPECT_EQ(store->GetInt("rewardDay"), 0);
  EXPECT_FALSE(store->HasKey("rewardDay")) << "0 is the default: the key is not written";
  EXPECT_EQ(store->GetInt("weekCount"), 1);
  EXPECT_EQ(store->GetInt("dayCount"), 1);
  EXPECT_EQ(store->GetText("date"), "5/6/25");

  // NewUser puts rewardDay back to 4 in the scene. Getting 0 shows that, once a save exists, a
  // missing key means 0 and not "keep the scene value".
  GameData& next = MakeSmallGameData(NewRun(), NewUser);
  EXPECT_EQ(next.rewardDay, 0);
  EXPECT_EQ(next.weekCount, 1);
  EXPECT_FALSE(next.CheckDayChange("5/6/25")) << "the same day after a restart";
}

TEST_F(SaveTest, ASaveThatCannotCompleteLeavesThePreviousSaveWhole) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);
  g.SaveGame();
  // Taken before the fields change below, since SavedValues reads the live object and not the
  // store.
  const auto before = SavedValues(g);
  const uint64_t rowsBefore = store->RowsWritten();

  // Another connection holds the file's write lock, so this save's first write fails.
  auto other = PreferencesStore::Open(folder / PreferencesStore::kFileName);
  ASSERT_TRUE(other.store) << other.message;
  ASSERT_TRUE(other.store->Begin());
  // SQLite normally takes the write lock at a transaction's first write, so this row makes sure
  // the lock is really held. The rollback further down drops the row and frees the file.
  ASSERT_TRUE(other.store->SetInt("lock", 1));

  LogRecorder log;
  g.gemCount = 9999;
  g.playerName = "Changed";
  g.SaveGame();
  EXPECT_EQ(LogRecorder::Count(log.errors, "SaveGame failed"), 1);
  other.store->Rollback();

  EXPECT_EQ(store->RowsWritten(), rowsBefore);
  EXPECT_EQ(store->GetInt("gemCount"), 500);
  // substr(5) cuts off the five characters of "text:" that SavedValues puts in front.
  EXPECT_EQ(store->GetText("playerName"), before.at("playerName").substr(5));
  // The file itself holds the previous save, as a new run reads it.
  GameData& reread = MakeSmallGameData(NewRun());
  // This run does not use NewUser, so values such as 500 gems can have come only from the file.
  EXPECT_EQ(SavedValues(reread), before);
}

TEST_F(SaveTest, ANonFiniteFloatKeepsItsStoredValueAndTheRestIsSaved) {
  GameData& g = MakeSmallGameData(NewRun(), NewUser);
  g.playtimeTime = 30.0f;
  g.SaveGame();
  LogRecorder log;
  // NaN is unequal to everything, itself included, so a plain "has it changed" test would let it
  // through. The save has to leave this key alone, name it in a warning and still write the gems.
  g.playtimeTime = std::numeric_limits<float>::quiet_NaN();
  g.gemCount = 777;
  g.SaveGame();
  EXPECT_EQ(store->GetFloat("playtimeTime"), 30.0f);
  EXPECT_EQ(store->GetInt("gemCount"), 777);
  EXPECT_EQ(LogRecorder::Count(log.warnings, "playtimeTime"), 1);
}

TEST_F(SaveTest, WithoutAStoreSavingWarnsAndLoadingKeepsTheSceneValues) {
  // A plain engine is used because NewRun would install a store. The one opened by SetUp exists
  // but is unknown to this engine.
  Engine engine;
  LogRecorder log;
  GameData& g = MakeSmallGameData(engine, NewUser);
  EXPECT_EQ(g.gemCount, 500);
  g.SaveGame();
  EXPECT_EQ(LogRecorder::Count(log.warnings, "no preferences store"), 1);
}

}  // namespace
}  // namespace rb
