// The shipped first scene and catalogue under assets/: they load without a fault, hold what the
// game relies on, and start a new user as intended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "arena/ArenaComponents.h"
#include "StateTestSupport.h"
#include "ads/AdsManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/JsonSource.h"
#include "platform/core/Query.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "platform/ui/UiInstall.h"
#include "app/GameComponents.h"
#include "match/StageRequirements.h"
#include "state/I18n.h"
#include "state/ItemStats.h"

namespace rb {
namespace {

using test::LogRecorder;

// Sound fields name recipes under assets/sounds; a silent clip stands in for each one that exists.
void InstallSilentSounds() {
  // The hook is static, so it serves the whole process and not just one fixture. A path without a
  // recipe returns null with an error, which lets a misspelt sound in the catalogue show up
  // although no real audio is made.
  AssetLoader<AudioClip>::load = [](const std::string& path, std::string& error) -> std::shared_ptr<const AudioClip> {
    if (!std::filesystem::exists(std::string(RB_ASSETS_DIR) + "/" + path + ".json")) {
      error = "no recipe for " + path;
      return nullptr;
    }
    return AudioClip::FromFloat(path, std::vector<float>(16, 0.0f));
  };
}

// GoogleTest builds a new fixture for each test, so each one gets its own world and an empty
// store. SetUp only prepares the engine; a test loads the first scene itself through Start(),
// after adding whatever log recorder, seed or scene check must be in place before the load.
class FirstScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first scene's catalogue names the fighter, weapons and screens: every type the game has.
    RegisterGameComponents();
    // Rendering, interface assets and sounds are hooked up before the loader is installed and
    // before any scene loads, since the catalogue refers to pictures and clips.
    InstallRenderSystem(engine, RB_ASSETS_DIR);
    InstallUiAssets(RB_ASSETS_DIR);
    InstallSilentSounds();
    app.SetAssetsDir(RB_ASSETS_DIR);
    engine.SetService(&app);
    engine.SetService(&store);
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a loader
    // that did not install.
    ASSERT_TRUE(loader.Install(error)) << error;
  }
  // Takes the silent loader out again, so that tests run later in the same process do not inherit
  // it.
  void TearDown() override { AssetLoader<AudioClip>::load = nullptr; }

  // Loads the first entry of the build list and returns the game state found by its tag. The
  // reference points into the world, so it is good only as long as that object lives. The checks
  // are EXPECT because ASSERT cannot be used in a function that returns a value.
  GameData& Start() {
    std::string error;
    EXPECT_TRUE(engine.world().LoadSceneNow(engine.world().BuildList().at(0), error)) << error;
    GameObject* o = engine.world().FindWithTag(GameData::kTag);
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<GameData>();
  }

  Engine engine;
  AppServices app;
  // Kept in memory, so nothing saved by one test or one run can reach the next. The new-user test
  // depends on starting without any stored values.
  PreferencesStore store = PreferencesStore::OpenInMemory();
  // Declared after the engine because it is built from the engine's world; members are constructed
  // in the order they are declared.
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
};

// The recorder is created before Start() so that it catches what is logged during the load. Most
// sizes are lower bounds, which lets the catalogue grow without touching the test.
TEST_F(FirstScene, LoadsASoundCatalogueWithoutAnyFault) {
  LogRecorder log;
  const GameData& g = Start();
  EXPECT_EQ(engine.world().CurrentSceneName(), "Splash");
  EXPECT_TRUE(g.CatalogueProblems().empty());
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();

  EXPECT_GE(g.skin.size(), 60u);
  EXPECT_GE(g.weapon.size(), 30u);
  EXPECT_GE(g.item.size(), 8u);
  ASSERT_GE(g.stageUnlock.size(), 9u) << "stage 0 and at least eight campaign stages";
  // Starts at 1: stage 0 has an entry in the lists but is not one of the campaign stages.
  for (size_t s = 1; s < g.stageUnlock.size(); ++s) {
    EXPECT_EQ(g.stageLength[s], 15) << "stage " << s;
    EXPECT_FALSE(g.stageName[s].empty()) << "stage " << s;
  }
  EXPECT_GE(g.questUnlock.size(), 30u);
  EXPECT_GE(g.names.size(), 60u);
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(g.names.begin(), g.names.end()).size(), g.names.size()) << "bot names differ";
  for (const auto* list : {&g.notification, &g.jump, &g.hurtStrong, &g.hurtLight, &g.musicBg}) {
    ASSERT_FALSE(list->empty());
    for (const auto& sound : *list) EXPECT_TRUE(sound) << sound.path;
  }
  EXPECT_GE(g.notification.size(), 4u);
  EXPECT_TRUE(g.buttonClick);
  // Every catalogue entry has its picture, one per entry, each drawn only when first shown.
  struct Pictures {
    const char* name;
    const std::vector<GameData::Picture>* list;
    std::size_t entries;
  };
  for (const Pictures& p : {Pictures{"skinSprites", &g.skinSprites, g.skin.size()},
                            Pictures{"weaponSprites", &g.weaponSprites, g.weapon.size()},
                            Pictures{"itemSprites", &g.itemSprites, g.item.size()},
                            Pictures{"itemBtnSprites", &g.itemBtnSprites, g.item.size()},
                            Pictures{"stageSprites", &g.stageSprites, g.stageUnlock.size()}}) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.list->size(), p.entries);
    for (const GameData::Picture& picture : *p.list) {
      ASSERT_TRUE(picture) << picture.path;
      // Empty pixels show that the picture is known but not yet drawn. Drawing them all at load
      // would lose the benefit of doing it on first show.
      EXPECT_TRUE(picture.Get()->rgba.empty()) << picture.path << " was drawn at load";
    }
  }
  for (const Ref<GameObject>* effect : {&g.itemIndicator, &g.explosion, &g.criticalExplosion, &g.dizzy, &g.spawnPar,
                                        &g.healPar, &g.bloodSpill, &g.bloodSplash, &g.trail, &g.healthItem}) {
    EXPECT_TRUE(*effect);
  }
}

// Each case hands the loader a small scene text that must be refused with a message giving file,
// line and field. The line is counted in the text itself: in the first case two line feeds come
// before "skin", hence ":3:".
TEST_F(FirstScene, ContentThatWouldLoadButNotPlayIsRefusedNamingFileLineAndField) {
  loader.AddSceneCheck(CheckStageScene);
  // The message is searched for inside the error, so it may be just the beginning of a longer
  // text, as in "is outside".
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"an empty skin catalogue", "scenes/Bad.json",
       "{\"objects\": [{\"template\": \"templates/GameData\", \"components\": [{\"type\": \"GameData\",\n\n \"skin\": []}]}]}",
       "scenes/Bad.json:3: GameState: GameData.skin: the skin catalogue is empty"},
      {"a body of 1e30 kg", "scenes/Bad.json",
       "{\"objects\": [{\"name\": \"Crate\", \"components\": [{\"type\": \"Rigidbody\",\n \"mass\": 1e30}]}]}",
       "scenes/Bad.json:2: Crate: Rigidbody.mass: 1e+30 is outside 0.001 to 100000"},
      {"a collider of a kilometre and more", "scenes/Bad.json",
       "{\"objects\": [{\"name\": \"Wall\", \"components\": [{\"type\": \"BoxCollider\",\n \"size\": [1, 5000, 1]}]}]}",
       "scenes/Bad.json:2: Wall: BoxCollider.size: [1,5000,1] is outside 0 to 1000"},
      {"a fighter far away", "scenes/Bad.json", "{\"objects\": [\n{\"name\": \"Far\", \"position\": [1e30, 0, 0]}]}",
       "scenes/Bad.json:2: position: [1e+30,0,0] is outside"},
      {"a stage with no objects", "scenes/Stage9.json", "{\n \"objects\": []}",
       "scenes/Stage9.json:2: a stage needs a director"},
      {"a stage whose director has no spawn points", "scenes/Stage9.json",
       "{\"objects\": [{\"name\": \"Main\", \"tag\": \"_MainScript\", \"components\": [{\"type\": \"MainScript\"}]}]}",
       "scenes/Stage9.json:1: a stage needs spawn points"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(loader.LoadSceneText(c.file, c.text, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
    // A refused scene must not leave a half-built game state in the world, where a later lookup by
    // tag would find it.
    EXPECT_EQ(engine.world().FindWithTag(GameData::kTag), nullptr) << c.what << ": nothing of it is left";
  }
  // The shipped stages hold what a match needs.
  Start();
  // The scene check added at the top is still active, so the shipped stages must pass the same
  // rules that refused the bad ones.
  for (int stage = 1; stage <= 8; ++stage) {
    std::string error;
    EXPECT_TRUE(engine.world().LoadSceneNow("Stage" + std::to_string(stage), error)) << error;
  }
}

// Other code reaches the game state by tag from any scene, so it has to be the very same object
// after a load. The test compares addresses; an equal copy would not pass.
TEST_F(FirstScene, TheGameStateObjectCarriesItsPartsAndSurvivesSceneLoads) {
  GameData& g = Start();
  GameObject& o = g.gameObject();
  EXPECT_NE(o.GetComponent<AudioSource>(), nullptr);
  ASSERT_NE(o.GetComponent<AdsManager>(), nullptr);
  EXPECT_EQ(g.adsManager.Get(), o.GetComponent<AdsManager>());
  // The music player is looked up by position, so the order of the children matters and not only
  // their presence.
  ASSERT_NE(o.Child(1), nullptr);
  EXPECT_EQ(o.Child(1)->Name(), "MusicPlayer");
  EXPECT_NE(o.Child(1)->GetComponent<AudioSource>(), nullptr);
  ASSERT_TRUE(g.msgCanvas);

  std::string error;
  ASSERT_TRUE(engine.world().LoadSceneNow("EngineCheck", error)) << error;
  EXPECT_EQ(engine.world().FindWithTag(GameData::kTag), &o);
  EXPECT_TRUE(g.msgCanvas) << "the message canvas outlives the first scene too";
}

// Counts the special kinds while checking each skin's ranges. The flags are added as 0 or 1, and a
// giant is any skin with a scale of at least 1.4 and a health of at least 150.
TEST_F(FirstScene, SkinsCoverTheStatRangesAndTheSpecialKinds) {
  const GameData& g = Start();
  int witches = 0, runners = 0, giants = 0, stageBound = 0, advert = 0;
  std::set<int> zombies, tabs;
  for (size_t i = 0; i < g.skin.size(); ++i) {
    const SkinMainInfo* s = g.skin[i]->GetComponent<SkinMainInfo>();
    ASSERT_NE(s, nullptr) << i;
    EXPECT_TRUE(s->health >= 70 && s->health <= 160) << i;
    EXPECT_TRUE(s->immunity >= 0.5f && s->immunity <= 1.5f) << i;
    EXPECT_TRUE(s->walkSpeed >= 5.0f && s->walkSpeed <= 8.0f) << i;
    EXPECT_TRUE(s->scale >= 0.8f && s->scale <= 1.5f) << i;
    EXPECT_TRUE(g.skinUnlockLvl[i] >= 0 && g.skinUnlockLvl[i] <= 95) << i;
    witches += s->isWitch;
    runners += s->isRunner;
    giants += s->scale >= 1.4f && s->health >= 150;
    if (s->isZombie) zombies.insert(static_cast<int>(i));
    tabs.insert(g.skinTab[i]);
    // -1 stands for a skin that is not bound to a stage.
    stageBound += g.skinUnlockStage[i] != -1;
    advert += g.skinAdUnlock[i] > 0;
  }
  EXPECT_GE(witches, 1);
  EXPECT_GE(runners, 1);
  EXPECT_GE(giants, 1);
  EXPECT_GE(stageBound, 1);
  EXPECT_GE(advert, 1);
  // Comparing whole sets checks both ways: each of the three tabs has a skin, and no skin is on
  // another tab.
  EXPECT_EQ(tabs, (std::set<int>{1, 2, 3}));
  // These are positions in the skin list, so inserting or reordering skins can break the quests
  // even when every skin is still there.
  for (int z : {43, 44, 55}) EXPECT_TRUE(zombies.contains(z)) << "the zombie quests send skin " << z;
  EXPECT_EQ(g.skinUnlockLvl[0], 0);
}

// Entry 0 is the bare fists: it has a name but no weapon stats, so the loop starts at 1.
TEST_F(FirstScene, WeaponsCarryTheStatsTheStoreGradesAndGunsTheirBulletPool) {
  const GameData& g = Start();
  ASSERT_EQ(g.weapon[0]->Name(), "None");
  EXPECT_EQ(g.weapon[0]->GetComponent<WeaponMainInfo>(), nullptr) << "bare fists";
  int secondary = 0;
  std::set<int> ranges, tabs;
  for (size_t i = 1; i < g.weapon.size(); ++i) {
    const GameObject& w = *g.weapon[i];
    const WeaponMainInfo* info = w.GetComponent<WeaponMainInfo>();
    ASSERT_NE(info, nullptr) << w.Name();
    EXPECT_EQ(w.Tag(), "Weapon") << w.Name();
    EXPECT_TRUE(std::set<int>({3, 5, 7, 9}).contains(info->damage)) << w.Name();
    EXPECT_TRUE(std::set<int>({3, 6, 9, 12}).contains(info->criticalChance)) << w.Name();
    ranges.insert(info->rangeType);
    tabs.insert(g.weaponTab[i]);
    secondary += info->secondaryWeapon ? 1 : 0;
    const SpawnBullet* gun = w.GetComponent<SpawnBullet>();
    // Compares two yes-or-no answers, so it fails both for a gun on another tab and for a tab 3
    // weapon without a bullet spawner.
    EXPECT_EQ(gun != nullptr, g.weaponTab[i] == 3) << w.Name() << ": guns and only guns are on tab 3";
    if (gun) {
      ASSERT_FALSE(gun->bullets.empty()) << w.Name();
      for (const auto& b : gun->bullets) {
        ASSERT_TRUE(b) << w.Name();
        EXPECT_EQ(b->Tag(), "Bullet");
        // The pool has to lie below the gun in the object tree, not merely be referred to by it.
        EXPECT_TRUE(b->IsChildOf(w)) << "bullets stay children of their gun";
      }
      EXPECT_LE(gun->MinSpeed, gun->MaxSpeed) << w.Name();
    }
  }
  EXPECT_EQ(ranges, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(tabs, (std::set<int>{1, 2, 3}));
  EXPECT_GE(secondary, 1) << "a dual weapon";
  // Fatal, because the next check indexes entry 14 directly.
  ASSERT_GT(g.weapon.size(), 14u);
  EXPECT_NE(g.weapon[14]->GetComponent<WeaponMainInfo>(), nullptr) << "the first-launch demo weapon";
}

TEST_F(FirstScene, ItemsAreGrabbableAndOneIsAvailableFromTheStart) {
  GameData& g = Start();
  for (const auto& item : g.item) {
    EXPECT_EQ(item->Tag(), "Grabbable") << item->Name();
    EXPECT_NE(item->GetComponent<ItemStats>(), nullptr) << item->Name();
  }
  // The data is updated before the listings are made from it; the list of unlocked items is read
  // only after both calls.
  g.UpdateData();
  g.UpdateListings();
  EXPECT_FALSE(g.unlockedItem.empty());
}

// The quest lists run in parallel, with one index describing the same quest in each of them. The
// loop then steps through levels 0 to 100, so a gap between unlock levels is reported with the
// level where no quest is open.
TEST_F(FirstScene, SomeQuestIsOpenAtEveryLevel) {
  GameData& g = Start();
  std::set<std::string> kinds;
  std::set<int> ranks;
  for (size_t i = 0; i < g.questUnlock.size(); ++i) {
    kinds.insert(g.questType[i]);
    ranks.insert(g.questRank[i]);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"duel", "gang", "zombie", "battle"}));
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5}));
  for (int level = 0; level <= 100; ++level) {
    g.playerLvl = level;
    g.UpdateQuests();
    EXPECT_FALSE(g.unlockedQuests.empty()) << "level " << level;
  }
}

// The store is empty, so these are the values the game state takes when nothing has been saved.
// Skin 0 and weapon 0 must be unlocked because they are also the ones selected.
TEST_F(FirstScene, ANewUserStartsWithTheIntendedState) {
  const GameData& g = Start();
  EXPECT_GT(g.gemCount, 0);
  EXPECT_EQ(g.skinUnlock[0], 1);
  EXPECT_EQ(g.weaponUnlock[0], 1);
  EXPECT_EQ(g.selectedSkin, 0);
  EXPECT_EQ(g.selectedWeapon, 0);
  EXPECT_EQ(g.stageUnlock[1], 1);
  EXPECT_EQ(g.tempSkin, -1);
  EXPECT_EQ(g.tempWeapon, -1);
  // -1 means no quest has been picked yet; the first-day test expects valid indices once the day
  // has changed.
  EXPECT_EQ(g.questIndex[0], -1);
  EXPECT_EQ(g.dismemberSetting, 1);
  EXPECT_EQ(g.date, "");
  EXPECT_EQ(g.hasPlayed, 0);
  EXPECT_EQ(g.rewardDay, 4) << "so the first day change lands on the first reward day";
}

TEST_F(FirstScene, TheFirstStartNamesThePlayerAndTheFirstSaveStoresIt) {
  // The seed is set before Start() because the name is drawn during the load; it makes the name
  // the same on every run.
  GlobalRandom().Seed(2024);
  GameData& g = Start();
  ASSERT_EQ(g.playerName.rfind("Player", 0), 0u);
  // Skips the six letters of "Player" to read the number behind them.
  const int n = std::stoi(g.playerName.substr(6));
  EXPECT_TRUE(n >= 1 && n <= 9998) << g.playerName;
  // Loading alone writes nothing: the name exists only in memory until the first save.
  EXPECT_EQ(store.KeyCount(), 0u);

  ASSERT_TRUE(CallQuery(engine.world(), "GameData.SaveGame").ok);
  EXPECT_EQ(store.GetText("playerName"), g.playerName);
  EXPECT_EQ(store.GetInt("hasPlayed"), 1);

  // `set` then `call`, as a scenario does.
  ASSERT_TRUE(WriteQuery(engine.world(), "GameData.playerRank", "6").ok);
  ASSERT_TRUE(CallQuery(engine.world(), "GameData.SaveGame").ok);
  // The field and its stored key have different names: playerRank is saved under rankSetting.
  EXPECT_EQ(store.GetInt("rankSetting"), 6);
}

// Data, rank and quests are brought up to date before the day change, which then picks the day's
// quests and rewards. The reward day goes from its initial 4 round to 0.
TEST_F(FirstScene, TheFirstDayShowsDayOneAndTheDerivedTextsAreFilled) {
  GameData& g = Start();
  g.UpdateData();
  g.UpdateRank();
  g.UpdateQuests();
  ASSERT_TRUE(g.CheckDayChange("1/1/30"));
  EXPECT_EQ(g.rewardDay, 0) << "the first day change lands on the first reward day";
  EXPECT_EQ(g.weekCount, 1);
  for (size_t i = 0; i < g.skin.size(); ++i) EXPECT_NE(g.skinText[i].find("HEALTH"), std::string::npos) << i;
  EXPECT_NE(g.weaponText[0].find("RANGE : ???"), std::string::npos);
  for (size_t i = 0; i < g.weapon.size(); ++i) {
    EXPECT_GE(g.weaponGemCost1[i], 500) << i;
    // The second price is a twentieth of the first, so at the lowest allowed price of 500 it is
    // 25.
    EXPECT_EQ(g.weaponGemCost2[i], g.weaponGemCost1[i] / 20) << i;
  }
  // Guards against an index left at -1 as well as one past the end of the quest list.
  for (int q : g.questIndex) EXPECT_TRUE(q >= 0 && static_cast<size_t>(q) < g.questUnlock.size());
  // Each playtime reward is an index into the items and must name one that is already unlocked.
  for (int p : g.playtimeRewardNo) EXPECT_EQ(g.itemUnlock[static_cast<size_t>(p)], 1);
}

// Every key the game looks up without a presence check, and every label key the scenes use.
std::set<std::string> KeysTheGameNeeds() {
  // This part is kept by hand: a key newly looked up in code has to be added here to be covered.
  // Keys are matched letter for letter, so the spelling must be exactly the one the code and the
  // text file use.
  std::set<std::string> keys = {
      "LOADING", "HEALTH", "IMMUNE", "SPEED", "DAMAGE", "CRITICAL", "SELECTED", "SELECT", "ITEM", "WEAPON",
      "SKIN", "TUTORIAL", "CAMPAIGN", "Waiting for players...", "Waiting for opponents...", "RESPAWNING IN",
      "COMBO", "got killed", "killed by enemy", "killed by", "killed an enemy", "Enemy got killed",
      "DOUBLE KILLS!", "TRIPLE KILLS!!", "ULTRA KILLS!!!", "RAMPAGE!!!!", "GREAT!", "AWESOME!", "FANTASTIC!",
      "SUPERB!", "SPENDID!"};
  // Labels with a translator: its TextId, or the text of the label it sits beside.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    // Works on plain JSON without building any objects, so it needs no engine and finds labels at
    // any depth of children.
    if (node.is_object()) {
      if (node.contains("components") && node["components"].is_array()) {
        std::string labelText;
        bool translated = false;
        std::string textId;
        // All components of an object are read before deciding, because the translator may come
        // before or after the label it belongs to.
        for (const auto& c : node["components"]) {
          if (!c.is_object()) continue;
          if (c.value("type", "") == "I18nTextTranslator") {
            translated = true;
            textId = c.value("TextId", "");
          } else if (c.contains("text") && c["text"].is_string()) {
            labelText = c["text"].get<std::string>();
          }
        }
        // A TextId wins over the label's text. A translator without one beside the text "LOADING"
        // asks for the key "LOADING". Labels without a translator add nothing.
        if (translated) keys.insert(textId.empty() ? labelText : textId);
      }
      for (const auto& [k, v] : node.items()) walk(v);
    } else if (node.is_array()) {
      for (const auto& v : node) walk(v);
    }
  };
  // Templates are walked as well, since their labels reach the screen through the scenes that use
  // them.
  for (const char* dir : {"/scenes", "/templates"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(RB_ASSETS_DIR) + dir)) {
      if (entry.path().extension() != ".json") continue;
      JsonSource src;
      std::string error;
      EXPECT_TRUE(LoadJsonSource(entry.path().string(), entry.path().string(), src, error)) << error;
      walk(src.root);
    }
  }
  return keys;
}

// A plain test without the fixture: it reads only files and never starts an engine.
TEST(EnglishTexts, TheFileParsesCleanlyAndHasEveryKeyTheGameNeeds) {
  // Binary mode hands the parser the bytes as they are stored, with no line-ending conversion on
  // any platform.
  std::ifstream in(std::string(RB_ASSETS_DIR) + "/Resources/I18n/en.txt", std::ios::binary);
  ASSERT_TRUE(in) << "assets/Resources/I18n/en.txt is missing";
  std::stringstream text;
  text << in.rdbuf();
  const TranslationParse parsed = ParseTranslations(text.str(), "assets/Resources/I18n/en.txt");
  EXPECT_TRUE(parsed.warnings.empty()) << parsed.warnings.front();
  for (const std::string& key : KeysTheGameNeeds()) {
    EXPECT_TRUE(parsed.table.contains(key)) << "missing key \"" << key << "\"";
  }
  // A key with an empty text would pass the presence check above and still leave a label blank.
  for (const auto& [key, value] : parsed.table) EXPECT_FALSE(value.empty()) << key;
}

TEST_F(FirstScene, TheGameStatePointsTheTranslationTableAtTheResourcesFolder) {
  // The reader is static, so an earlier test may have left one behind. Clearing it first means the
  // translations below can only come from what Start() sets up.
  I18n::SetResourceReader(nullptr);
  Start();
  // This key differs from its text, so getting the key itself back would fail. The next one has a
  // text equal to its key and could not show that alone.
  EXPECT_EQ(I18n::Translate("SPENDID!"), "SPLENDID!");
  EXPECT_EQ(I18n::Translate("Waiting for players..."), "Waiting for players...");
}

}  // namespace
}  // namespace rb
