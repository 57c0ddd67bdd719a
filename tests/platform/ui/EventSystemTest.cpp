#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rb {
namespace {

std::string ButtonAt(const std::string& name, glm::vec2 pos, glm::vec2 size, const std::string& extra = "",
                     const std::string& objectKeys = "") {
  return R"({ "name": ")" + name + R"(" )" + objectKeys + R"(, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [)" + std::to_string(pos.x) + "," + std::to_string(pos.y) + R"(],
        "sizeDelta": [)" + std::to_string(size.x) + "," + std::to_string(size.y) + R"(] },
      { "type": "Image" }, { "type": "Button" )" + extra + R"( } ] })";
}

// The front canvas comes first in the file but its sort order puts it on top.
const std::string kScene = R"({ "objects": [
  { "name": "Front", "components": [ { "type": "Canvas", "sortOrder": 5 }, { "type": "RectTransform" } ], "children": [
    )" + ButtonAt("Overlay", {250, 250}, {200, 200}) + R"( ] },
  { "name": "Back", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    )" + ButtonAt("Under", {100, 100}, {300, 300}) + "," +
                            ButtonAt("BehindDisabled", {600, 100}, {200, 200}) + "," +
                            ButtonAt("Disabled", {650, 150}, {100, 100}, R"(, "interactable": false)") + "," +
                            ButtonAt("BehindHidden", {900, 100}, {200, 200}) + "," +
                            ButtonAt("Hidden", {950, 150}, {100, 100}, "", R"(, "active": false)") + "," +
                            ButtonAt("Covered", {1200, 100}, {200, 200}) + R"(,
    { "name": "Panel", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1150, 50], "sizeDelta": [400, 300] }, { "type": "Image", "color": "#FFFFFF80" } ] },
    )" + ButtonAt("Second", {1600, 600}, {200, 200}) + R"( ] } ] })";

class Clicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load(kScene));
    for (const char* name : {"Overlay", "Under", "BehindDisabled", "Disabled", "BehindHidden", "Covered", "Second"}) {
      w.Get<Button>(name).onClick.Add([this, name] { ++clicks[name]; });
    }
    w.Frames(1);
  }
  int Total() const {
    int n = 0;
    for (const auto& [name, count] : clicks) n += count;
    return n;
  }
  test::UiTestWorld w;
  std::map<std::string, int> clicks;
};

struct ClickCase {
  const char* where;
  glm::vec2 at;
  const char* expected;  // the one button that clicks, or "" for none
};

// Only the topmost element under the pointer takes the press, and only an interactable button on
// an active object clicks: a disabled button still shields what is under it, an inactive one
// does not, and a plain panel over a button swallows the click.
TEST_F(Clicks, ReachOnlyTheTopmostInteractableActiveButton) {
  const ClickCase cases[] = {
      {"the back canvas's button where nothing covers it", {150, 150}, "Under"},
      {"where the front canvas's button overlaps it", {300, 300}, "Overlay"},
      {"a button that is not interactable", {700, 200}, ""},
      {"around it, the button behind", {620, 120}, "BehindDisabled"},
      {"an inactive button: the one behind gets it", {1000, 200}, "BehindHidden"},
      {"a button under a panel", {1300, 200}, ""},
      {"empty canvas", {1000, 800}, ""},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.where);
    clicks.clear();
    w.Click(c.at);
    if (*c.expected) {
      EXPECT_EQ(clicks[c.expected], 1);
      EXPECT_EQ(Total(), 1);
    } else {
      EXPECT_EQ(Total(), 0);
    }
  }
}

TEST_F(Clicks, NeedDownAndUpOnTheSameUsableButton) {
  // Down on one button, up on another: neither clicks.
  w.MouseDown({150, 150});
  w.Frames(1);
  w.MouseMove({1700, 700});
  w.MouseUp();
  w.Frames(1);
  EXPECT_EQ(Total(), 0);

  // A button made not interactable while held does not click.
  w.MouseDown({1700, 700});
  w.Frames(1);
  w.Get<Button>("Second").interactable = false;
  w.MouseUp();
  w.Frames(1);
  EXPECT_EQ(Total(), 0);
  w.Get<Button>("Second").interactable = true;

  // Nor one whose object is hidden while held.
  w.MouseDown({1700, 700});
  w.Frames(1);
  w.Object("Second").SetActive(false);
  w.MouseUp();
  w.Frames(1);
  EXPECT_EQ(Total(), 0);
}

// A quick tap begins and ends between two frames: the touch is seen begun in one frame and ended
// in the next, and it clicks once. The mouse the window system moves along with the finger does
// not click a second time.
TEST_F(Clicks, TouchTapsClickOnceAndTheMouseFollowingAFingerIsIgnored) {
  w.TouchDown(7, {1700, 700});
  w.TouchUp(7, {1700, 700});
  w.MouseDown({1700, 700});
  w.MouseUp();
  w.Frames(2);
  EXPECT_EQ(clicks["Second"], 1);
  EXPECT_EQ(Total(), 1);
}

TEST_F(Clicks, RayCastListsEveryTargetTopmostFirst) {
  const std::vector<UiHit> hits = w.ui().Events().RaycastAll(w.ui().CanvasToScreen({300, 300}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->Name(), "Overlay");
  EXPECT_EQ(hits[1].object->Name(), "Under");
  const std::vector<UiHit> panel = w.ui().Events().RaycastAllCanvas({1300, 200});
  ASSERT_EQ(panel.size(), 2u);
  EXPECT_EQ(panel[0].object->Name(), "Panel");
  EXPECT_EQ(panel[1].object->Name(), "Covered");
  EXPECT_TRUE(w.ui().Events().RaycastAllCanvas({1000, 800}).empty());
}

// The camera's look input asks whether a finger is on the interface: a finger that went down on
// a button counts as over it until it lifts, even after sliding off; one on the bare screen does not.
TEST_F(Clicks, PointerOverUiFollowsEachFinger) {
  w.TouchDown(0, {150, 150});
  w.TouchDown(1, {1000, 800});
  w.Frames(1);
  EventSystem& events = w.ui().Events();
  EXPECT_TRUE(events.IsPointerOverUI(0));
  EXPECT_FALSE(events.IsPointerOverUI(1));
  w.TouchMove(0, {1000, 900});
  w.Frames(1);
  EXPECT_TRUE(events.IsPointerOverUI(0)) << "it went down on the interface";
  w.TouchUp(0, {1000, 900});
  w.TouchUp(1, {1000, 800});
  w.Frames(2);
  EXPECT_FALSE(events.IsPointerOverUI(0));
  EXPECT_FALSE(events.IsAnyPointerOverUI());
  w.MouseMove({150, 150});
  w.Frames(1);
  EXPECT_TRUE(events.IsPointerOverUI(kMousePointerId));
}

}  // namespace
}  // namespace rb
