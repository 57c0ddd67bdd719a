/*
 * Checks the scripted controls that act on interface elements by name: tapping an element and
 * holding an on-screen stick. Both tests load the same small scene, in which each box stands for
 * one outcome, and run a frame before the first command. A command only sets up input; its effect
 * is read after another frame. Refusals are checked by their full message, since that text is what
 * a scenario's writer gets to see.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiScenario.h"

namespace rb {
namespace {

// Builds the JSON of one 200 by 100 box. With anchors and pivot at zero, `pos` is its lower left
// corner, so a box at (100, 100) has its centre at (200, 150). `keys` is pasted straight after the
// name and must bring its own leading comma; `components` follows a comma and must hold at least
// one entry.
std::string Box(const std::string& name, glm::vec2 pos, const std::string& components, const std::string& keys = "") {
  return R"({ "name": ")" + name + R"(" )" + keys + R"(, "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" + std::to_string(pos.x) + "," + std::to_string(pos.y) +
         R"(], "sizeDelta": [200, 100] }, )" + components + " ] }";
}

// Under and Cover share one rectangle, and Cover comes later among the siblings, so it lies on
// top. Label has an image but no button, which makes it visible yet not tappable.
const std::string kScene = R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
  "children": [ )" + Box("Ok", {100, 100}, R"({ "type": "Image" }, { "type": "Button" })") + "," +
                           Box("Off", {400, 100}, R"({ "type": "Image" }, { "type": "Button", "interactable": false })") + "," +
                           Box("Asleep", {700, 100}, R"({ "type": "Image" }, { "type": "Button" })", R"(, "active": false)") + "," +
                           Box("Under", {1000, 100}, R"({ "type": "Image" }, { "type": "Button" })") + "," +
                           Box("Cover", {1000, 100}, R"({ "type": "Image" })") + "," +
                           Box("Label", {1300, 100}, R"({ "type": "Image" })") + "," +
                           Box("Pad", {100, 400}, R"({ "type": "Image" }, { "type": "Joystick" })") + " ] } ] }";

// The scenario's `tap` clicks like a pointer through the next frame, and says clearly why when
// it cannot.
TEST(ScenarioTap, ClicksOrSaysWhyNot) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(kScene));
  int clicks = 0;
  w.Get<Button>("Ok").onClick.Add([&] { ++clicks; });
  w.Frames(1);
  std::string error;
  ASSERT_TRUE(TapElement(w.engine(), w.input(), "Ok", error)) << error;
  EXPECT_EQ(clicks, 0) << "the click happens in the next frame";
  w.Frames(1);
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(TapElement(w.engine(), w.input(), "Screen/Ok", error)) << "a path names it too";
  w.Frames(1);
  EXPECT_EQ(clicks, 2);

  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"Off", "\"Off\" is not interactable"},
      {"Asleep", "\"Asleep\" is not active"},
      {"Under", "\"Under\" is covered at its centre by \"Cover\""},
      {"Label", "\"Label\" takes no taps"},
      {"Nobody", "no interface element named \"Nobody\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that a message left by the previous one cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(TapElement(w.engine(), w.input(), c.name, error));
    EXPECT_EQ(error, c.says);
  }
}

TEST(ScenarioStick, HoldsByNameAndRefusesBadValues) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(kScene));
  w.Frames(1);
  std::string error;
  ASSERT_TRUE(HoldStick(w.engine(), "Pad", 0.0f, 1.0f, false, error)) << error;
  w.Frames(1);
  EXPECT_NEAR(w.Get<Joystick>("Pad").vertical, 1.0f, 1e-4);
  // The pad is still held from the call above; 1.5 is outside the range and must be refused.
  EXPECT_FALSE(HoldStick(w.engine(), "Pad", 1.5f, 0.0f, false, error));
  EXPECT_EQ(error, "stick values lie in [-1, 1]");
  // Zero is a valid value on both axes, so this refusal can only come from the missing joystick.
  EXPECT_FALSE(HoldStick(w.engine(), "Ok", 0.0f, 0.0f, false, error));
  EXPECT_EQ(error, "\"Ok\" has no on-screen stick");
  // With the flag set the call lets go of the stick, which the next frame turns into a pad that is
  // no longer pressed.
  ASSERT_TRUE(HoldStick(w.engine(), "Pad", 0.0f, 0.0f, true, error));
  w.Frames(1);
  EXPECT_FALSE(w.Get<Joystick>("Pad").IsPressed());
}

}  // namespace
}  // namespace rb
