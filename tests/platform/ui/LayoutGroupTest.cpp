/*
 * Loads JSON scenes into a UiTestWorld, runs one frame, then compares the children's world
 * rectangles with positions worked out by hand. The grid cases share one scene builder and differ
 * in the settings spliced into its JSON, while the column, the row and the fitted label sit
 * together in one fixed scene. World y grows upwards on a canvas 1080 high, so distances from the
 * top are subtracted from 1080.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rb {
namespace {

// A 500 × 400 grid whose top-left corner is at (100, H − 100), padded 20 left and 30 top, with
// `count` cells of 100 × 80 spaced 10 across and 20 down.
std::string GridScene(const std::string& settings, int count) {
  // The cells carry no size of their own, so the 100 × 80 measured later has to come from the
  // group's cellSize. The comma goes before each cell but the first, because JSON allows no
  // trailing one.
  std::string children;
  for (int i = 0; i < count; ++i) {
    if (i) children += ",";
    children += R"({ "name": "Cell)" + std::to_string(i) + R"(", "components": [ { "type": "RectTransform" } ] })";
  }
  // `settings` lands right after the padding object, inside the GridLayoutGroup, so a non-empty
  // value must begin with a comma. An empty one leaves the group with just the cell size, spacing
  // and padding given here.
  return R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Grid", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [100, -100], "sizeDelta": [500, 400] },
      { "type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 20],
        "padding": { "left": 20, "top": 30 } )" + settings + R"( } ],
      "children": [ )" + children + " ] } ] } ] }";
}

// One row of the parameter table. `cells` needs at least `count` entries, since the test looks
// them up by child number, and `name` becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct GridCase {
  const char* name;
  std::string settings;
  int count;
  // Column and row of each cell, counted from the grid's top-left.
  std::vector<glm::ivec2> cells;
  // The default equals the left and top padding; a case overrides it when alignment moves the
  // whole block.
  glm::vec2 start{20.0f, 30.0f};  // offset of the first column and row from the top-left corner
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

// Cell (1, 1) with the default start has its left edge at 100 + 20 + 110 = 230 and its top edge at
// 980 − 30 − 100 = 850.
TEST_P(GridLayout, PlacesEachChildInItsCell) {
  const GridCase& c = GetParam();
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(GridScene(c.settings, c.count)));
  w.Frames(1);
  const float top = 1080.0f - 100.0f;
  for (int i = 0; i < c.count; ++i) {
    SCOPED_TRACE("Cell" + std::to_string(i));
    const UiRect r = w.Get<RectTransform>("Cell" + std::to_string(i)).WorldRect();
    const glm::ivec2 cell = c.cells[static_cast<std::size_t>(i)];
    // The step between columns is the cell width plus its spacing, 100 + 10; between rows it is 80
    // + 20.
    EXPECT_NEAR(r.min.x, 100.0f + c.start.x + 110.0f * static_cast<float>(cell.x), 1e-3);
    EXPECT_NEAR(r.max.y, top - c.start.y - 100.0f * static_cast<float>(cell.y), 1e-3);
    EXPECT_NEAR(r.Width(), 100.0f, 1e-3);
    EXPECT_NEAR(r.Height(), 80.0f, 1e-3);
  }
}

// The start corner changes the order of filling, not where the block sits: from the upper right,
// the first child takes column 2 while column 0 still begins at the padding. From the lower left,
// four cells in two columns put the first child in row 1, as rows are counted from the top. The
// centred block has 480 × 370 inside the padding, so it starts at 20 + (480 − 210) / 2 = 155
// across and 30 + (370 − 80) / 2 = 175 down.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        // Four columns fit 500 wide (20 + 4 × 100 + 3 × 10 = 450 ≤ 500), so seven cells take two rows.
        GridCase{"FlexibleRows", "", 7, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
        GridCase{"ThreeColumnsFromTheRight",
                 R"(, "constraint": "FixedColumnCount", "constraintCount": 3, "startCorner": "UpperRight")",
                 5,
                 {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        GridCase{"TwoRowsColumnByColumn",
                 R"(, "constraint": "FixedRowCount", "constraintCount": 2, "startAxis": "Vertical")",
                 5,
                 {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        GridCase{"FromTheBottomLeft", R"(, "constraint": "FixedColumnCount", "constraintCount": 2, "startCorner": "LowerLeft")",
                 4,
                 {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        // Two cells (210 wide, 80 high) centred in the padded area.
        GridCase{"CentredBlock", R"(, "childAlignment": "MiddleCenter")", 2, {{0, 0}, {1, 0}}, {155.0f, 175.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is given a height of 10, less than its own padding, so a correct height can only come
// from the fitter. Hidden asks for 500, which would show at once in the total if it were counted.
// In the row, forced expansion is off, so spare width goes by flexibleWidth alone.
const char* kListScene = R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
  "children": [
    { "name": "List", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [600, 10] },
        { "type": "VerticalLayoutGroup", "spacing": 10, "padding": { "left": 10, "right": 10, "top": 10, "bottom": 10 },
          "childForceExpandHeight": false },
        { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
      "children": [
        { "name": "Short", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredHeight": 50 } ] },
        { "name": "Skipped", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "ignoreLayout": true } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredHeight": 500 } ] },
        { "name": "Tall", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredHeight": 80 } ] } ] },
    { "name": "Row", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [700, 60] },
        { "type": "HorizontalLayoutGroup", "childForceExpandWidth": false } ],
      "children": [
        { "name": "A", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredWidth": 100, "flexibleWidth": 1 } ] },
        { "name": "B", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredWidth": 100 } ] },
        { "name": "C", "components": [ { "type": "RectTransform" }, { "type": "LayoutElement", "preferredWidth": 100, "flexibleWidth": 2 } ] } ] },
    { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 300] },
        { "type": "Text", "text": "Defeat all enemies", "fontSize": 40 },
        { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize" } ] }
  ] } ] })";

// A column stacks its children from the top with padding and spacing (skipping inactive ones and
// those that ignore layout) and the fitter grows it to hold them; a row shares its spare width by
// the flexible sizes; a fitted label takes its text's size.
TEST(LinearLayout, StacksSharesAndFits) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(kListScene));
  w.Frames(1);
  const UiRect list = w.Get<RectTransform>("List").WorldRect();
  // Two children count, so there is one gap of 10 between them: Skipped and Hidden add neither
  // height nor spacing.
  EXPECT_NEAR(list.Height(), 10 + 50 + 10 + 80 + 10, 1e-3);
  // The pivot is at the top edge, so the list grows downwards and its top stays on the canvas
  // edge.
  EXPECT_NEAR(list.max.y, 1080.0f, 1e-3);
  const UiRect shortRow = w.Get<RectTransform>("Short").WorldRect();
  const UiRect tall = w.Get<RectTransform>("Tall").WorldRect();
  EXPECT_NEAR(shortRow.max.y, 1070.0f, 1e-3);
  EXPECT_NEAR(shortRow.Height(), 50.0f, 1e-3);
  EXPECT_NEAR(shortRow.min.x, 10.0f, 1e-3);
  // 600 wide less 10 of padding on each side.
  EXPECT_NEAR(shortRow.Width(), 580.0f, 1e-3) << "the column stretches its children across";
  // Tall begins one spacing below Short's bottom edge: 1020 − 10 = 1010.
  EXPECT_NEAR(tall.max.y, 1070.0f - 50.0f - 10.0f, 1e-3);
  EXPECT_NEAR(tall.Height(), 80.0f, 1e-3);

  // 700 wide, 300 preferred: 400 spare, a third to A and two thirds to C.
  EXPECT_NEAR(w.Get<RectTransform>("A").WorldRect().Width(), 100.0f + 400.0f / 3.0f, 1e-2);
  // B names no flexible width, so it takes none of the spare 400.
  EXPECT_NEAR(w.Get<RectTransform>("B").WorldRect().Width(), 100.0f, 1e-3);
  // C starts where A (233.33) and B (100) end, at 333.33, and its own 366.67 carries it exactly to
  // the row's right edge at 700.
  EXPECT_NEAR(w.Get<RectTransform>("C").WorldRect().min.x, 100.0f + 400.0f / 3.0f + 100.0f, 1e-2);
  EXPECT_NEAR(w.Get<RectTransform>("C").WorldRect().max.x, 700.0f, 1e-2);

  Text& label = w.Get<Text>("Label");
  // The expected size is measured with the label's own atlas, text and style, so the check holds
  // whatever the font's metrics are.
  const glm::vec2 wanted = TextLayout::PreferredSize(label.Atlas(), label.text, label.Style());
  // Without this bound the comparisons below could pass with both sizes at zero.
  EXPECT_GT(wanted.x, 100.0f);
  EXPECT_NEAR(w.Get<RectTransform>("Label").WorldRect().Width(), wanted.x, 1e-2);
  EXPECT_NEAR(w.Get<RectTransform>("Label").WorldRect().Height(), wanted.y, 1e-2);
  // A fitted width even slightly too narrow could push the last word onto a second line.
  EXPECT_EQ(label.Layout().lines.size(), 1u) << "a fitted label never wraps";
}

}  // namespace
}  // namespace rb
