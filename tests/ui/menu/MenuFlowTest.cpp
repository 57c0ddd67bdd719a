// The way into the game: the loading screen leads to the menu, or on the very first run (after a
// tap) into the tutorial; the plain menu starts each mode as the stage and quest panels do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/menu/QuickPlayMenu.h"
#include "ui/menu/SplashScreen.h"

namespace rb::menu_test {
namespace {

class SplashFlow : public GameFixture {
 protected:
  SplashScreen* Splash() {
    GameObject* o = FindNamed(engine.world(), "SplashCanvas");
    return o ? o->GetComponent<SplashScreen>() : nullptr;
  }
  std::string LoadingText() {
    SplashScreen* s = Splash();
    return s && s->loadingTxt ? s->loadingTxt->text : std::string("<none>");
  }
  // Press and release get a frame each, so the interface sees the pointer go down before it comes
  // up.
  void Click() {
    std::string error;
    ASSERT_TRUE(services.Pointer(PointerAction::Down, 960, 540, error)) << error;
    Frames(1);
    ASSERT_TRUE(services.Pointer(PointerAction::Up, 960, 540, error)) << error;
    Frames(1);
  }
  const std::string& Scene() { return engine.world().CurrentSceneName(); }
};

TEST_F(SplashFlow, BarFillsInSpurtsAndNeverPassesItsMaximum) {
  ASSERT_TRUE(Load("Splash"));
  SplashScreen* s = Splash();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->loadingSlider);
  const Slider& bar = *s->loadingSlider;
  EXPECT_EQ(bar.maxValue, 100.0f);
  float last = bar.value;
  int stillFrames = 0;
  int risingFrames = 0;
  // The condition also does the measuring: RunUntil() calls it before each frame, so consecutive
  // calls compare the bar one frame apart. A move from 12 to 15 counts as rising, no move counts
  // as still, and 12 to 16 fails. The first call compares the bar with itself and adds one still
  // frame.
  ASSERT_TRUE(RunUntil([&] {
    EXPECT_GE(bar.value, last);
    EXPECT_LE(bar.value - last, 3.0f + 1e-4f) << "at most 3 a frame";
    EXPECT_LE(bar.value, 100.0f);
    (bar.value == last ? stillFrames : risingFrames) += 1;
    last = bar.value;
    return s->BarFull();
  }, 20.0f));
  EXPECT_GT(stillFrames, 5) << "the bar pauses between spurts";
  EXPECT_GT(risingFrames, 5);
  EXPECT_EQ(bar.value, 100.0f);
}

TEST_F(SplashFlow, FirstRunWaitsForATapThenOpensTheTutorial) {
  ASSERT_TRUE(Load("Splash"));
  // Every test has its own in-memory store, so nothing has been saved yet and this counts as a
  // first run.
  ASSERT_EQ(State()->hasPlayed, 0);
  SplashScreen* s = Splash();
  ASSERT_NE(s, nullptr);
  // While loading, the label cycles through the dots.
  Frames(2);
  // rfind with position 0 is a "starts with" test, so the label passes whatever number of dots
  // follows.
  EXPECT_EQ(LoadingText().rfind("LOADING", 0), 0u) << LoadingText();
  ASSERT_TRUE(RunUntil([&] { return s->BarFull(); }, 20.0f));
  ASSERT_TRUE(RunUntil([&] { return LoadingText() == SplashScreen::kTapText; }, 2.5f)) << LoadingText();
  // Nothing happens without a tap.
  Frames(180);
  // 180 frames are three seconds of game time without input.
  EXPECT_EQ(Scene(), "Splash");
  EXPECT_FALSE(s->completed);
  // The tap replaces the scene, so s must not be used after this; the checks below look everything
  // up again.
  Click();
  Frames(2);
  EXPECT_EQ(Scene(), "Stage1");
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->selectedMode, 0) << "the tutorial";
  // The state made by the first scene has to survive the load without the stage adding a second
  // one.
  EXPECT_EQ(CountTagged(engine.world(), GameData::kTag), 1);
}

TEST_F(SplashFlow, ReturningPlayerGoesStraightToTheMenu) {
  // Has to be stored before the scene loads, because the state already holds the value right after
  // loading.
  ASSERT_TRUE(store.SetInt("hasPlayed", 1));
  ASSERT_TRUE(Load("Splash"));
  ASSERT_EQ(State()->hasPlayed, 1);
  SplashScreen* s = Splash();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Scene() == "MainMenu"; }, 20.0f));
  Frames(2);
  EXPECT_NE(LoadingText(), SplashScreen::kTapText);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->startupCount, 1) << "the menu counts its visit";
  EXPECT_EQ(CountTagged(engine.world(), GameData::kTag), 1);
}

class MenuFlow : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(store.SetInt("hasPlayed", 1));
    OpenMenu();
  }
  // Clears the world before loading, so that a table-driven test can start each case without
  // objects left by the one before. The menu pointer is fetched again because the old one died
  // with its scene.
  void OpenMenu() {
    engine.world().DestroyAll();
    ASSERT_TRUE(Load("MainMenu"));
    Frames(2);
    GameObject* o = engine.world().FindWithTag("_MainMenuCanvas");
    ASSERT_NE(o, nullptr);
    menu = o->GetComponent<QuickPlayMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // Presses the button component directly, without the pointer. A failed ASSERT leaves only this
  // helper, not the calling test.
  void Press(const std::string& name) {
    GameObject* o = FindNamed(engine.world(), name);
    ASSERT_NE(o, nullptr) << name;
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    b->Press();
  }
  QuickPlayMenu* menu = nullptr;
};

TEST_F(MenuFlow, ModeButtonsHandOverTheChoiceAndOpenTheStage) {
  struct Case {
    const char* name;
    std::vector<std::string> presses;
    int mode;
    int stage;  // -1: any open stage
    int level;  // 0: not checked
    const char* scene;
  };
  // Presses run in order on a newly opened menu at level 1: two steps up give 3, one step down
  // wraps to 15. The tutorial case picks stage 5 first to show that the tutorial opens Stage1 all
  // the same.
  const Case cases[] = {
      {"tutorial", {"Stage5Btn", "TutorialBtn"}, 0, -1, 0, "Stage1"},
      {"campaign level 3 of stage 4", {"Stage4Btn", "LevelUpBtn", "LevelUpBtn", "CampaignBtn"}, 1, 4, 3, "Stage4"},
      {"campaign wraps below level 1", {"Stage2Btn", "LevelDownBtn", "CampaignBtn"}, 1, 2, 15, "Stage2"},
      {"death match on stage 6", {"Stage6Btn", "DeathMatchBtn"}, 2, 6, 0, "Stage6"},
      {"team battle on stage 8", {"Stage8Btn", "TeamBattleBtn"}, 3, 8, 0, "Stage8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMenu();
    for (const std::string& p : c.presses) Press(p);
    Frames(2);
    EXPECT_EQ(engine.world().CurrentSceneName(), c.scene);
    GameData* g = State();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->selectedMode, c.mode);
    if (c.stage >= 0) {
      EXPECT_EQ(g->selectedStage, c.stage);
    }
    if (c.level > 0) {
      EXPECT_EQ(g->selectedLevel, c.level);
    }
  }
}

TEST_F(MenuFlow, RandomArenaIsForVersusOnly) {
  Press("Stage0Btn");
  EXPECT_EQ(menu->stage, 0);
  ASSERT_TRUE(menu->campaignBtn);
  EXPECT_FALSE(menu->campaignBtn->interactable);
  const std::string before = engine.world().CurrentSceneName();
  // Called directly to get past the disabled button: the method itself must refuse stage 0 too.
  menu->PlayCampaign();
  Frames(2);
  EXPECT_EQ(engine.world().CurrentSceneName(), before);
  Press("Stage3Btn");
  EXPECT_TRUE(menu->campaignBtn->interactable);
}

TEST_F(MenuFlow, DailyQuestStartsTheChosenSlotsQuest) {
  GameData* g = State();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->questIndex.size(), 10u);
  ASSERT_GE(g->questIndex[2], 0) << "today's quests were drawn on the menu's start";
  const int questNo = g->questIndex[2];
  // Two steps move the choice from slot 0 to slot 2. The slot holds a quest number, and that
  // number, not the slot, indexes questTitle.
  Press("QuestUpBtn");
  Press("QuestUpBtn");
  ASSERT_NE(menu->questTxt.Get(), nullptr);
  EXPECT_NE(menu->questTxt->text.find(g->questTitle[static_cast<size_t>(questNo)]), std::string::npos) << menu->questTxt->text;
  Press("QuestBtn");
  Frames(2);
  g = State();
  EXPECT_EQ(g->selectedMode, 4);
  EXPECT_EQ(g->selectedQuestIndex, 2);
  EXPECT_EQ(g->selectedQuestNo, questNo);
  // The slot is marked as soon as the quest starts; no match has been finished here.
  EXPECT_EQ(g->questCompleted[2], 1);
  EXPECT_EQ(store.GetInt("hasPlayed"), 1);
  const std::string scene = engine.world().CurrentSceneName();
  ASSERT_EQ(scene.rfind("Stage", 0), 0u) << scene;
  // Drops the five letters of "Stage", so "Stage6" gives 6, which must be among the unlocked
  // stages.
  const int stage = std::stoi(scene.substr(5));
  EXPECT_NE(std::find(g->unlockedStage.begin(), g->unlockedStage.end(), stage), g->unlockedStage.end()) << scene;
}

TEST_F(MenuFlow, StoreButtonIsHidden) {
  // FindNamed() also walks inactive objects, so a hidden button is still found. The local name
  // hides the fixture's preferences store within this test.
  GameObject* store = FindNamed(engine.world(), "InventoryBtn");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->ActiveSelf());
}

}  // namespace
}  // namespace rb::menu_test
