// The game state's start-up, its graphics and audio switches, the catalogue check, and the
// scene change into a match with its music.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "StateTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/DataLoader.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "state/MusicControl.h"

namespace rb {
namespace {

using test::LogRecorder;
using test::MakeSmallGameData;

// Repeats the start with 200 seeds, each on a new engine and an empty store, because a single draw
// would say little about the limits.
TEST(GameDataStart, ANewUserGetsAPlayerNumberFromOneTo9998) {
  // The pattern rejects a leading zero, as in "Player042", but would let 9999 through; the numeric
  // checks below close that gap.
  const std::regex pattern("Player([1-9][0-9]{0,3})");
  for (uint64_t seed = 0; seed < 200; ++seed) {
    GlobalRandom().Seed(seed);
    Engine engine;
    PreferencesStore store = PreferencesStore::OpenInMemory();
    // The store has to be set before the game state is made, as the name is settled during its
    // start-up.
    engine.SetService(&store);
    const GameData& g = MakeSmallGameData(engine);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(g.playerName, m, pattern)) << g.playerName;
    const int n = std::stoi(m[1]);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 9998);
  }
}

TEST(GameDataStart, ASavedNameStaysAndASavedEmptyNameIsReplaced) {
  struct Case {
    const char* saved;
    bool kept;
  };
  // The scene supplies a third name, so the source of the result is visible: "Ace" shows that the
  // save beats the scene, and an empty saved name must lead to a new number, not back to
  // "SceneName".
  for (const Case& c : {Case{"Ace", true}, Case{"", false}}) {
    Engine engine;
    PreferencesStore store = PreferencesStore::OpenInMemory();
    // hasPlayed tells the start-up that this store holds a save.
    ASSERT_TRUE(store.SetInt("hasPlayed", 1));
    ASSERT_TRUE(store.SetText("playerName", c.saved));
    engine.SetService(&store);
    const GameData& g = MakeSmallGameData(engine, [](GameData& d) { d.playerName = "SceneName"; });
    if (c.kept) {
      EXPECT_EQ(g.playerName, c.saved);
    } else {
      EXPECT_EQ(g.playerName.rfind("Player", 0), 0u) << g.playerName;
    }
  }
}

TEST(GameDataStart, TheStateSurvivesSceneLoadsAndAsksForTheDisplaysFrameRate) {
  Engine engine;
  AppServices app;
  // 90 is set before the game state exists, because its start-up reads the display rate and passes
  // it on as the target.
  ASSERT_TRUE(app.SetDisplayRefreshRate(90));
  engine.SetService(&app);
  const GameData& g = MakeSmallGameData(engine);
  EXPECT_EQ(g.gameObject().Scene(), kPersistentScene);
  EXPECT_EQ(app.TargetFrameRate(), 90);
  EXPECT_EQ(g.appFrameRate, 90.0f);
  EXPECT_FALSE(app.IsScreenSleepAllowed());
}

TEST(GameDataStart, TheScreenMultiplierWidensOnScreensTallerThanSixteenByNine) {
  struct Case {
    glm::ivec2 screen;
    float multiplier;
  };
  // The value is (1080 - 1920 * height / width) / 200. At 1920x1080 the two terms cancel to 0; at
  // 2340x1080 it is (1080 - 886.15) / 200, about 0.97; at 1440x1080 it is (1080 - 1440) / 200 =
  // -1.8. Wider screens than 16:9 give a positive result, narrower ones a negative one.
  const Case cases[] = {{{1920, 1080}, 0.0f}, {{2340, 1080}, (1080.0f - 1920.0f * 1080 / 2340) / 200}, {{1440, 1080}, -1.8f}};
  for (const Case& c : cases) {
    Engine engine;
    RenderWorld render;
    render.SetScreenSize(c.screen);
    engine.SetService(&render);
    EXPECT_NEAR(MakeSmallGameData(engine).screenMultiplier, c.multiplier, 1e-4) << c.screen.x;
  }
}

TEST(GameDataStart, GraphicsAndAudioSettingsReachTheEngine) {
  struct Case {
    int graphicSetting, audioMute;
    int quality;
    float volume;
  };
  // graphicSetting runs against the quality level: 0 gives level 1 and 1 gives level 0. For
  // audioMute only 0 means sound; both 1 and 2 silence the listener.
  const Case cases[] = {{0, 0, 1, 1.0f}, {1, 0, 0, 1.0f}, {0, 1, 1, 0.0f}, {1, 2, 0, 0.0f}};
  for (const Case& c : cases) {
    Engine engine;
    RenderWorld render;
    engine.SetService(&render);
    AudioEngine& audio = engine.AddSystem(std::make_unique<AudioEngine>(engine, RB_ASSETS_DIR, AudioBackend::Silent));
    // The settings come from the save, before the checks of the start-up sequence run.
    PreferencesStore store = PreferencesStore::OpenInMemory();
    ASSERT_TRUE(store.SetInt("hasPlayed", 1));
    ASSERT_TRUE(store.SetInt("graphicSetting", c.graphicSetting));
    ASSERT_TRUE(store.SetInt("audioMute", c.audioMute));
    engine.SetService(&store);
    GameData& g = MakeSmallGameData(engine);
    EXPECT_EQ(render.QualityLevel(), c.quality) << "graphicSetting " << c.graphicSetting;
    EXPECT_EQ(audio.ListenerVolume(), c.volume) << "audioMute " << c.audioMute;
    // And again when a setting changes at run time.
    g.graphicSetting = 1 - g.graphicSetting;
    // Carries the changed field to the render world. Both settings have just two outcomes, so
    // after a flip the expected value is 1 minus the earlier one.
    g.CheckGraphics();
    EXPECT_EQ(render.QualityLevel(), 1 - c.quality);
    // Flips between heard and muted, so both 1 and 2 go back to 0.
    g.audioMute = c.audioMute == 0 ? 1 : 0;
    g.CheckAudio();
    EXPECT_EQ(audio.ListenerVolume(), 1.0f - c.volume);
  }
}

TEST(GameDataStart, PlaytimeCountsScaledGameTime) {
  Engine engine;
  GameData& g = MakeSmallGameData(engine);
  // Sixty frames of 1/60 s add up to one second; the tolerance absorbs the rounding of the sum.
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(g.playtimeTime, 1.0f, 1e-3);
  // With a time scale of 0 the next sixty frames still run, but add nothing to the counter.
  engine.time().SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(g.playtimeTime, 1.0f, 1e-3) << "paused time does not count";
}

TEST(GameDataStart, ACatalogueArrayShorterThanItsCatalogueIsALoadErrorNamingIt) {
  RegisterStateComponents();
  Engine engine;
  DataLoader loader(engine.world(), RB_TEST_DATA_DIR "/data");
  std::string error;
  ASSERT_TRUE(loader.Install(error)) << error;
  PreferencesStore store = PreferencesStore::OpenInMemory();
  engine.SetService(&store);
  LogRecorder log;
  // The load succeeds although the catalogue has faults: they are logged as errors and do not stop
  // the scene.
  ASSERT_TRUE(engine.world().LoadSceneNow("ShortCatalogue", error)) << error;
  EXPECT_EQ(LogRecorder::Count(log.errors, "scenes/ShortCatalogue.json: GameData: skinUnlock has 2 entries, fewer "
                                           "than the 3 of the skin catalogue"),
            1);
  EXPECT_EQ(LogRecorder::Count(log.errors, "weaponUnlockStage[0] names stage 7"), 1);
  // The message about stage 7 already contains "weapon", so a count of 1 leaves no room for a
  // second complaint.
  EXPECT_EQ(LogRecorder::Count(log.errors, "weapon"), 1) << "nothing else is wrong with the weapons";

  // The game runs on over the padded arrays: nothing reads past them.
  GameData* g = engine.world().FindWithTag(GameData::kTag)->GetComponent<GameData>();
  ASSERT_NE(g, nullptr);
  // The array had two entries for three skins and was padded to the catalogue's size.
  EXPECT_EQ(g->skinUnlock.size(), 3u);
  g->playerLvl = 20;
  g->UpdateData();
  g->UpdateRank();
  g->UpdateQuests();
  g->UpdateListings();
  g->SaveGame();
  EXPECT_EQ(g->unlockedSkin, (std::vector<int>{0, 1})) << "skin 2 waits for stage 1";
  EXPECT_TRUE(g->unlockedWeapon.empty()) << "a weapon bound to a stage that does not exist never opens";
  // The padded entry is saved as locked, like any other skin not yet owned.
  EXPECT_EQ(store.GetInt("skinUnlock2"), 0);
}

// Counts what the game state asks of the music player on its child 1.
class FakeMusic : public Component, public MusicControl {
 public:
  static constexpr const char* kTypeName = "FakeMusic";
  static void Reflect(Fields<FakeMusic>&) {}
  // Each call appends a word and a space, so one string shows both the order and the number of
  // calls, as in "reset play play ".
  void PlayMusic() override { calls += "play "; }
  void ResetMusic() override { calls += "reset "; }
  void StopMusic() override { calls += "stop "; }
  std::string calls;
};

// Runs LoadLevel against a recording scene loader, so the tests need no scene files and can read
// which stage was asked for.
class LoadLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalRandom().Seed(99);
    engine.world().SetSceneLoader([this](World&, const std::string& name, std::string&) {
      loaded.push_back(name);
      return true;
    });
    World& world = engine.world();
    GameObject& root = world.CreateDetached("GameState", nullptr, world.CurrentScene());
    root.SetTag(GameData::kTag);
    // Created before the music object, so that it takes child index 0 and the music player lands
    // on index 1, where the game state looks for it.
    world.CreateDetached("Catalogue", &root, world.CurrentScene());
    GameObject& musicObject = world.CreateDetached("Music", &root, world.CurrentScene());
    music = &musicObject.AddComponent<FakeMusic>();
    g = &root.AddComponent<GameData>();
    test::FillSmallCatalogue(world, *g);
    // Index 0 is not a stage. Stages 1 to 3 are open, but only 1 and 2 are complete, which
    // separates the stages arenas may use from those quests may use.
    g->stageUnlock = {0, 1, 1, 1};
    g->stageComplete = {0, 5, 5, 0};  // stages 1 and 2 are arenas
    // Activated last, when the children and the catalogue that the start-up relies on are in
    // place.
    world.Activate(root);
  }
  // Loads a level and returns the scene it asked for (empty when none).
  std::string Load(int mode, int stage) {
    g->selectedMode = mode;
    g->selectedStage = stage;
    loaded.clear();
    g->LoadLevel();
    // One frame is run so that a scene change requested by LoadLevel has reached the loader before
    // the result is read.
    engine.RunFrame(1.0f / 60.0f);
    return loaded.empty() ? std::string() : loaded.back();
  }
  Engine engine;
  std::vector<std::string> loaded;
  GameData* g = nullptr;
  FakeMusic* music = nullptr;
};

TEST_F(LoadLevelTest, TheStageComesFromTheSelectionOrARandomOpenStage) {
  EXPECT_EQ(Load(2, 3), "Stage3");
  EXPECT_EQ(g->tempRunningStage, 3);
  EXPECT_EQ(Load(1, 2), "Stage2");
  std::set<std::string> arenas, quests;
  // Forty draws from so few stages make it very unlikely that one is missed, and the fixed seed
  // keeps the outcome the same on each run. Stage 3 is open but not complete, so it turns up for
  // quests and never for arenas.
  for (int i = 0; i < 40; ++i) {
    arenas.insert(Load(2, 0));
    quests.insert(Load(4, 3));
  }
  EXPECT_EQ(arenas, (std::set<std::string>{"Stage1", "Stage2"})) << "stage 0 picks a complete stage";
  EXPECT_EQ(quests, (std::set<std::string>{"Stage1", "Stage2", "Stage3"})) << "a quest ignores selectedStage";
  EXPECT_EQ(g->gameObject().world().FindWithTag(GameData::kTag), &g->gameObject()) << "the state survives";
}

TEST_F(LoadLevelTest, WithNoStageToChooseItWarnsAndStays) {
  // The stages stay open but none is complete, so a random arena choice has no candidates.
  g->stageComplete = {0, 0, 0, 0};
  g->tempRunningStage = 5;
  LogRecorder log;
  EXPECT_EQ(Load(3, 0), "");
  // The fixture has no stage 5, so finding it unchanged shows that the failed choice did not touch
  // the field.
  EXPECT_EQ(g->tempRunningStage, 5);
  EXPECT_EQ(LogRecorder::Count(log.warnings, "LoadLevel: no stage to choose"), 1);
}

TEST_F(LoadLevelTest, MusicRestartsForArenasStopsForTheTutorialAndContinuesInCampaigns) {
  struct Case {
    int mode;
    int resetMusic;
    const char* calls;
  };
  // Modes 2 and 3 reset the music and mode 0 stops it. Modes 1 and 4 depend on resetMusic: 0 lets
  // the music play on, 1 restarts it.
  const Case cases[] = {{2, 0, "reset "}, {3, 1, "reset "}, {0, 0, "stop "},  {1, 0, "play "},
                        {4, 0, "play "},  {1, 1, "reset "}, {4, 1, "reset "}};
  for (const Case& c : cases) {
    // The record grows from case to case, so it is emptied before each one.
    music->calls.clear();
    g->resetMusic = c.resetMusic;
    Load(c.mode, 1);
    EXPECT_EQ(music->calls, c.calls) << "mode " << c.mode << " resetMusic " << c.resetMusic;
    // Only these two modes are held to leaving the flag at 0; the others are not checked.
    if (c.mode == 1 || c.mode == 4) {
      EXPECT_EQ(g->resetMusic, 0);
    }
  }
  // After a level-up the next campaign match restarts the music once, then it continues.
  music->calls.clear();
  g->resetMusic = 1;
  Load(1, 1);
  Load(1, 1);
  Load(1, 1);
  // The first match uses up the flag and clears it, so the two that follow only play.
  EXPECT_EQ(music->calls, "reset play play ");
}

TEST_F(LoadLevelTest, WithoutAMusicPlayerTheLevelStillLoads) {
  music->Destroy();
  // Gives the destruction a frame to take effect before the level is loaded.
  engine.RunFrame(1.0f / 60.0f);
  g->resetMusic = 1;
  EXPECT_EQ(Load(1, 2), "Stage2");
  // The restart request is used up even when there is no player to carry it out, so it does not
  // linger until a later match.
  EXPECT_EQ(g->resetMusic, 0);
}

}  // namespace
}  // namespace rb
