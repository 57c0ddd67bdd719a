/*
 * Drives on-screen sticks with scripted fingers in a small UI world and checks the values they
 * report and where the base and knob are drawn. Scenes are built as JSON text with a left and a
 * right stick, each a touch area holding a base that holds a knob. Input calls only take effect
 * once a frame has run, so each touch or move is followed by a frame before anything is read. One
 * parameterized test covers the kinds of stick; the others cover two fingers at once and holding a
 * value from code.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace rb {
namespace {

// A stick whose touch area is `area` (x, y, w, h) and whose 240-wide base (radius 120) rests
// centred at `base`.
std::string Stick(const std::string& name, glm::vec4 area, glm::vec2 base, const std::string& settings) {
  // The base is placed relative to its parent's lower left corner, hence base minus area further
  // down: the right stick's base at x 1620 in an area starting at 1020 gets 600.
  const auto v = [](float f) { return std::to_string(f); };
  return R"({ "name": ")" + name + R"(", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [)" + v(area.x) + "," + v(area.y) + R"(], "sizeDelta": [)" + v(area.z) + "," + v(area.w) + R"(] },
      { "type": "Image", "color": "#00000000" },
      { "type": "Joystick", "background": "Screen/)" + name + "/" + name + R"(Base", "handle": "Screen/)" + name + "/" + name + "Base/" + name + R"(Knob" )" +
         settings + R"( } ],
    "children": [ { "name": ")" + name + R"(Base", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [)" + v(base.x - area.x) + "," + v(base.y - area.y) + R"(], "sizeDelta": [240, 240] },
        { "type": "Image" } ],
      "children": [ { "name": ")" + name + R"(Knob", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" } ] } ] } ] })";
}

// Settings are spliced in after the joystick's last key, so a non-empty string must begin with a
// comma. The two touch areas span x 0 to 900 and 1020 to 1920 and do not overlap.
std::string Scene(const std::string& leftSettings, const std::string& rightSettings = R"(, "joystickType": "Fixed")") {
  return R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ )" + Stick("Left", {0, 0, 900, 600}, {300, 300}, leftSettings) + "," +
         Stick("Right", {1020, 0, 900, 600}, {1620, 300}, rightSettings) + " ] } ] }";
}

// One finger position and what the stick must show there, in canvas units. Values are the offset
// from the base's centre over the radius of 120: a finger at 360 with the base at 300 gives 60 /
// 120 = 0.5.
struct Step {
  glm::vec2 finger;
  glm::vec2 values;
  glm::vec2 base;  // where the base's centre is drawn
  bool knobStays = false;  // inside the dead zone the knob stays at the centre
};

// Steps run in order within one unbroken press, so a base moved by one step stays moved for the
// next. In the dynamic case the finger at 890 is 290 from the base at 600, 170 past the rim, so
// the base moves to 770; back at 770 the finger then reads 0.
struct StickCase {
  const char* name;
  const char* settings;
  glm::vec2 down;
  std::vector<Step> steps;
  bool baseHiddenAtRest = false;
};

class StickTypes : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTypes, GiveTheirValuesUnderAScriptedDrag) {
  const StickCase& c = GetParam();
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(Scene(c.settings)));
  w.Frames(1);
  Joystick& stick = w.Get<Joystick>("Left");
  EXPECT_EQ(w.Object("LeftBase").ActiveSelf(), !c.baseHiddenAtRest);
  w.TouchDown(0, c.down);
  w.Frames(1);
  EXPECT_TRUE(stick.IsPressed());
  // Whatever its state at rest, the base is shown while the stick is held.
  EXPECT_TRUE(w.Object("LeftBase").ActiveSelf());
  for (const Step& s : c.steps) {
    SCOPED_TRACE("finger at " + std::to_string(s.finger.x) + ", " + std::to_string(s.finger.y));
    w.TouchMove(0, s.finger);
    w.Frames(1);
    EXPECT_NEAR(stick.Horizontal(), s.values.x, 1e-4);
    EXPECT_NEAR(stick.Vertical(), s.values.y, 1e-4);
    EXPECT_NEAR(stick.Direction().x, s.values.x, 1e-4);
    EXPECT_NEAR(stick.horizontal, s.values.x, 1e-4) << "the reflected value follows";
    const UiRect base = w.Get<RectTransform>("LeftBase").WorldRect();
    EXPECT_NEAR(base.Center().x, s.base.x, 1e-3);
    EXPECT_NEAR(base.Center().y, s.base.y, 1e-3);
    const glm::vec2 knob = w.Get<RectTransform>("LeftKnob").WorldRect().Center();
    // Clamping x by itself is enough because the diagonal steps stay inside the circle: the finger
    // at (216, 216) is 84 off on both axes, about 119 from the centre. Snapping and the
    // horizontal-only option change the values but not the knob, which still follows the finger.
    const float follow = s.knobStays ? 0.0f : std::clamp(s.finger.x - s.base.x, -120.0f, 120.0f);
    EXPECT_NEAR(knob.x, s.base.x + follow, 1e-2) << "the knob is under the finger (up to the rim)";
  }
  // Letting go must zero the values and, for sticks whose base appears on touch, hide the base
  // again.
  w.TouchUp(0, c.steps.back().finger);
  w.Frames(1);
  EXPECT_FALSE(stick.IsPressed());
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
  EXPECT_EQ(w.Object("LeftBase").ActiveSelf(), !c.baseHiddenAtRest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickTypes,
    ::testing::Values(
        StickCase{"Fixed", R"(, "joystickType": "Fixed")", {300, 300},
                  {{{360, 300}, {0.5f, 0}, {300, 300}}, {{300, 540}, {0, 1}, {300, 300}}, {{216, 216}, {-0.7f, -0.7f}, {300, 300}}}},
        StickCase{"Floating", R"(, "joystickType": "Floating")", {600, 400},
                  {{{660, 400}, {0.5f, 0}, {600, 400}}, {{890, 400}, {1, 0}, {600, 400}}, {{600, 340}, {0, -0.5f}, {600, 400}}},
                  true},
        // Dragged past the rim, the dynamic base follows the finger and keeps it on the rim.
        StickCase{"Dynamic", R"(, "joystickType": "Dynamic")", {600, 400},
                  {{{660, 400}, {0.5f, 0}, {600, 400}}, {{890, 400}, {1, 0}, {770, 400}}, {{770, 400}, {0, 0}, {770, 400}}},
                  true},
        StickCase{"DeadZone", R"(, "deadZone": 0.2)", {300, 300},
                  {{{320, 300}, {0, 0}, {300, 300}, true}, {{336, 300}, {0.3f, 0}, {300, 300}}}},
        // Snapped, both axes read −1, 0 or 1: ±1 within 67.5° of the axis.
        StickCase{"Snapped", R"(, "snapX": true, "snapY": true)", {300, 300},
                  {{{400, 330}, {1, 0}, {300, 300}}, {{360, 360}, {1, 1}, {300, 300}}, {{290, 200}, {0, -1}, {300, 300}}}},
        StickCase{"HorizontalOnly", R"(, "axisOptions": "Horizontal")", {300, 300},
                  {{{360, 400}, {0.5f, 0}, {300, 300}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two fingers on two sticks at once: each stick follows its own finger and lets go only when
// that finger lifts.
TEST(Sticks, TwoSticksTakeTwoFingersAtOnce) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(Scene(R"(, "joystickType": "Floating")", R"(, "joystickType": "Fixed")")));
  w.Frames(1);
  Joystick& left = w.Get<Joystick>("Left");
  Joystick& right = w.Get<Joystick>("Right");
  // The floating left base centres itself where the finger lands, at (400, 250), so the move to x
  // 460 reads 60 / 120 = 0.5. The fixed right base stays at (1620, 300), and a finger at y 180
  // reads -120 / 120 = -1.
  w.TouchDown(0, {400, 250});
  w.TouchDown(1, {1620, 300});
  w.Frames(1);
  w.TouchMove(0, {460, 250});
  w.TouchMove(1, {1620, 180});
  w.Frames(1);
  EXPECT_NEAR(left.Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(left.Vertical(), 0.0f, 1e-4);
  EXPECT_NEAR(right.Horizontal(), 0.0f, 1e-4);
  EXPECT_NEAR(right.Vertical(), -1.0f, 1e-4);
  // A third finger landing on the held left stick changes nothing.
  w.TouchDown(2, {300, 500});
  w.Frames(1);
  EXPECT_NEAR(left.Horizontal(), 0.5f, 1e-4);
  // The third finger is still down on the left stick here, yet the stick lets go: only the finger
  // that first took it counts.
  w.TouchUp(0, {460, 250});
  w.Frames(1);
  EXPECT_FALSE(left.IsPressed());
  EXPECT_TRUE(right.IsPressed());
  EXPECT_NEAR(right.Vertical(), -1.0f, 1e-4);
  w.TouchMove(1, {1680, 300});
  w.Frames(1);
  EXPECT_NEAR(right.Horizontal(), 0.5f, 1e-4);
}

// The scenario's `stick NAME X Y` holds a stick as a finger at that share of the radius would.
TEST(Sticks, HoldsAtAValueAndReleases) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(Scene(R"(, "joystickType": "Dynamic", "deadZone": 0.1)")));
  w.Frames(1);
  Joystick& stick = w.Get<Joystick>("Left");
  // The length of this value is about 0.56, well outside the dead zone of 0.1. No finger is down,
  // so the frame that follows also checks that an update does not drop the hold.
  stick.Hold({0.5f, -0.25f});
  w.Frames(1);
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(stick.Vertical(), -0.25f, 1e-4);
  EXPECT_EQ(stick.PointerId(), kScriptedPointerId);
  // A second hold replaces the first without a release between them, and the direction is read
  // with no frame run, so it must change at once. 0.05 lies below the dead zone of 0.1 and reads
  // as zero.
  stick.Hold({0.05f, 0.0f});
  EXPECT_EQ(stick.Direction(), Vec2(0.0f)) << "the dead zone applies";
  stick.Release();
  w.Frames(1);
  EXPECT_FALSE(stick.IsPressed());
}

}  // namespace
}  // namespace rb
