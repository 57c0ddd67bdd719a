/*
 * Feeds raw device events into InputState and checks what a frame of the game would read back:
 * held state, edges, axes, text, touches and gamepads. Time moves only through BeginFrame, which
 * ends the life of edges, movement and text while keeping what is held. Events fed after it belong
 * to the new frame, so the place of each BeginFrame call decides what a check means. Buttons run
 * through a table of devices and touches through a frame-by-frame script, while the other tests
 * call InputState directly.
 */
#include "platform/input/InputState.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>
#include <string>

#include <gtest/gtest.h>

namespace rb {
namespace {

// --- Edges: keys, mouse buttons and gamepad buttons share one contract ---

struct ButtonDevice {
  // Printed with each failed check, since the same steps run for several devices.
  std::string name;
  // Sends a press (true) or a release (false) of the device's one button; the three functions
  // below read that button back.
  std::function<void(InputState&, bool)> feed;
  std::function<bool(const InputState&)> held;
  std::function<bool(const InputState&)> down;
  std::function<bool(const InputState&)> up;
};

// Dereferences without a check, so pad 3 must be connected before any gamepad entry is fed or
// read.
const Gamepad& Pad(const InputState& in) { return *in.FindGamepad(3); }

// The same button contract put behind one interface for three sources, so that a rule written once
// in a test is checked on each of them.
std::vector<ButtonDevice> Devices() {
  return {
      {"key", [](InputState& in, bool d) { in.OnKey(Key::Space, d); },
       [](const InputState& in) { return in.GetKey(Key::Space); },
       [](const InputState& in) { return in.GetKeyDown(Key::Space); },
       [](const InputState& in) { return in.GetKeyUp(Key::Space); }},
      {"mouse", [](InputState& in, bool d) { in.OnMouseButton(MouseButton::Right, d); },
       [](const InputState& in) { return in.GetMouseButton(MouseButton::Right); },
       [](const InputState& in) { return in.GetMouseButtonDown(MouseButton::Right); },
       [](const InputState& in) { return in.GetMouseButtonUp(MouseButton::Right); }},
      {"gamepad", [](InputState& in, bool d) { in.OnGamepadButton(3, GamepadButton::South, d); },
       [](const InputState& in) { return Pad(in).GetButton(GamepadButton::South); },
       [](const InputState& in) { return Pad(in).GetButtonDown(GamepadButton::South); },
       [](const InputState& in) { return Pad(in).GetButtonUp(GamepadButton::South); }},
  };
}

struct Expect {
  bool held, down, up;
};

// Uses EXPECT rather than ASSERT, so one wrong moment reports all three states and the later steps
// still run.
void Check(const ButtonDevice& dev, const InputState& in, Expect e, const char* when) {
  EXPECT_EQ(dev.held(in), e.held) << dev.name << " held, " << when;
  EXPECT_EQ(dev.down(in), e.down) << dev.name << " down, " << when;
  EXPECT_EQ(dev.up(in), e.up) << dev.name << " up, " << when;
}

// An edge comes from a change of state, not from an event: a repeated press while held gives no
// new down edge, and a second release changes nothing.
TEST(InputEdges, PressAndReleaseEdgesLastExactlyOneFrame) {
  for (const ButtonDevice& dev : Devices()) {
    InputState in;
    // Needed for the gamepad entry only, and harmless to the others.
    in.OnGamepadConnected(3, "pad");
    in.BeginFrame();
    dev.feed(in, true);
    Check(dev, in, {true, true, false}, "frame of the press");
    in.BeginFrame();
    Check(dev, in, {true, false, false}, "next frame");
    dev.feed(in, true);  // auto-repeat
    Check(dev, in, {true, false, false}, "repeated press");
    in.BeginFrame();
    dev.feed(in, false);
    Check(dev, in, {false, false, true}, "frame of the release");
    dev.feed(in, false);
    in.BeginFrame();
    Check(dev, in, {false, false, false}, "after the release");
  }
}

// Both edges must survive although the button is already up when the frame is read; a tap shorter
// than a frame would otherwise be lost to code that polls.
TEST(InputEdges, PressAndReleaseWithinOneFrameShowsBothEdges) {
  for (const ButtonDevice& dev : Devices()) {
    InputState in;
    in.OnGamepadConnected(3, "pad");
    in.BeginFrame();
    dev.feed(in, true);
    dev.feed(in, false);
    Check(dev, in, {false, true, true}, "tap frame");
    in.BeginFrame();
    Check(dev, in, {false, false, false}, "next frame");
  }
}

TEST(InputEdges, ReleaseAllLetsGoWithUpEdges) {
  InputState in;
  in.OnGamepadConnected(0, "pad");
  in.OnKey(Key::W, true);
  in.OnMouseButton(MouseButton::Left, true);
  in.OnGamepadButton(0, GamepadButton::Start, true);
  in.OnTouch(9, TouchAction::Down, {5, 5});
  // Ends the frame of the presses, so the up edges below can come only from ReleaseAll.
  in.BeginFrame();
  in.ReleaseAll();
  EXPECT_FALSE(in.GetKey(Key::W));
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
  EXPECT_TRUE(in.FindGamepad(0)->GetButtonUp(GamepadButton::Start));
  // A cancelled touch stays listed for the rest of the frame so that the game can see the Canceled
  // phase; the next BeginFrame drops it.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.AnyKey());
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

// The middle button alone is enough for AnyKey, and it stays true across frames while AnyKeyDown
// lasts one.
TEST(InputKeys, AnyKeyCoversKeysAndMouseButtons) {
  InputState in;
  EXPECT_FALSE(in.AnyKey());
  in.OnMouseButton(MouseButton::Middle, true);
  EXPECT_TRUE(in.AnyKey());
  EXPECT_TRUE(in.AnyKeyDown());
  in.BeginFrame();
  EXPECT_TRUE(in.AnyKey());
  EXPECT_FALSE(in.AnyKeyDown());
  // Fed after BeginFrame has cleared the edges, so AnyKeyDown would turn true if either value were
  // taken as a real press.
  in.OnKey(Key::Unknown, true);  // ignored, never held
  in.OnKey(Key::Count, true);
  EXPECT_FALSE(in.GetKey(Key::Unknown));
  EXPECT_FALSE(in.AnyKeyDown());
}

// Pieces are joined as UTF-8 bytes, so a character of several bytes such as this one comes through
// whole.
TEST(InputKeys, TextOfTheFrameIsKeptInOrderThenCleared) {
  InputState in;
  in.OnText("h");
  in.OnText("\xC3\xA9");  // é
  in.OnText("!");
  EXPECT_EQ(in.TextInput(), "h\xC3\xA9!");
  in.BeginFrame();
  EXPECT_TRUE(in.TextInput().empty());
}

TEST(InputKeys, NamesRoundTripAndUnknownNamesAreRefused) {
  // Value 0 is left out of the round trip, and "Unknown" is among the names refused below.
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    const auto back = KeyFromName(KeyName(key));
    ASSERT_TRUE(back.has_value()) << KeyName(key);
    EXPECT_EQ(*back, key);
  }
  // Letter case does not matter, but the rest of the name must match exactly: "Space " with its
  // trailing blank is refused.
  EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
  EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
  for (const char* bad : {"", "Unknown", "Count", "Shift", "F13", "Space "}) {
    EXPECT_FALSE(KeyFromName(bad).has_value()) << bad;
  }
  // A value past the last key gets a name rather than reading outside the table of keys.
  EXPECT_EQ(KeyName(static_cast<Key>(200)), "Unknown");
}

// --- Mouse axes ---

TEST(InputMouse, AxesAreMovementSinceLastFrameTimesATenth) {
  InputState in;
  // Measured from the origin, this first position would read as a jump of 40 on the x axis.
  in.OnMouseMove({400, 300});  // first position: no movement yet
  EXPECT_FLOAT_EQ(in.MouseAxisX(), 0.0f);
  in.BeginFrame();
  in.OnMouseMove({410, 290});
  in.OnMouseMove({430, 280});  // movements of one frame add up
  // Two moves take x from 400 to 430 and y from 300 to 280, so the axes read 30 * 0.1 = 3 and -20
  // * 0.1 = -2.
  EXPECT_FLOAT_EQ(in.MouseAxisX(), 3.0f);
  EXPECT_FLOAT_EQ(in.MouseAxisY(), -2.0f);
  EXPECT_FLOAT_EQ(*in.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(*in.GetAxis("Mouse Y"), -2.0f);
  EXPECT_EQ(in.MousePosition(), glm::vec2(430, 280));
  in.BeginFrame();
  EXPECT_FLOAT_EQ(*in.GetAxis("Mouse X"), 0.0f);
  // The position outlives the frame; only the movement returns to zero.
  EXPECT_EQ(in.MousePosition(), glm::vec2(430, 280));
}

TEST(InputMouse, ReportedMovementCountsEvenWhenThePointerStandsStill) {
  InputState in;
  in.OnMouseMove({100, 100});
  in.BeginFrame();
  // Movement given with the event is used in place of the difference between positions, which is
  // zero here: 25 * 0.1 = 2.5.
  in.OnMouseMove({100, 100}, {25, -5});  // a captured cursor
  EXPECT_FLOAT_EQ(in.MouseAxisX(), 2.5f);
  EXPECT_FLOAT_EQ(in.MouseAxisY(), -0.5f);
  // A position that is not finite drops the whole event, including its usable movement, which
  // would have made the axis 2.6.
  in.OnMouseMove({NAN, 0}, {1, 1});
  EXPECT_FLOAT_EQ(in.MouseAxisX(), 2.5f);
}

// A click on the developer overlay's window is withheld from the game for as long as it is held;
// the buttons read normally again once released from the overlay.
TEST(InputMouse, WithheldButtonsReadAsUpAndComeBackWhenReleased) {
  InputState in;
  in.OnMouseButton(MouseButton::Left, true);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
  // Withholding hides the button from the readers at once, the down edge of this frame included,
  // but events are still recorded underneath.
  in.SetMouseButtonsWithheld(true);
  EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Left));
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Left)) << "held, but the overlay has it";
  // The release arrives while withheld, so its up edge is hidden here and appears when withholding
  // ends within the same frame.
  in.OnMouseButton(MouseButton::Left, false);
  EXPECT_FALSE(in.GetMouseButtonUp(MouseButton::Left));
  in.SetMouseButtonsWithheld(false);
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left)) << "the overlay reads the real edges";
  in.BeginFrame();
  in.OnMouseButton(MouseButton::Right, true);
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
}

TEST(InputMouse, WheelAxisAndUnknownAxisNames) {
  InputState in;
  in.OnMouseWheel({0, 2});
  in.OnMouseWheel({0, 1});
  // Wheel steps within a frame add up, 2 + 1 = 3, and the axis is a tenth of that.
  EXPECT_FLOAT_EQ(*in.GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_EQ(in.MouseWheel(), glm::vec2(0, 3));
  // An unknown axis gives no value rather than 0, so it can be told from an axis at rest. Unlike
  // key names, axis names are case-sensitive.
  EXPECT_FALSE(in.GetAxis("Horizontal").has_value());
  EXPECT_FALSE(in.GetAxis("mouse x").has_value());
  in.BeginFrame();
  EXPECT_FLOAT_EQ(*in.GetAxis("Mouse ScrollWheel"), 0.0f);
}

// --- Touches ---

struct TouchStep {
  // The frame's raw events in order: the device's own finger id, the action and the position.
  std::vector<std::tuple<int64_t, TouchAction, glm::vec2>> events;
  // Expected list after the frame's events: id, phase, position, delta.
  std::vector<Touch> expected;
};

// Plays each step as one frame, with BeginFrame first and then the events, and compares the list
// entry by entry, so the order of the expected touches matters too.
void RunTouchScript(const std::vector<TouchStep>& steps) {
  InputState in;
  for (std::size_t f = 0; f < steps.size(); ++f) {
    in.BeginFrame();
    for (const auto& [source, action, pos] : steps[f].events) in.OnTouch(source, action, pos);
    const auto& want = steps[f].expected;
    // Fatal, because the loop below dereferences GetTouch for each expected index.
    ASSERT_EQ(in.TouchCount(), static_cast<int>(want.size())) << "frame " << f;
    for (std::size_t i = 0; i < want.size(); ++i) {
      const Touch got = *in.GetTouch(static_cast<int>(i));
      EXPECT_EQ(got.id, want[i].id) << "frame " << f << " touch " << i;
      EXPECT_EQ(got.phase, want[i].phase) << "frame " << f << " touch " << i;
      EXPECT_EQ(got.position, want[i].position) << "frame " << f << " touch " << i;
      EXPECT_EQ(got.delta, want[i].delta) << "frame " << f << " touch " << i;
    }
  }
}

using P = TouchPhase;
using A = TouchAction;

// Expected entries read id, position, delta, phase. Device finger 7 becomes touch 0, and delta is
// measured from the previous frame: in the fifth step a move to 120 and a lift at 125, coming from
// 110, give 15 and a single Ended entry. That entry is gone one frame later.
TEST(InputTouch, OneFingerDragMovesThroughEveryPhase) {
  RunTouchScript({
      {{{7, A::Down, {100, 100}}}, {{0, {100, 100}, {0, 0}, P::Began}}},
      {{{7, A::Move, {110, 95}}}, {{0, {110, 95}, {10, -5}, P::Moved}}},
      {{}, {{0, {110, 95}, {0, 0}, P::Stationary}}},
      {{{7, A::Move, {110, 95}}}, {{0, {110, 95}, {0, 0}, P::Stationary}}},  // no real move
      {{{7, A::Move, {120, 95}}, {7, A::Up, {125, 95}}}, {{0, {125, 95}, {15, 0}, P::Ended}}},
      {{}, {}},
  });
}

// A touch shows one phase per frame, so the lift is held back: the first frame reports Began,
// already at the lifted position, and the next reports Ended with no movement.
TEST(InputTouch, TapWithinOneFrameIsSeenAsBeganThenEnded) {
  RunTouchScript({
      {{{1, A::Down, {50, 60}}, {1, A::Up, {52, 60}}}, {{0, {52, 60}, {2, 0}, P::Began}}},
      {{}, {{0, {52, 60}, {0, 0}, P::Ended}}},
      {{}, {}},
  });
}

// Ids are reused but list order follows arrival. In the third frame the lifted finger has left the
// list, so finger 400 takes the free id 0 and still comes last, after 1 and 2. An id is therefore
// not an index into Touches().
TEST(InputTouch, IdsAreTheLowestFreeAndSurviveOtherFingersLeaving) {
  RunTouchScript({
      {{{100, A::Down, {1, 1}}, {200, A::Down, {2, 2}}},
       {{0, {1, 1}, {0, 0}, P::Began}, {1, {2, 2}, {0, 0}, P::Began}}},
      // the first finger lifts while a third comes down: 0 is still listed, so it gets 2
      {{{100, A::Up, {1, 1}}, {300, A::Down, {3, 3}}},
       {{0, {1, 1}, {0, 0}, P::Ended}, {1, {2, 2}, {0, 0}, P::Stationary}, {2, {3, 3}, {0, 0}, P::Began}}},
      {{{400, A::Down, {4, 4}}},
       {{1, {2, 2}, {0, 0}, P::Stationary}, {2, {3, 3}, {0, 0}, P::Stationary}, {0, {4, 4}, {0, 0}, P::Began}}},
  });
}

// A second Down for a finger already down acts as a move within the same touch: still Began, with
// delta 12 - 10 = 2. After Cancel further moves of that finger are ignored, and a Down at a
// position that is not finite starts no touch.
TEST(InputTouch, CancelAndStrayEventsAreHandled) {
  RunTouchScript({
      {{{5, A::Move, {9, 9}}, {5, A::Up, {9, 9}}}, {}},  // never went down
      {{{5, A::Down, {10, 10}}, {5, A::Down, {12, 10}}}, {{0, {12, 10}, {2, 0}, P::Began}}},
      {{{5, A::Cancel, {12, 10}}, {5, A::Move, {40, 40}}}, {{0, {12, 10}, {0, 0}, P::Canceled}}},
      {{{5, A::Move, {40, 40}}, {6, A::Down, {NAN, 1}}}, {}},
  });
  // An index past the end or below zero gives an empty optional.
  InputState in;
  EXPECT_FALSE(in.GetTouch(0).has_value());
  EXPECT_FALSE(in.GetTouch(-1).has_value());
}

// --- Game controllers ---

TEST(InputGamepad, StickDeadZoneIsRadialAndRescaled) {
  // The dead zone works on the stick's length and not on each axis. A length above 0.2 maps to
  // (length - 0.2) / 0.8, capped at 1, with the direction kept. For (-0.3, 0.4) the length 0.5
  // becomes 0.375, so both axes are scaled by 0.75 to (-0.225, 0.3).
  struct Case {
    glm::vec2 raw;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.15f, 0.0f}, {0.0f, 0.0f}},      // inside
      {{0.12f, 0.12f}, {0.0f, 0.0f}},     // length 0.17: inside even though both axes are not tiny
      {{0.2f, 0.0f}, {0.0f, 0.0f}},       // at the edge
      {{0.6f, 0.0f}, {0.5f, 0.0f}},       // halfway between edge and full
      {{0.0f, -1.0f}, {0.0f, -1.0f}},
      {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // corner of the square: length capped at 1
      {{-0.3f, 0.4f}, {-0.225f, 0.3f}},   // length 0.5 -> 0.375, direction kept
  };
  InputState in;
  in.OnGamepadConnected(0, "pad");
  // The expected values in the table hold for an edge of 0.2 only, so another default stops the
  // test here.
  ASSERT_FLOAT_EQ(in.GamepadDeadZone(), 0.2f);
  for (const Case& c : cases) {
    // Both axes are sent in each case, since a stick keeps its last values and the previous case
    // would otherwise leak in.
    in.OnGamepadAxis(0, GamepadAxis::LeftX, c.raw.x);
    in.OnGamepadAxis(0, GamepadAxis::LeftY, c.raw.y);
    const glm::vec2 got = in.GamepadLeftStick(0);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
  in.SetGamepadDeadZone(0.0f);
  in.OnGamepadAxis(0, GamepadAxis::RightX, 0.05f);
  EXPECT_FLOAT_EQ(in.GamepadRightStick(0).x, 0.05f);
  // A dead zone that is not a number must not get in, as it would spoil each stick reading after
  // it; the 0 set above still holds.
  in.SetGamepadDeadZone(NAN);
  EXPECT_FLOAT_EQ(in.GamepadDeadZone(), 0.0f);
}

TEST(InputGamepad, AxesAreClampedAndTriggersStayInZeroToOne) {
  InputState in;
  in.OnGamepadConnected(1, "pad");
  in.OnGamepadAxis(1, GamepadAxis::LeftTrigger, 0.4f);
  in.OnGamepadAxis(1, GamepadAxis::RightTrigger, -0.5f);
  in.OnGamepadAxis(1, GamepadAxis::RightX, 3.0f);
  // Infinity reads as a centred axis, not as the 1 that clamping alone would give.
  in.OnGamepadAxis(1, GamepadAxis::RightY, INFINITY);
  const Gamepad& pad = *in.FindGamepad(1);
  EXPECT_FLOAT_EQ(pad.LeftTrigger(), 0.4f);
  EXPECT_FLOAT_EQ(pad.RightTrigger(), 0.0f);
  EXPECT_FLOAT_EQ(pad.Axis(GamepadAxis::RightX), 1.0f);
  EXPECT_FLOAT_EQ(pad.Axis(GamepadAxis::RightY), 0.0f);
}

TEST(InputGamepad, HotPlugKeepsAConnectedListAndForgetsUnpluggedPads) {
  InputState in;
  in.OnGamepadConnected(0, "first");
  in.OnGamepadConnected(1, "second");
  ASSERT_EQ(in.Gamepads().size(), 2u);
  EXPECT_EQ(in.Gamepads()[1].Name(), "second");
  // The connected and disconnected lists hold pad ids for one frame, as the button edges do.
  EXPECT_EQ(std::vector<int>(in.GamepadsConnectedThisFrame().begin(), in.GamepadsConnectedThisFrame().end()),
            (std::vector<int>{0, 1}));
  // Leaves a held button and a pushed stick on pad 0, so that the reconnection at the end has
  // something it could wrongly carry over.
  in.OnGamepadButton(0, GamepadButton::North, true);
  in.OnGamepadAxis(0, GamepadAxis::LeftX, 1.0f);
  in.BeginFrame();
  EXPECT_TRUE(in.GamepadsConnectedThisFrame().empty());
  in.OnGamepadDisconnected(0);
  // Unplugging an id that was never connected changes nothing: it does not appear in the
  // disconnected list below.
  in.OnGamepadDisconnected(7);  // never connected
  ASSERT_EQ(in.Gamepads().size(), 1u);
  EXPECT_EQ(in.FindGamepad(0), nullptr);
  // Asking for the stick of a missing pad gives the centre, so callers of this reader need no null
  // check, unlike those of FindGamepad.
  EXPECT_EQ(in.GamepadLeftStick(0), glm::vec2(0.0f));
  EXPECT_EQ(std::vector<int>(in.GamepadsDisconnectedThisFrame().begin(),
                             in.GamepadsDisconnectedThisFrame().end()),
            (std::vector<int>{0}));
  // An event for an absent pad neither creates the pad nor waits for it: the button is still up
  // once id 0 is connected again.
  in.OnGamepadButton(0, GamepadButton::North, true);  // ignored: gone
  in.OnGamepadConnected(0, "first again");
  EXPECT_FALSE(in.FindGamepad(0)->GetButton(GamepadButton::North));  // nothing carried over
  EXPECT_EQ(in.FindGamepad(0)->Axis(GamepadAxis::LeftX), 0.0f);
}

}  // namespace
}  // namespace rb
