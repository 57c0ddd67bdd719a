// The label's arithmetic: edge placement (behind the camera too), the arrow, the health bar and
// its marks, the controls an edge icon keeps off, and the side colours.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "fighter/OffscreenIndicatorRules.h"

namespace rb {
namespace {

// Pixels count up from the bottom-left corner: a viewport y of 1.8, above the view, ends near
// 1080, and one of -2 ends near 0.
constexpr Vec2 kScreen{1920.0f, 1080.0f};

TEST(OffscreenIndicatorRules, PlacesTheLabelOverTheFighterOrOnTheNearestEdge) {
  struct Case {
    const char* what;
    Vec3 viewport;
    float buffer;
    bool out;
    bool usable;
    Vec2 screen;
  };
  // Viewport z is the depth, negative behind the camera. In front, the point is scaled to pixels
  // and held inside the margin: 1.4 * 1920 = 2688 becomes 1920 - 40 = 1880. Behind, (0.5, 0.9)
  // mirrors to (0.5, 0.1), and dividing by 0.5 gives (1, 0.2), so y is 0.2 * 1080 = 216. (1, 1.2)
  // mirrors to (0, -0.2), which leaves no positive component to divide by.
  const Case cases[] = {
      {"in view: the head's own pixel", {0.25f, 0.5f, 7.0f}, 40.0f, false, true, {480.0f, 540.0f}},
      {"right of the view: the right edge, same height", {1.4f, 0.5f, 7.0f}, 40.0f, true, true, {1880.0f, 540.0f}},
      {"above and left: the top-left corner", {-0.3f, 1.8f, 7.0f}, 40.0f, true, true, {40.0f, 1040.0f}},
      {"below the view", {0.5f, -2.0f, 3.0f}, 40.0f, true, true, {960.0f, 40.0f}},
      // (0.3, 0.6) behind mirrors to (0.7, 0.4) / 0.7 = (1, 4/7): the right edge at 4/7 of the height.
      {"behind the camera", {0.3f, 0.6f, -2.0f}, 0.0f, true, true, {1920.0f, 1080.0f * 4.0f / 7.0f}},
      {"behind, mirrored low on the right", {0.5f, 0.9f, -1.0f}, 40.0f, true, true, {1880.0f, 216.0f}},
      {"behind with x and y both 1 or more: nowhere", {1.0f, 1.2f, -3.0f}, 40.0f, true, false, {0.0f, 0.0f}},
      {"a margin wider than the screen keeps the middle", {0.1f, 0.1f, 2.0f}, 1500.0f, false, true, {1500.0f, 1500.0f}},
  };
  for (const Case& c : cases) {
    const IndicatorPlacement p = PlaceIndicator(c.viewport, kScreen, c.buffer);
    EXPECT_EQ(p.outOfScreen, c.out) << c.what;
    EXPECT_EQ(p.usable, c.usable) << c.what;
    // An unusable placement promises no position, so only its two flags are compared.
    if (!c.usable) continue;
    EXPECT_NEAR(p.screen.x, c.screen.x, 0.01f) << c.what;
    EXPECT_NEAR(p.screen.y, c.screen.y, 0.01f) << c.what;
    // With a margin above 540, half the height, the lower limit lies over the upper one and no y
    // can keep both, so there only a non-negative y is asked for.
    EXPECT_GE(p.screen.y, c.buffer > 540.0f ? 0.0f : c.buffer) << c.what;
  }
}

TEST(OffscreenIndicatorRules, MaxamizeScalesTheLargestComponentToOne) {
  const Vec3 v = Vector3Maxamize(Vec3(0.7f, 0.4f, 0.0f));
  EXPECT_FLOAT_EQ(v.x, 1.0f);
  EXPECT_FLOAT_EQ(v.y, 4.0f / 7.0f);
  // Depth competes as well: 2 is the largest here, so y becomes 1 / 2. A caller that wants only
  // the picture plane has to pass z as 0.
  const Vec3 z = Vector3Maxamize(Vec3(0.5f, 1.0f, 2.0f));
  EXPECT_FLOAT_EQ(z.z, 1.0f);
  EXPECT_FLOAT_EQ(z.y, 0.5f);
  // No positive component: divided by 0, which the placement reads as "no place".
  EXPECT_TRUE(std::isnan(Vector3Maxamize(Vec3(0.0f, -0.2f, 0.0f)).x));
}

TEST(OffscreenIndicatorRules, TheArrowPointsFromTheIconTowardsTheFighter) {
  struct Case {
    const char* what;
    Vec3 seen;  // the fighter in the camera's axes
    Vec2 pointing;
  };
  const Case cases[] = {
      {"to the right", {5.0f, 0.0f, 3.0f}, {1.0f, 0.0f}},
      {"to the left", {-5.0f, 0.0f, 3.0f}, {-1.0f, 0.0f}},
      {"above", {0.0f, 4.0f, 3.0f}, {0.0f, 1.0f}},
      {"below, behind the camera", {0.0f, -4.0f, -3.0f}, {0.0f, -1.0f}},
      {"up and right", {3.0f, 3.0f, 1.0f}, {0.7071f, 0.7071f}},
  };
  for (const Case& c : cases) {
    // The picture points left at angle 0 and turns counter-clockwise.
    const float a = ArrowAngle(c.seen) * 3.14159265f / 180.0f;
    // Comparing directions rather than angles lets equal turns such as 225 and -135 degrees both
    // pass. The tip is (-1, 0) at 0 degrees and (0, -1) at 90, so a fighter below needs 90 and one
    // up and right needs 225.
    const Vec2 tip(-std::cos(a), -std::sin(a));
    EXPECT_NEAR(tip.x, c.pointing.x, 1e-3f) << c.what;
    EXPECT_NEAR(tip.y, c.pointing.y, 1e-3f) << c.what;
  }
}

TEST(OffscreenIndicatorRules, HealthBarIsWideAtAHundredAndShrinksBelowWithItsMaximum) {
  struct Case {
    int maxHealth;
    Vec2 size;
    std::optional<float> max;
  };
  // The width jumps at 100: from there on it is 150 and no maximum is returned, while both smaller
  // cases are their maximum plus 25, 99 giving 124 and 60 giving 85.
  const Case cases[] = {{200, {150, 12}, std::nullopt}, {100, {150, 12}, std::nullopt}, {99, {124, 12}, 99.0f},
                        {60, {85, 12}, 60.0f}};
  for (const Case& c : cases) {
    const HealthBarShape shape = HealthBarFor(c.maxHealth);
    EXPECT_EQ(shape.size, c.size) << c.maxHealth;
    EXPECT_EQ(shape.maxValue, c.max) << c.maxHealth;
  }
}

TEST(OffscreenIndicatorRules, ExtraHealthShowsOneMarkPerStartedTwentyAboveAHundred) {
  struct Case {
    int health;
    std::optional<std::string> marks;
  };
  // The count is the health above 100 divided by 20, rounded up: 161 gives 61 / 20 = 3.05, so four
  // marks. Up to 100 the text is empty but present; above 200 there is no text at all, which
  // callers must tell apart from the empty one.
  const Case cases[] = {{0, ""},          {100, ""},          {101, "-X-"},         {120, "-X-"},
                        {121, "-X-X-"},   {150, "-X-X-X-"},   {161, "-X-X-X-X-"},   {200, "-X-X-X-X-X-"},
                        {201, std::nullopt}, {999, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ExtraHealthMarks(c.health), c.marks) << c.health;
}

TEST(OffscreenIndicatorRules, EdgeIconsSlideAlongTheirEdgeOffTheControls) {
  // The bottom-right of the display: an attack stick with the look pad above it, a top button.
  const std::vector<UiRect> zones = {{{1560, 60}, {1860, 360}}, {{1752, 560}, {1892, 700}}, {{1800, 960}, {1900, 1060}}};
  struct Case {
    const char* what;
    Vec2 at;
    Vec2 expected;
  };
  // Each zone grows by the 64 clearance, so the stick blocks y from -4 to 424 and x from 1496 to
  // 1924. An icon at (1856, 300) can't go down to -4, which is off the screen, so it goes up to
  // 424. At (1856, 1020) the top edge is 60 away and the side edge 64, so the icon slides along
  // the top, to 1800 - 64 = 1736.
  const Case cases[] = {
      {"clear of everything: stays", {1856, 460}, {1856, 460}},
      {"on the right edge over the stick: up the edge to the gap", {1856, 300}, {1856, 424}},
      {"low on the right edge: up past the stick", {1856, 64}, {1856, 424}},
      {"over the look pad, nearer its top: up above it", {1856, 680}, {1856, 764}},
      {"at the bottom edge under the stick: along the bottom, left of it", {1600, 40}, {1496, 40}},
      {"by the top button on the side edge: down the edge", {1856, 990}, {1856, 896}},
      {"by the top button, nearer the top edge: along the top", {1856, 1020}, {1736, 1020}},
  };
  for (const Case& c : cases) {
    const Vec2 p = KeepClearOf(c.at, zones, 64.0f, kScreen);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
  }
  // A phone's right side is controls from top to bottom: the icon steps in past them.
  const std::vector<UiRect> column = {{{1750, 0}, {1920, 500}}, {{1750, 500}, {1920, 886}}};
  // The two zones together fill the whole height of 886, so no y on the edge is free. The icon
  // leaves the edge instead, to 1750 - 40 = 1710, and its y only has to stay on the screen.
  const Vec2 stepped = KeepClearOf(Vec2(1870, 400), column, 40.0f, Vec2(1920, 886));
  EXPECT_NEAR(stepped.x, 1710.0f, 1e-3f);
  EXPECT_GE(stepped.y, 0.0f);
  EXPECT_LE(stepped.y, 886.0f);
}

TEST(OffscreenIndicatorRules, EdgeIconsPointingTheSameWayStandSideBySide) {
  const std::vector<Vec2> taken = {{1856, 500}, {1856, 566}, {40, 300}};
  struct Case {
    const char* what;
    Vec2 at;
    Vec2 expected;
  };
  // The icon moves in whole steps of 66 from its own place, not from the neighbour's. From 560 it
  // tries 494, only 6 from the icon at 500, then 428, which is free. From 480 it passes 546 and
  // 612 and stops at 678.
  const Case cases[] = {
      {"alone on its edge", {1856, 800}, {1856, 800}},
      {"on two others above the middle: down past both", {1856, 560}, {1856, 428}},
      {"on the right edge below the middle: up past both", {1856, 480}, {1856, 678}},
      {"on the left edge", {40, 310}, {40, 376}},
      {"on the bottom edge, right half: towards the middle", {1500, 40}, {1500, 40}},
  };
  for (const Case& c : cases) {
    const Vec2 p = SpreadFrom(c.at, taken, 66.0f, kScreen);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    for (const Vec2& t : taken) EXPECT_GE(glm::length(t - p), 66.0f - 1e-2f) << c.what;
  }
}

TEST(OffscreenIndicatorRules, SidesReadUserBlueAlliesGreenEnemiesRedDeathMatchBotsEachTheirOwn) {
  EXPECT_EQ(SideColor({false, true, 0, -1}), kUserColor);
  EXPECT_EQ(SideColor({true, true, 0, 1}), kUserColor);
  EXPECT_EQ(SideColor({false, false, 0, 3}), kAllyColor);
  EXPECT_EQ(SideColor({false, false, 1, 3}), kEnemyColor);
  // Death-match bots 2 to 10 and their respawns: ten hues, none near the user's blue or each other.
  std::vector<float> hues;
  for (int n = 2; n <= 10; ++n) {
    const float h = DeathMatchHue(n);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
    // A plain difference is enough here, because 0.6 is at least 0.4 away from both ends of the
    // hue circle.
    EXPECT_GT(std::fabs(h - 0.6f), 0.069f) << "bot " << n << " looks like the user";
    // Hue is a circle, so the shorter way round counts: 0.98 and 0.01 differ by 0.97 directly but
    // by only 0.03 across the wrap, and would fail.
    for (const float other : hues) EXPECT_GT(std::fmin(std::fabs(h - other), 1.0f - std::fabs(h - other)), 0.04f) << n;
    hues.push_back(h);
    EXPECT_EQ(SideColor({true, false, n + 1, n}), HueColor(h));
  }
}

}  // namespace
}  // namespace rb
