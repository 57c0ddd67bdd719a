// The way into the game: the loading screen leads to the menu, or on the very first run (after a
// tap) into the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/menu/SplashScreen.h"

namespace rb::menu_test {
namespace {

// Fixture for the loading screen. It seeds no returning player, so a test is a first run unless it
// sets hasPlayed in the store before Load.
class SplashFlow : public GameFixture {
 protected:
  // Null when the current scene has no SplashCanvas, so a test keeps the pointer only while the
  // splash is up.
  SplashScreen* Splash() {
    GameObject* o = FindNamed(engine.world(), "SplashCanvas");
    return o ? o->GetComponent<SplashScreen>() : nullptr;
  }
  std::string LoadingText() {
    SplashScreen* s = Splash();
    // A missing canvas or label gives a marker text, which keeps the comparison with kTapText
    // valid after the scene has changed.
    return s && s->loadingTxt ? s->loadingTxt->text : std::string("<none>");
  }
  void Click() {
    std::string error;
    // Down and up are sent in separate frames at the same point, which makes them one tap.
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
  // The condition does the checks itself as it is polled, comparing the bar with its value at the
  // previous poll, and ends the wait when the bar is full.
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
  ASSERT_EQ(State()->hasPlayed, 0);
  SplashScreen* s = Splash();
  ASSERT_NE(s, nullptr);
  // While loading, the label cycles through the dots.
  Frames(2);
  EXPECT_EQ(LoadingText().rfind("LOADING", 0), 0u) << LoadingText();
  ASSERT_TRUE(RunUntil([&] { return s->BarFull(); }, 20.0f));
  // A full bar does not mean that the label has changed yet, so the tap text gets its own wait.
  ASSERT_TRUE(RunUntil([&] { return LoadingText() == SplashScreen::kTapText; }, 2.5f)) << LoadingText();
  // Nothing happens without a tap.
  Frames(180);
  EXPECT_EQ(Scene(), "Splash");
  EXPECT_FALSE(s->completed);
  Click();
  Frames(2);
  EXPECT_EQ(Scene(), "Stage1");
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->selectedMode, 0) << "the tutorial";
  // One state object must remain after the change of scene: neither lost nor doubled.
  EXPECT_EQ(CountTagged(engine.world(), GameData::kTag), 1);
}

TEST_F(SplashFlow, ReturningPlayerGoesStraightToTheMenu) {
  // Has to be stored before Load, as the next check finds it already in the state.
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

}  // namespace
}  // namespace rb::menu_test
