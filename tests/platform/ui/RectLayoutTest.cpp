/*
 * Loads one canvas of anchored elements and checks their world corners at several screen shapes,
 * then checks that a RectTransform and its Transform agree when either one is moved. The canvas
 * stays 1920 units wide and its height H follows the screen's aspect, so expected heights are
 * written in terms of H. Both tests run a frame before they measure anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rb {
namespace {

// A canvas with elements hung from each kind of anchor; `H` stands for the canvas height.
const char* kAnchoredCanvas = R"({ "objects": [
  { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "TopLeft", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "anchoredPosition": [40, -40], "sizeDelta": [200, 100] } ] },
    { "name": "BottomRight", "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "anchoredPosition": [-30, 30], "sizeDelta": [120, 120] } ] },
    { "name": "Inset", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [-100, -100] } ] },
    { "name": "TopBar", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 120] } ], "children": [
      { "name": "Title", "components": [ { "type": "RectTransform", "sizeDelta": [300, 80] } ] },
      { "name": "RightHalf", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
          "sizeDelta": [-20, -20], "anchoredPosition": [-10, 0] } ] } ] },
    { "name": "Middle", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [400, 300] } ] },
    { "name": "Doubled", "scale": [2, 2, 1], "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [50, 40] } ] }
  ] } ] })";

// `b` says which canvas edge a corner follows: 0 the bottom, 1 the top, 0.5 the middle. With H =
// 1080, TopLeft runs from −140 + 1080 = 940 up to 1040.
struct Expected {
  const char* name;
  // Corners as (x, y) where y = a + b·H.
  float minX, minYa, minYb, maxX, maxYa, maxYb;
};

// A negative sizeDelta shrinks the anchored span: Inset loses 100 in all, 50 on each side.
// RightHalf's anchors span 960 to 1920; less 20 it is 940 wide, and centred on 1440 − 10 = 1430 it
// covers 960 to 1900. Doubled scales about its pivot at (100, 100), so 50 × 40 reaches (200, 180).
const Expected kCases[] = {
    {"TopLeft", 40, -140, 1, 240, -40, 1},
    {"BottomRight", 1770, 30, 0, 1890, 150, 0},
    {"Inset", 50, 50, 0, 1870, -50, 1},
    {"TopBar", 0, -120, 1, 1920, 0, 1},
    {"Title", 810, -100, 1, 1110, -20, 1},
    {"RightHalf", 960, -110, 1, 1900, -10, 1},
    {"Middle", 760, -100, 0.5f, 1160, 200, 0.5f},
    {"Doubled", 100, 100, 0, 200, 180, 0},
};

// The parameter is the screen size in pixels.
class AnchoredRects : public ::testing::TestWithParam<glm::ivec2> {};

// The same layout keeps its corners and bars glued to the screen's edges on a 16:9 monitor and
// on a tall 19.5:9 phone: only the canvas height changes.
TEST_P(AnchoredRects, FollowTheCanvasAtEveryScreenShape) {
  test::UiTestWorld w(GetParam());
  ASSERT_TRUE(w.Load(kAnchoredCanvas));
  w.Frames(1);
  // Width alone sets the scale: 2340 × 1080 gives H = 1920 × 1080 / 2340, about 886.
  const float H = 1920.0f * static_cast<float>(GetParam().y) / static_cast<float>(GetParam().x);
  auto& canvas = w.Get<Canvas>("Screen");
  EXPECT_FLOAT_EQ(canvas.Size().x, 1920.0f);
  EXPECT_NEAR(canvas.Size().y, H, 1e-3);
  EXPECT_NEAR(w.Get<RectTransform>("Screen").Rect().Height(), H, 1e-3) << "the canvas's own rectangle is readable";
  for (const Expected& e : kCases) {
    SCOPED_TRACE(e.name);
    const UiRect r = w.Get<RectTransform>(e.name).WorldRect();
    EXPECT_NEAR(r.min.x, e.minX, 1e-3);
    EXPECT_NEAR(r.min.y, e.minYa + e.minYb * H, 1e-3);
    EXPECT_NEAR(r.max.x, e.maxX, 1e-3);
    EXPECT_NEAR(r.max.y, e.maxYa + e.maxYb * H, 1e-3);
  }
}

// 1920 × 1080 and 1280 × 720 have the same aspect and so the same H of 1080, which shows that the
// pixel count alone does not move the layout.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, AnchoredRects,
                         ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(2340, 1080), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// Game code moves scroll contents through the Transform's local position; the rectangle follows,
// and a new anchored position shows in the Transform at once.
TEST(RectTransformSync, TransformMovesAndAnchoredPositionAgree) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(kAnchoredCanvas));
  w.Frames(1);
  RectTransform& title = w.Get<RectTransform>("Title");
  // The local position runs from the parent's pivot to the title's own, so it is not zero even
  // though the anchored position is.
  const Vec3 before = title.transform().LocalPosition();
  EXPECT_NEAR(before.x, 0.0f, 1e-4);
  EXPECT_NEAR(before.y, -60.0f, 1e-4) << "the pivot sits 60 below the bar's pivot at its top edge";
  title.transform().SetLocalPosition(before + Vec3(25, -5, 0));
  // Read without another frame: the rectangle must already show the move, 810 + 25.
  EXPECT_NEAR(title.WorldRect().min.x, 835.0f, 1e-3);
  EXPECT_NEAR(title.anchoredPosition.x, 25.0f, 1e-4);
  EXPECT_NEAR(title.anchoredPosition.y, -5.0f, 1e-4);
  // Replaces the earlier offset rather than adding to it.
  title.SetAnchoredPosition(Vec2(-10, 0));
  EXPECT_NEAR(title.transform().LocalPosition().x, -10.0f, 1e-4);
  w.Frames(1);
  // 810 − 10; the frame must neither bring back the offset of 25 nor apply the new one twice.
  EXPECT_NEAR(title.WorldRect().min.x, 800.0f, 1e-3) << "a frame later nothing has drifted";
}

}  // namespace
}  // namespace rb
