// The display's own behaviour on the real template: the move stick's type from the setting, the
// tutorial's panels and hint, the counter icons per mode, the second stick's feedback.
#include <gtest/gtest.h>

#include <string>

#include "HudWorld.h"
#include "match/MainScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

namespace rb::hud_test {
namespace {

struct StickCase {
  int joystickSetting;
  StickType expected;
};

class StickTypeFromSetting : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTypeFromSetting, MoveStickTakesTheSettingsType) {
  HudWorld w;
  GameCanvas& c = w.Display();
  w.data->selectedMode = 1;
  w.data->joystickSetting = GetParam().joystickSetting;
  // The template's own type must not decide: start from a type no case expects by accident.
  c.vj->joystickType = GetParam().expected == StickType::Fixed ? StickType::Floating : StickType::Fixed;
  w.Frames(1);
  EXPECT_EQ(c.vj->joystickType, GetParam().expected);
  // Only the move stick follows the setting.
  EXPECT_EQ(c.vj3->joystickType, StickType::Fixed);
}

INSTANTIATE_TEST_SUITE_P(Settings, StickTypeFromSetting,
                         ::testing::Values(StickCase{0, StickType::Dynamic}, StickCase{1, StickType::Fixed},
                                           StickCase{2, StickType::Floating}, StickCase{-1, StickType::Floating},
                                           StickCase{7, StickType::Floating}),
                         [](const ::testing::TestParamInfo<StickCase>& p) {
                           const int s = p.param.joystickSetting;
                           return "Setting" + (s < 0 ? "Minus" + std::to_string(-s) : std::to_string(s));
                         });

std::string HintOf(const GameCanvas& c) { return c.tutorialTxt ? c.tutorialTxt->text : "<no label>"; }

struct TutorialCase {
  const char* name;
  int startupCount;
  const char* laterHint;
  bool battleNowShown;
  bool exitUsable;
};

class Tutorial : public ::testing::TestWithParam<TutorialCase> {};

// The counters and the mode panel never show in the tutorial; the hint changes 30 s of game
// time after the first frame, and a stopped clock (time scale 0) holds it back.
TEST_P(Tutorial, HidesTheCountersAndMovesTheHintOnAfterThirtyGameSeconds) {
  const TutorialCase& tc = GetParam();
  HudWorld w;
  GameCanvas& c = w.Display();
  w.data->selectedMode = 0;
  w.data->startupCount = tc.startupCount;
  w.Frames(1);
  EXPECT_FALSE(c.winsPanel->ActiveSelf());
  EXPECT_FALSE(c.killsPanel->ActiveSelf());
  EXPECT_FALSE(c.infoPanel->ActiveSelf());
  EXPECT_TRUE(c.tutorialPanel->ActiveInHierarchy());
  EXPECT_EQ(HintOf(c), GameCanvas::kPracticeHint);
  EXPECT_EQ(c.exitBtn->interactable, tc.exitUsable);
  EXPECT_FALSE(c.battleNowBtn->gameObject().ActiveSelf());

  // Ten real seconds with the clock stopped count for nothing.
  w.engine.time().SetTimeScale(0.0f);
  w.Frames(600);
  w.engine.time().SetTimeScale(1.0f);
  EXPECT_EQ(HintOf(c), GameCanvas::kPracticeHint);

  w.GameSeconds(30.0 - 2 * HudWorld::kFrame);
  EXPECT_EQ(HintOf(c), GameCanvas::kPracticeHint) << "changed before 30 s";
  EXPECT_FALSE(c.battleNowBtn->gameObject().ActiveSelf());
  w.Frames(4);
  EXPECT_EQ(HintOf(c), tc.laterHint);
  EXPECT_EQ(c.battleNowBtn->gameObject().ActiveInHierarchy(), tc.battleNowShown);
  EXPECT_FALSE(c.winsPanel->ActiveInHierarchy());
  EXPECT_FALSE(c.killsPanel->ActiveInHierarchy());
  EXPECT_FALSE(c.infoPanel->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Launches, Tutorial,
    ::testing::Values(TutorialCase{"FirstLaunch", 0, GameCanvas::kBattleNowHint, true, false},
                      TutorialCase{"LaterLaunch", 3, GameCanvas::kExitHint, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tutorial, OtherModesKeepTheCountersAndRunNoHint) {
  for (int mode : {1, 2, 3, 4}) {
    HudWorld w;
    GameCanvas& c = w.Display();
    w.data->selectedMode = mode;
    w.data->startupCount = 0;
    c.tutorialTxt->text = "unchanged";
    w.Frames(1);
    w.GameSeconds(31.0);
    EXPECT_TRUE(c.winsPanel->ActiveInHierarchy()) << "mode " << mode;
    EXPECT_TRUE(c.killsPanel->ActiveInHierarchy()) << "mode " << mode;
    EXPECT_TRUE(c.infoPanel->ActiveInHierarchy()) << "mode " << mode;
    EXPECT_FALSE(c.tutorialPanel->ActiveInHierarchy()) << "mode " << mode;
    EXPECT_EQ(c.tutorialTxt->text, "unchanged") << "mode " << mode;
    EXPECT_TRUE(c.exitBtn->interactable) << "mode " << mode;
  }
}

// Team battle paints both counter icons with the team sprite in their labels' colours; daily
// quests change only the first; other modes keep the template's icons.
TEST(CounterIcons, FollowTheMode) {
  const Color winColour(0.1f, 0.4f, 1.0f, 1.0f);
  const Color killColour(1.0f, 0.2f, 0.1f, 1.0f);
  for (int mode : {0, 1, 2, 3, 4}) {
    HudWorld w;
    GameCanvas& c = w.Display();
    w.data->selectedMode = mode;
    c.winCountTxt->color = winColour;
    c.killCountTxt->color = killColour;
    const std::string winBefore = c.winCountImage->sprite.path;
    const std::string killBefore = c.killCountImage->sprite.path;
    const Color winIconBefore = c.winCountImage->color;
    const Color killIconBefore = c.killCountImage->color;
    const std::string teamSprite = c.mode3TeamImage.path;
    const std::string questSprite = c.mode4Sprite.path;
    ASSERT_FALSE(teamSprite.empty());
    ASSERT_FALSE(questSprite.empty());
    ASSERT_NE(winBefore, teamSprite);
    ASSERT_NE(winBefore, questSprite);
    ASSERT_NE(killBefore, teamSprite);
    w.Frames(1);
    const bool team = mode == 3;
    const bool quest = mode == 4;
    EXPECT_EQ(c.winCountImage->sprite.path, team ? teamSprite : quest ? questSprite : winBefore) << "mode " << mode;
    EXPECT_EQ(c.winCountImage->color, team || quest ? winColour : winIconBefore) << "mode " << mode;
    EXPECT_EQ(c.killCountImage->sprite.path, team ? teamSprite : killBefore) << "mode " << mode;
    EXPECT_EQ(c.killCountImage->color, team ? killColour : killIconBefore) << "mode " << mode;
  }
}

TEST(Clock, ShowsOnlyInTimedModes) {
  for (int mode : {0, 1, 2, 3, 4}) {
    HudWorld w;
    GameCanvas& c = w.Display();
    w.data->selectedMode = mode;
    c.timerTxt->SetText(mode == 2 || mode == 3 ? "2:00" : "Null");
    w.Frames(1);
    EXPECT_EQ(c.timerTxt->gameObject().ActiveInHierarchy(), mode == 2 || mode == 3) << "mode " << mode;
  }
}

// The inventory button is up in every mode; it can be pressed exactly while some item is owned,
// and its first child, the empty mark, shows while none is.
TEST(InventoryButton, PressableExactlyWhileAnItemIsOwned) {
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "an item owned" : "nothing owned");
    HudWorld w;
    GameCanvas& c = w.Display();
    GameObject& director = w.engine.world().CreateObject("Director");
    director.SetTag(MainScript::kTag);
    MainScript& m = director.AddComponent<MainScript>();
    m.gameData = w.data;
    m.gameCanvas = &c;
    w.data->selectedMode = 1;
    w.data->itemAmount = {0, 0, owned ? 2 : 0, 0};
    c.inventoryBtn->gameObject().SetActive(false);
    w.Frames(1);
    EXPECT_TRUE(c.inventoryBtn->gameObject().ActiveSelf());
    EXPECT_EQ(c.inventoryBtn->interactable, owned);
    ASSERT_GE(c.inventoryBtn->gameObject().ChildCount(), 1);
    EXPECT_EQ(c.inventoryBtn->gameObject().Child(0)->Name(), "EmptyMark");
    EXPECT_EQ(c.inventoryBtn->gameObject().Child(0)->ActiveSelf(), !owned);
  }
}

float AlphaOf(const GameCanvas& c) { return c.vj3->gameObject().GetComponent<ImageGraphic>()->color.a * 255.0f; }

// Pushing the second stick hides its background and fades its image to alpha 100; letting go
// brings both back at alpha 200. Between changes the display leaves the image alone.
TEST(SecondStick, FadesWhilePushedAndRecoversAtRest) {
  HudWorld w;
  GameCanvas& c = w.Display();
  w.data->selectedMode = 2;
  w.Frames(2);
  ASSERT_TRUE(c.vj3Bg->ActiveSelf());

  c.vj3->Hold(Vec2(0.6f, 0.0f));
  w.Frames(1);
  EXPECT_FALSE(c.vj3Bg->ActiveSelf());
  EXPECT_NEAR(AlphaOf(c), 100.0f, 0.01f);
  EXPECT_EQ(c.vj3->gameObject().GetComponent<ImageGraphic>()->color.r, 1.0f);

  // Still pushed: a colour set meanwhile (by another screen, say) is not rewritten.
  c.vj3->gameObject().GetComponent<ImageGraphic>()->color.a = 0.5f;
  c.vj3->Hold(Vec2(0.0f, -0.9f));
  w.Frames(3);
  EXPECT_NEAR(c.vj3->gameObject().GetComponent<ImageGraphic>()->color.a, 0.5f, 1e-6f);

  c.vj3->Release();
  w.Frames(1);
  EXPECT_TRUE(c.vj3Bg->ActiveSelf());
  EXPECT_NEAR(AlphaOf(c), 200.0f, 0.01f);

  // Resting: nothing more changes.
  c.vj3->gameObject().GetComponent<ImageGraphic>()->color.a = 0.25f;
  w.Frames(3);
  EXPECT_NEAR(c.vj3->gameObject().GetComponent<ImageGraphic>()->color.a, 0.25f, 1e-6f);
  EXPECT_TRUE(c.vj3Bg->ActiveSelf());

  // The move stick has no say in it.
  c.vj->Hold(Vec2(1.0f, 0.0f));
  w.Frames(1);
  EXPECT_TRUE(c.vj3Bg->ActiveSelf());
}

}  // namespace
}  // namespace rb::hud_test
