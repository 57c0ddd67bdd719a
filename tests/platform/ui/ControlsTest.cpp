/*
 * Drives a slider, toggle, dropdown and two input fields with simulated touches, clicks, keys and
 * text, and checks their values, visuals and callbacks. All of them live on one canvas described
 * in JSON, loaded afresh for each test. Input is fed to the test world and takes effect when a
 * frame runs, so a step is followed by a frame before its result is read. Several tests depend on
 * the order of their steps: a click or drag selects the control, and the keys pressed afterwards
 * go to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rb {
namespace {

// Gives only the RectTransform component, not a whole object. Anchors and pivot at 0 make `pos`
// the bottom-left corner in the parent, so tests can work out press points from these numbers.
std::string Box(glm::vec2 pos, glm::vec2 size) {
  return R"({ "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
         std::to_string(pos.x) + "," + std::to_string(pos.y) + R"(], "sizeDelta": [)" + std::to_string(size.x) + "," +
         std::to_string(size.y) + "] }";
}

// Controls refer to their parts by full path from the root, so renaming or moving an object means
// changing those paths too. The dropdown's List is inactive and holds a single Item, from which
// the rows for the three options are made when it opens.
const std::string kControls = R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
  "children": [
    { "name": "Volume", "components": [ )" + Box({100, 100}, {400, 40}) + R"(,
        { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 2,
          "fillRect": "Screen/Volume/Track/Fill", "handleRect": "Screen/Volume/Track/Handle" } ],
      "children": [ { "name": "Track", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "sizeDelta": [0, 0] }, { "type": "Image" } ],
        "children": [
          { "name": "Fill", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] }, { "type": "Image" } ] },
          { "name": "Handle", "components": [ { "type": "RectTransform", "sizeDelta": [40, 0] }, { "type": "Image" } ] } ] } ] },
    { "name": "Music", "components": [ )" + Box({100, 300}, {80, 80}) + R"(, { "type": "Image" },
        { "type": "Toggle", "isOn": false, "graphic": "Screen/Music/Check" } ],
      "children": [ { "name": "Check", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
    { "name": "Mode", "components": [ )" + Box({600, 500}, {300, 60}) + R"(, { "type": "Image" },
        { "type": "Dropdown", "captionText": "Screen/Mode/Caption", "template": "Screen/Mode/List",
          "itemText": "Screen/Mode/List/Content/Item/Label",
          "options": [ { "text": "Fixed" }, { "text": "Floating" }, { "text": "Dynamic" } ] } ],
      "children": [
        { "name": "Caption", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                                              { "type": "Text", "fontSize": 30 } ] },
        { "name": "List", "active": false, "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 200] },
            { "type": "Image" } ],
          "children": [ { "name": "Content", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                               "pivot": [0.5, 1], "sizeDelta": [0, 50] } ],
            "children": [ { "name": "Item", "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 50] },
                { "type": "Image" }, { "type": "Toggle" } ],
              "children": [ { "name": "Label", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                  "sizeDelta": [0, 0] }, { "type": "Text" } ] } ] } ] } ] } ] },
    { "name": "Name", "components": [ )" + Box({100, 700}, {500, 70}) + R"(, { "type": "Image" },
        { "type": "InputField", "characterLimit": 8, "textComponent": "Screen/Name/Typed", "placeholder": "Screen/Name/Hint" } ],
      "children": [
        { "name": "Typed", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
                                            { "type": "Text", "fontSize": 32, "alignment": "MiddleLeft", "horizontalOverflow": "Overflow" } ] },
        { "name": "Hint", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
                                           { "type": "Text", "text": "Your name", "alignment": "MiddleLeft" } ] } ] },
    { "name": "Age", "components": [ )" + Box({700, 700}, {200, 70}) + R"(, { "type": "Image" },
        { "type": "InputField", "contentType": "IntegerNumber", "textComponent": "Screen/Age/AgeText" } ],
      "children": [ { "name": "AgeText", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                                                          { "type": "Text", "alignment": "MiddleLeft" } ] } ] }
  ] } ] })";

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test looks up controls in a
    // scene that did not load.
    ASSERT_TRUE(w.Load(kControls));
    // Lets the controls show their starting values, such as the slider's fill and the dropdown's
    // caption, before a test reads them.
    w.Frames(1);
  }
  // Hands the whole string over as one piece of text input, then runs the frame in which the
  // focused field takes it.
  void Type(const std::string& text) {
    w.input().OnText(text);
    w.Frames(1);
  }
  test::UiTestWorld w;
};

TEST_F(Controls, SliderFollowsTheFingerAndTheKeysAndShowsItsValue) {
  Slider& s = w.Get<Slider>("Volume");
  std::vector<float> told;
  s.onValueChanged.Add([&](float v) { told.push_back(v); });
  EXPECT_NEAR(w.Get<RectTransform>("Fill").WorldRect().Width(), 80.0f, 1e-3) << "2 of 10 on a 400 track";
  // The press alone sets the value, without a drag: 0.66 of the track is 6.6 on the 0 to 10 range,
  // which rounds to 7.
  w.TouchDown(0, {100 + 400 * 0.66f, 120});
  w.Frames(1);
  EXPECT_EQ(s.value, 7.0f) << "whole numbers round to the nearest";
  // The track ends at x = 500, so 900 is well past it.
  w.TouchMove(0, {900, 120});
  w.Frames(1);
  EXPECT_EQ(s.value, 10.0f) << "past the end it clamps";
  w.TouchUp(0, {900, 120});
  w.Frames(1);
  // At the maximum the handle is centred on the track's right end, 100 + 400 = 500.
  EXPECT_NEAR(w.Get<RectTransform>("Handle").WorldRect().Center().x, 500.0f, 1e-3);
  w.Press(Key::Left);
  EXPECT_EQ(s.value, 9.0f) << "the slider is selected after the drag; arrows step it";
  // One report for each change: lifting the finger at the same place adds none.
  EXPECT_EQ(told, (std::vector<float>{7.0f, 10.0f, 9.0f}));
  // A direct write goes past the range check; the next frame brings 42 back to the maximum of 10
  // and redraws the fill at the full 400.
  s.value = 42.0f;  // data or a scenario writes the field
  w.Frames(1);
  EXPECT_EQ(s.value, 10.0f);
  EXPECT_NEAR(w.Get<RectTransform>("Fill").WorldRect().Width(), 400.0f, 1e-3);
}

TEST_F(Controls, ToggleFlipsShowsItsCheckAndTells) {
  Toggle& t = w.Get<Toggle>("Music");
  std::vector<bool> told;
  t.onValueChanged.Add([&](bool on) { told.push_back(on); });
  EXPECT_FALSE(w.Get<ImageGraphic>("Check").Enabled());
  w.Click(w.CentreOf("Music"));
  EXPECT_TRUE(t.isOn);
  EXPECT_TRUE(w.Get<ImageGraphic>("Check").Enabled());
  // Space reaches the toggle because the click before it left it selected.
  w.Press(Key::Space);
  EXPECT_FALSE(t.isOn);
  // Writing the field is noticed in the next frame, which shows the check and also calls the
  // listeners, giving the third entry below.
  t.isOn = true;
  w.Frames(1);
  EXPECT_TRUE(w.Get<ImageGraphic>("Check").Enabled());
  EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(Controls, DropdownListsItsOptionsAndChoosesOne) {
  Dropdown& d = w.Get<Dropdown>("Mode");
  std::vector<int> told;
  d.onValueChanged.Add([&](int v) { told.push_back(v); });
  EXPECT_EQ(w.Get<Text>("Caption").text, "Fixed");
  w.Click(w.CentreOf("Mode"));
  ASSERT_TRUE(d.IsExpanded());
  // Rows are named by index and option text, which is how the test finds them.
  GameObject* third = d.List()->FindChild("Item 2: Dynamic");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetComponentInChildren<Text>()->text, "Dynamic");
  const UiRect first = d.List()->FindChild("Item 0: Fixed")->GetComponent<RectTransform>()->WorldRect();
  const UiRect mine = w.Get<RectTransform>("Mode").WorldRect();
  EXPECT_NEAR(first.max.y, mine.min.y, 1e-3) << "the list opens under the control";
  // Rows are 50 high, so two rows above the third put its top 100 below the control's bottom edge.
  EXPECT_NEAR(third->GetComponent<RectTransform>()->WorldRect().max.y, mine.min.y - 100.0f, 1e-3);
  w.Click(third->GetComponent<RectTransform>()->WorldRect().Center());
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(w.Get<Text>("Caption").text, "Dynamic");
  // A click beside the open list closes it and changes nothing.
  w.Click(w.CentreOf("Mode"));
  ASSERT_TRUE(d.IsExpanded());
  // No control lies at this point, so the click can only close the list.
  w.Click({1800, 1000});
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.value, 2);
  // The dropdown is still selected after closing, and Up steps to the previous option, from 2 to
  // 1.
  w.Press(Key::Up);
  EXPECT_EQ(d.value, 1);
  // Closing the list without a choice told nothing, so only the pick and the key step appear.
  EXPECT_EQ(told, (std::vector<int>{2, 1}));
}

TEST_F(Controls, InputFieldTypesUpToItsLimitAndEdits) {
  InputField& f = w.Get<InputField>("Name");
  std::vector<std::string> ended;
  f.onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
  EXPECT_TRUE(w.Get<Text>("Hint").Enabled());
  w.Click(w.CentreOf("Name"));
  ASSERT_TRUE(f.IsFocused());
  EXPECT_TRUE(w.ui().Events().WantsTextInput());
  Type("Brawl");
  EXPECT_EQ(f.text, "Brawl");
  EXPECT_EQ(w.Get<Text>("Typed").text, "Brawl");
  EXPECT_FALSE(w.Get<Text>("Hint").Enabled());
  // Five characters are already there, so "er" and é fill the eight and XYZ is dropped.
  Type("er\xC3\xA9XYZ");  // é counts as one character; the limit of 8 stops the rest
  EXPECT_EQ(f.text, "Brawler\xC3\xA9");
  // Removes é as one character although it is two bytes, leaving "Brawler".
  w.Press(Key::Backspace);
  w.Press(Key::Home);
  // Shift is held with separate down and up events because it must stay down across both arrow
  // presses; the anchor then stays at 0 while the caret moves to 2, selecting "Br".
  w.input().OnKey(Key::LeftShift, true);
  w.Press(Key::Right);
  w.Press(Key::Right);
  w.input().OnKey(Key::LeftShift, false);
  EXPECT_EQ(f.SelectionAnchor(), 0);
  EXPECT_EQ(f.CaretPosition(), 2);
  Type("Cr");
  EXPECT_EQ(f.text, "Crawler") << "typing replaces the selection";
  w.Press(Key::Enter);
  EXPECT_FALSE(f.IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Crawler"});

  // Escape ends the edit and puts back the text it started with.
  w.Click(w.CentreOf("Name"));
  Type("zz");
  w.Press(Key::Escape);
  EXPECT_EQ(f.text, "Crawler");
  // Escape also reports the end of the edit, so the count goes up even though the text was put
  // back.
  EXPECT_EQ(ended.size(), 2u);

  // A press puts the caret under the pointer: left of the text is its start.
  const UiRect typed = w.Get<RectTransform>("Typed").WorldRect();
  w.Click({typed.min.x + 2, typed.Center().y});
  EXPECT_EQ(f.CaretPosition(), 0);
  // Pressing elsewhere ends the edit.
  w.Click({1800, 1000});
  EXPECT_FALSE(f.IsFocused());
  EXPECT_EQ(ended.size(), 3u);
}

// Text input that is not valid UTF-8 types nothing in place of its bad bytes, so the field (a
// player's name, say) only ever holds valid text; text set from code is made valid too.
TEST_F(Controls, InputFieldTakesOnlyValidText) {
  InputField& f = w.Get<InputField>("Name");
  w.Click(w.CentreOf("Name"));
  // The literal is split because a hex escape swallows every hex digit after it, and B and C are
  // hex digits. The bad bytes are FF, which UTF-8 does not use, the overlong pair C0 AF, and E2
  // 98, a three-byte character cut short; the é at the end is whole and stays.
  Type("A\xFF\xC0\xAF" "B\xE2\x98" "C\xC3\xA9");
  EXPECT_EQ(f.text, "ABC\xC3\xA9");
  f.SetText("x\xFEy");
  EXPECT_TRUE(IsValidUtf8(f.text)) << f.text;
}

TEST_F(Controls, InputFieldContentTypesFilterWhatIsTyped) {
  InputField& age = w.Get<InputField>("Age");
  w.Click(w.CentreOf("Age"));
  // The leading minus is kept, while the letter, the second minus and the point are dropped,
  // leaving the digits 1 to 5.
  Type("-12a3-4.5");
  EXPECT_EQ(age.text, "-12345");
}

}  // namespace
}  // namespace rb
