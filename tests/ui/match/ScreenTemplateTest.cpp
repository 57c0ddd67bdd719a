// The result screens of the display template as data: every field reaches an object of the
// template, the respawn count lets taps through to the arena, and the boss markers and paying
// rules hold for the stages the catalogue has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/match/DeathCanvas.h"
#include "ui/match/EndCanvas.h"
#include "ui/match/RankingCanvas.h"
#include "ui/match/RespawnCanvas.h"
#include "ui/match/ScreenRules.h"

namespace rb::hud_test {
namespace {

/// Every reference field of a screen's component is set (lists: every entry).
template <class Screen>
void ExpectEveryReferenceSet(const Ref<GameObject>& screen, const char* name) {
  ASSERT_TRUE(screen) << name;
  const Screen* s = screen->GetComponent<Screen>();
  ASSERT_NE(s, nullptr) << name << " has no " << Screen::kTypeName;
  const Json fields = StructToJson(StructOf<Screen>(), s);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (it.key() == "mainScript") continue;  // found by its tag in a stage
    if (it.value().is_null()) ADD_FAILURE() << name << "." << it.key() << " is not set";
    if (it.value().is_array())
      for (const Json& entry : it.value())
        if (entry.is_null()) ADD_FAILURE() << name << "." << it.key() << " has an empty entry";
  }
}

TEST(ScreenTemplate, EveryScreenFieldResolves) {
  std::vector<std::string> problems;
  const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) problems.emplace_back(line);
  });
  HudWorld w;
  GameCanvas& c = w.Display();
  RemoveLogSink(sink);
  for (const std::string& line : problems) ADD_FAILURE() << line;
  ExpectEveryReferenceSet<DeathCanvas>(c.deathCanvas, "DeathCanvas");
  ExpectEveryReferenceSet<RespawnCanvas>(c.respawnCanvas, "RespawnCanvas");
  ExpectEveryReferenceSet<EndCanvas>(c.endCanvas, "EndCanvas");
  ExpectEveryReferenceSet<RankingCanvas>(c.rankCanvas, "RankingCanvas");
  const auto* rank = c.rankCanvas->GetComponent<RankingCanvas>();
  EXPECT_EQ(rank->nameTxt.size(), 10u);
  EXPECT_EQ(rank->scoreTxt.size(), 10u);
  // The bonus button's fifth child is its claimed mark, and it starts hidden.
  const auto* end = c.endCanvas->GetComponent<EndCanvas>();
  ASSERT_GE(end->bonusButton->gameObject().ChildCount(), 5);
  EXPECT_FALSE(end->bonusButton->gameObject().Child(4)->ActiveSelf());
  // The next button's first child holds its caption.
  EXPECT_NE(end->nextButton->gameObject().Child(0)->GetComponent<Text>(), nullptr);
}

// While the user waits to come back, a tap on the arena picks another fighter to watch: nothing
// of the respawn screen may catch it.
TEST(ScreenTemplate, RespawnScreenCatchesNoPointer) {
  HudWorld w;
  GameCanvas& c = w.Display();
  int graphics = 0;
  for (const Graphic* g : c.respawnCanvas->GetComponentsInChildren<Graphic>(true)) {
    ++graphics;
    EXPECT_FALSE(g->raycastTarget) << g->gameObject().Name() << " would swallow the spectating tap";
  }
  EXPECT_GT(graphics, 0);
  EXPECT_TRUE(c.respawnCanvas->GetComponentsInChildren<Button>(true).empty());
}

TEST(ScreenRules, PaysThreeGemsAndAPointOfProgressPerTenPoints) {
  struct Case {
    int score;
    int gems;
    float progress;
  };
  for (const Case& c : {Case{250, 75, 25.0f}, Case{320, 96, 32.0f}, Case{9, 0, 0.9f}, Case{0, 0, 0.0f}, Case{-40, 0, 0.0f}}) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(screen_rules::GemsForScore(c.score), c.gems);
    if (c.score >= 0) {
      EXPECT_NEAR(screen_rules::ExpForScore(c.score) * screen_rules::kProgressShare, c.progress, 1e-4);
    }
  }
}

TEST(ScreenRules, StageBarAndBossMarkers) {
  EXPECT_FLOAT_EQ(screen_rules::StageBarBefore(3, 10), 20.0f);
  EXPECT_FLOAT_EQ(screen_rules::StageBarAfter(3, 10), 30.0f);
  EXPECT_FLOAT_EQ(screen_rules::StageBarBefore(1, 0), 0.0f) << "a stage without levels has an empty bar";
  // A 15-level stage has all three bosses; a 10-level one two; a 4-level one none.
  EXPECT_FLOAT_EQ(*screen_rules::BossMarkerAt(0, 15), 650.0f / 15.0f * 4.0f);
  EXPECT_FLOAT_EQ(*screen_rules::BossMarkerAt(2, 15), 650.0f / 15.0f * 14.0f);
  EXPECT_TRUE(screen_rules::BossMarkerAt(1, 10).has_value());
  EXPECT_FALSE(screen_rules::BossMarkerAt(2, 10).has_value());
  EXPECT_FALSE(screen_rules::BossMarkerAt(0, 4).has_value());
  // A marker counts as reached within 5 points of the bar.
  const float fifth = *screen_rules::BossMarkerAt(0, 15);  // 26.7 % of the bar
  EXPECT_TRUE(screen_rules::MarkerReached(fifth, 22.0f));
  EXPECT_FALSE(screen_rules::MarkerReached(fifth, 21.0f));
  // The bar eases onto its mark and never passes it.
  float v = 20.0f;
  int frames = 0;
  while (v < 30.0f && frames < 1000) {
    v = screen_rules::StageBarStep(v, 30.0f, 1.0f / 60.0f);
    ++frames;
  }
  EXPECT_FLOAT_EQ(v, 30.0f);
  EXPECT_GT(frames, 19);
  EXPECT_LT(frames, 40);
}

TEST(ScreenRules, CountingLabelReachesItsTargetInAboutFortyFrames) {
  for (const int target : {1, 75, 9000}) {
    int shown = 0;
    int frames = 0;
    while (shown != target && frames < 100) {
      const int next = screen_rules::CountUpStep(shown, target);
      EXPECT_GT(next, shown);
      shown = next;
      ++frames;
    }
    EXPECT_EQ(shown, target);
    EXPECT_LE(frames, 40) << target;
  }
}

}  // namespace
}  // namespace rb::hud_test
