// The level and currency labels the result screens and menus share: a full level bar becomes the
// next level one frame after it shows past 99, level 100 pins the bar, and the labels follow the
// game state within a frame.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/menu/ProgressLabels.h"

namespace rb::hud_test {
namespace {

struct LevelBar {
  explicit LevelBar(HudWorld& w) {
    GameObject& o = w.engine.world().CreateObject("LvlBar");
    o.AddComponent<RectTransform>();
    slider = &o.AddComponent<Slider>();
    slider->maxValue = 100.0f;
    bar = &o.AddComponent<PlayerLvlProgressSlider>();
    bar->gameData = w.data;
  }
  Slider* slider;
  PlayerLvlProgressSlider* bar;
};

TEST(LevelBar, AFullBarBecomesTheNextLevelAFrameAfterItShows) {
  struct Case {
    int level;
    float progress;
    int levelAfter;
    float progressAfter;
  };
  const Case cases[] = {
      {4, 99.0f, 4, 99.0f},    // exactly 99 is not full
      {4, 99.5f, 5, 0.0f},     // past 99: the next level, the bar empty again
      {99, 100.0f, 100, 100.0f},  // the last level-up; a frame later level 100 pins the bar
      {100, 40.0f, 100, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.progress));
    HudWorld w;
    w.data->playerLvl = c.level;
    w.data->playerLvlProgress = 0.0f;
    LevelBar b(w);
    w.Frames(1);
    w.data->playerLvlProgress = c.progress;
    w.Frames(1);  // the bar now shows the progress
    EXPECT_EQ(w.data->playerLvl, c.level) << "no level-up before the bar shows it";
    w.Frames(1);
    if (c.level == 99) w.Frames(1);
    EXPECT_EQ(w.data->playerLvl, c.levelAfter);
    EXPECT_FLOAT_EQ(w.data->playerLvlProgress, c.progressAfter);
    EXPECT_FLOAT_EQ(b.slider->value, c.progressAfter);
  }
}

TEST(LevelLabels, FollowTheGameStateWithinAFrame) {
  HudWorld w;
  World& world = w.engine.world();
  GameObject& lvl = world.CreateObject("LvlTxt");
  lvl.AddComponent<RectTransform>();
  Text& lvlText = lvl.AddComponent<Text>();
  lvl.AddComponent<PlayerLvlTxt>().gameData = w.data;
  GameObject& gems = world.CreateObject("Gems");
  gems.AddComponent<RectTransform>();
  Text& gemText = gems.AddComponent<Text>();
  GemValue& gemValue = gems.AddComponent<GemValue>();
  gemValue.gameData = w.data;
  gemValue.gemCount = true;
  GameObject& gold = world.CreateObject("Gold");
  gold.AddComponent<RectTransform>();
  Text& goldText = gold.AddComponent<Text>();
  GemValue& goldValue = gold.AddComponent<GemValue>();
  goldValue.gameData = w.data;
  goldValue.goldCount = true;
  w.data->playerLvl = 7;
  w.data->gemCount = 120;
  w.data->goldCount = 3;
  w.Frames(1);
  EXPECT_EQ(lvlText.text, "LVL 7");
  EXPECT_EQ(gemText.text, "120");
  EXPECT_EQ(goldText.text, "3");
  w.data->playerLvl = 8;
  w.data->gemCount = 195;
  w.data->goldCount = 2;
  w.Frames(1);
  EXPECT_EQ(lvlText.text, "LVL 8");
  EXPECT_EQ(gemText.text, "195");
  EXPECT_EQ(goldText.text, "2");
}

}  // namespace
}  // namespace rb::hud_test
