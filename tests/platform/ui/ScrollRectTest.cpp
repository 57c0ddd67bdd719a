#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace rb {
namespace {

// A 400 × 300 view at (100, 100) onto a 1200-unit-tall list, with a button near the list's top
// and a vertical scroll bar that hides when the list fits.
std::string ScrollScene(const std::string& settings) {
  return R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [
      { "name": "View", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 100], "sizeDelta": [400, 300] },
          { "type": "Image" }, { "type": "RectMask" },
          { "type": "ScrollRect", "content": "Screen/View/Content", "horizontal": false,
            "verticalScrollbar": "Screen/Bar", "verticalScrollbarVisibility": "AutoHide" )" + settings + R"( } ],
        "children": [ { "name": "Content", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200] } ],
          "children": [ { "name": "Item", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "anchoredPosition": [0, -20], "sizeDelta": [-40, 100] },
            { "type": "Image" }, { "type": "Button" } ] } ] } ] },
      { "name": "Bar", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [510, 100], "sizeDelta": [20, 300] }, { "type": "Image" },
          { "type": "Scrollbar", "handleRect": "Screen/Bar/Handle" } ],
        "children": [ { "name": "Handle", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] }, { "type": "Image" } ] } ] }
    ] } ] })";
}

// Drags a finger from `from` by `step` a frame for `frames` frames, then lifts it.
void Drag(test::UiTestWorld& w, glm::vec2 from, glm::vec2 step, int frames) {
  w.TouchDown(0, from);
  w.Frames(1);
  glm::vec2 at = from;
  for (int i = 0; i < frames; ++i) {
    at += step;
    w.TouchMove(0, at);
    w.Frames(1);
  }
  w.TouchUp(0, at);
  w.Frames(1);
}

TEST(ScrollView, ScriptedDragMovesTheNormalisedPosition) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene(R"(, "movementType": "Clamped", "inertia": false)")));
  w.Frames(1);
  ScrollRect& scroll = w.Get<ScrollRect>("View");
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4) << "the list starts at its top";
  // Ten steps of 30 up: the drag starts once the finger has moved past the threshold (at the
  // first step), so the content follows the other nine: 270 of the 900 hidden units.
  Drag(w, {300, 200}, {0, 30}, 10);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 270.0f / 900.0f, 1e-4);
  EXPECT_NEAR(scroll.verticalNormalizedPosition, 1.0f - 270.0f / 900.0f, 1e-4) << "the reflected mirror follows";
  w.Frames(30);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.7f, 1e-4) << "without inertia it stays where it was left";
  // Clamped: dragging far past the end stops at the bottom edge.
  Drag(w, {300, 120}, {0, 60}, 20);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
  EXPECT_NEAR(w.Get<RectTransform>("Content").WorldRect().min.y, 100.0f, 1e-3);
}

TEST(ScrollView, FlingGlidesThenSpringsBackFromTheEdge) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene("")));
  w.Frames(1);
  ScrollRect& scroll = w.Get<ScrollRect>("View");
  // A quick flick: 60 units a frame (3600 a second), leaving the view as it goes.
  Drag(w, {300, 110}, {0, 60}, 8);
  const float released = scroll.VerticalNormalizedPosition();
  EXPECT_GT(scroll.Velocity().y, 500.0f) << "the content carries the finger's speed";
  float lowest = released;
  for (int i = 0; i < 240; ++i) {
    w.Frames(1);
    lowest = std::min(lowest, scroll.VerticalNormalizedPosition());
  }
  EXPECT_LT(lowest, 0.0f) << "the glide overshoots the bottom edge";
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-3) << "and springs back to it";
  EXPECT_EQ(scroll.Velocity(), Vec2(0.0f));
}

TEST(ScrollView, PullPastTheTopGivesLessThanTheFingerAndReturns) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene("")));
  w.Frames(1);
  const float top = w.Get<RectTransform>("Content").WorldRect().max.y;
  w.TouchDown(0, {300, 150});
  w.Frames(1);
  w.TouchMove(0, {300, 140});  // past the threshold: the drag starts here
  w.Frames(1);
  w.TouchMove(0, {300, 40});
  w.Frames(1);
  const float pulled = top - w.Get<RectTransform>("Content").WorldRect().max.y;
  EXPECT_GT(pulled, 10.0f);
  EXPECT_LT(pulled, 100.0f) << "elastic: the content gives less than the 100 the finger moved";
  w.TouchUp(0, {300, 40});
  w.Frames(120);
  EXPECT_NEAR(w.Get<ScrollRect>("View").VerticalNormalizedPosition(), 1.0f, 1e-3);
}

TEST(ScrollView, SettingThePositionAndMeasuringTheContent) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene("")));
  w.Frames(1);
  ScrollRect& scroll = w.Get<ScrollRect>("View");
  scroll.SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-4);
  const UiRect content = scroll.ContentBounds();
  EXPECT_NEAR(content.Height(), 1200.0f, 1e-3);
  EXPECT_NEAR(content.min.y, 100.0f - 0.25f * 900.0f, 1e-3);
  EXPECT_NEAR(scroll.ViewBounds().max.y, 400.0f, 1e-3);
  // A scenario writes the mirrored field; the view takes it up after the frame.
  scroll.verticalNormalizedPosition = 0.5f;
  w.Frames(1);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4);
  Scrollbar& bar = w.Get<Scrollbar>("Bar");
  EXPECT_NEAR(bar.size, 300.0f / 1200.0f, 1e-4);
  EXPECT_NEAR(bar.value, 0.5f, 1e-4);
  EXPECT_TRUE(w.Object("Bar").ActiveSelf());
  // A list that fits hides its bar.
  w.Get<RectTransform>("Content").sizeDelta.y = 200.0f;
  w.Frames(2);
  EXPECT_FALSE(w.Object("Bar").ActiveSelf());
}

// A tap on a button inside the list clicks it; a drag that starts on it scrolls instead.
TEST(ScrollView, DraggingFromAButtonScrollsWithoutClicking) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene("")));
  int clicks = 0;
  w.Get<Button>("Item").onClick.Add([&] { ++clicks; });
  w.Frames(1);
  const glm::vec2 item = w.CentreOf("Item");
  w.TouchDown(0, item);
  w.TouchUp(0, item);
  w.Frames(2);
  EXPECT_EQ(clicks, 1);
  Drag(w, item, {0, -20}, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(w.Get<ScrollRect>("View").IsDragging());
}

// Masked content outside the view neither draws nor takes pointers.
TEST(ScrollView, ContentOutsideTheViewTakesNoPointer) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(ScrollScene("")));
  w.Frames(1);
  w.Get<ScrollRect>("View").SetVerticalNormalizedPosition(0.0f);
  w.Frames(1);
  const UiRect item = w.Get<RectTransform>("Item").WorldRect();
  ASSERT_GT(item.min.y, 400.0f) << "scrolled to the bottom, the top item is above the view";
  EXPECT_TRUE(w.ui().Events().RaycastAllCanvas(item.Center()).empty());
}

}  // namespace
}  // namespace rb
