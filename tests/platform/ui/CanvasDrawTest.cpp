/*
 * Loads small canvases from JSON text, draws them into an overlay batch and reads back the
 * vertices and commands that come out. The fixture runs one frame before it draws, then the tests
 * pick out an element's vertices by its colour, which works because elements that must be told
 * apart are given different colours. A plain image or a letter counts as one quad of four
 * vertices, so sizes of the results are counts of quads. One test draws no batch and looks at
 * which sprites are prepared ahead.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "UiTestWorld.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"

namespace rb {
namespace {

// Builds the JSON of one object. With anchors and pivot all at 0, r.x and r.y place its
// bottom-left corner measured from the parent's, and r.z and r.w are its width and height.
// `components` is a comma-separated list without a leading comma, since one is put in here when
// the list is not empty.
std::string Element(const std::string& name, glm::vec4 r, const std::string& components, const std::string& children = "") {
  const auto v = [](float f) { return std::to_string(f); };
  return R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [)" + v(r.x) + "," + v(r.y) + R"(], "sizeDelta": [)" + v(r.z) + "," + v(r.w) + "] }" +
         (components.empty() ? "" : ", " + components) + " ], \"children\": [" + children + "] }";
}

// GoogleTest makes a new fixture for each test, so no vertices carry over from one test to the
// next.
class Drawing : public ::testing::Test {
 protected:
  void Draw(test::UiTestWorld& w) {
    // The frame comes first so that the batch shows the loaded objects after an update, with their
    // layout and tints worked out.
    w.Frames(1);
    batch.Begin(w.ui().ScreenSize());
    w.ui().DrawOverlay(batch, render);
  }
  // Bounds of the vertices of the triangles drawn with the colour `color`.
  std::vector<OverlayVertex> VerticesColoured(glm::vec4 color) const {
    // Matches keep the order in which they were drawn, so a caller may take the first four as the
    // first quad. The tolerance is per channel and includes alpha, so the same colour at half
    // alpha does not match.
    std::vector<OverlayVertex> out;
    for (const OverlayVertex& v : batch.Vertices())
      if (glm::all(glm::epsilonEqual(v.color, color, 1e-4f))) out.push_back(v);
    return out;
  }
  RenderWorld render;
  OverlayBatch batch;
};

TEST_F(Drawing, CanvasesDrawBottomToTopInScreenPixels) {
  test::UiTestWorld w({1280, 720});
  ASSERT_TRUE(w.Load(R"({ "objects": [
    { "name": "Top", "components": [ { "type": "Canvas", "sortOrder": 2 }, { "type": "RectTransform" } ], "children": [ )" +
                     Element("Red", {0, 0, 300, 300}, R"({ "type": "Image", "color": "#FF0000" })") + R"( ] },
    { "name": "Bottom", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [ )" +
                     Element("Blue", {150, 150, 300, 300}, R"({ "type": "Image", "color": "#0000FF" })") + R"( ] } ] })"));
  Draw(w);
  // Two plain images of four vertices each. The file lists Top first, so finding blue at index 0
  // shows that the sort order decides and not the order of loading.
  ASSERT_EQ(batch.Vertices().size(), 8u);
  EXPECT_EQ(batch.Vertices()[0].color, Color(0, 0, 1, 1)) << "the bottom canvas first";
  EXPECT_EQ(batch.Vertices()[4].color, Color(1, 0, 0, 1));
  // 1280 pixels for 1920 units.
  float maxX = 0.0f;
  // The red image is 300 units wide from x = 0, and 300 * 1280 / 1920 = 200 pixels.
  for (const OverlayVertex& v : VerticesColoured({1, 0, 0, 1})) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, 200.0f, 1e-3);
}

// A nine-sliced panel keeps its corners at the sprite's border size however it is stretched.
TEST_F(Drawing, SlicedPanelsKeepTheirCorners) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ )" + Element("Wide", {100, 100, 900, 300}, R"({ "type": "Image", "sprite": "sprites/button_rounded", "imageType": "Sliced", "color": "#FF00FF" })") +
                     "," + Element("Tall", {1200, 100, 200, 700}, R"({ "type": "Image", "sprite": "sprites/button_rounded", "imageType": "Sliced", "color": "#00FFFF" })") +
                     " ] } ] }"));
  Draw(w);
  const Sprite& sprite = *w.Get<ImageGraphic>("Wide").sprite.Get();
  // One panel is stretched in width (900 by 300) and the other in height (200 by 700), yet both
  // must give the same corner size.
  for (const auto& [color, origin] : {std::pair{Color(1, 0, 1, 1), glm::vec2(100, 100)}, std::pair{Color(0, 1, 1, 1), glm::vec2(1200, 100)}}) {
    const std::vector<OverlayVertex> v = VerticesColoured(color);
    // Three columns by three rows make nine quads. The size is asserted before the loop below
    // indexes the first four.
    ASSERT_EQ(v.size(), 9u * 4u) << "nine quads";
    // The first quad is the bottom-left corner: exactly the sprite's left and bottom borders.
    glm::vec2 lo(1e9f);
    // Both bounds start beyond any real position, so the first vertex replaces them.
    glm::vec2 hi(-1e9f);
    for (int i = 0; i < 4; ++i) {
      lo = glm::min(lo, v[static_cast<std::size_t>(i)].position);
      hi = glm::max(hi, v[static_cast<std::size_t>(i)].position);
    }
    EXPECT_NEAR(lo.x, origin.x - sprite.padding.x, 1e-3) << "the shadow's margin lies outside the rectangle";
    EXPECT_NEAR(lo.y, origin.y - sprite.padding.y, 1e-3);
    // The corner quad starts outside the rectangle by the padding, but its own size is still the
    // full border.
    EXPECT_NEAR(hi.x - lo.x, sprite.border.x, 1e-3);
    EXPECT_NEAR(hi.y - lo.y, sprite.border.y, 1e-3);
  }
}

TEST_F(Drawing, SpritesDrawnAheadAreThoseTheCanvasesShow) {
  test::UiTestWorld w;
  const auto image = [](const char* sprite, bool enabled) {
    return std::string(R"({ "type": "Image", "sprite": ")") + sprite + R"(", "enabled": )" + (enabled ? "true" : "false") + " }";
  };
  // Each of the three images names a different sprite, so each pending flag speaks for one element
  // only.
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ )" + Element("Shown", {0, 0, 100, 100}, image("sprites/trophy", true)) + "," +
                     Element("Off", {0, 0, 100, 100}, image("sprites/gem_green", false)) + "," +
                     R"({ "name": "Closed", "active": false, "components": [ { "type": "RectTransform" } ], "children": [ )" +
                     Element("InClosed", {0, 0, 100, 100}, image("sprites/lock", true)) + " ] } ] } ] }"));
  // True while the sprite's pixels still wait to be drawn; a missing sprite counts as not pending.
  const auto pending = [&](const char* name) {
    const Sprite* sprite = w.Get<ImageGraphic>(name).sprite.Get();
    return sprite && static_cast<bool>(sprite->pendingDraw);
  };
  // Checked first so that the later results mean something: a flag that was already clear would
  // look the same as a sprite drawn ahead.
  ASSERT_TRUE(pending("Shown") && pending("Off") && pending("InClosed")) << "nothing drawn at load";
  w.ui().DrawSpritesAhead();
  EXPECT_FALSE(pending("Shown"));
  EXPECT_GT(w.Get<ImageGraphic>("Shown").sprite.Get()->rgba.size(), 0u);
  EXPECT_TRUE(pending("Off")) << "a disabled image shows nothing";
  EXPECT_TRUE(pending("InClosed")) << "nor does one under an inactive object";
}

TEST_F(Drawing, MasksClipAndCullWhatLiesOutside) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ )" + Element("View", {100, 100, 400, 300}, R"({ "type": "RectMask" })",
                               Element("Inside", {0, 0, 600, 100}, R"({ "type": "Image", "color": "#FF0000" })") + "," +
                                   Element("Outside", {0, 500, 400, 100}, R"({ "type": "Image", "color": "#00FF00" })")) +
                     "," + Element("Free", {0, 0, 50, 50}, R"({ "type": "Image", "color": "#0000FF" })") + " ] } ] }"));
  Draw(w);
  // The image is 600 wide in a mask 400 wide and still gives one whole quad; the scissor on its
  // command does the cutting. The green one starts 500 above the mask's bottom while the mask is
  // 300 high, so they do not overlap.
  EXPECT_EQ(VerticesColoured({1, 0, 0, 1}).size(), 4u);
  EXPECT_TRUE(VerticesColoured({0, 1, 0, 1}).empty()) << "entirely outside the mask: not drawn at all";
  EXPECT_EQ(VerticesColoured({0, 0, 1, 1}).size(), 4u);
  // A change of scissor needs a new command, so the masked image and the free one cannot share
  // one.
  ASSERT_EQ(batch.Commands().size(), 2u);
  ASSERT_TRUE(batch.Commands()[0].scissor.has_value());
  EXPECT_EQ(batch.Commands()[0].scissor->x, 100);
  EXPECT_EQ(batch.Commands()[0].scissor->width, 400);
  EXPECT_EQ(batch.Commands()[0].scissor->height, 300);
  EXPECT_FALSE(batch.Commands()[1].scissor.has_value()) << "outside the mask nothing is clipped";
}

// Display text draws its shadow, then its outline, then its letters; a colour tag replaces the
// label's colour for its letters only; a group's alpha and a disabled button's tint reach every
// vertex.
TEST_F(Drawing, TextPassesTintsAndAlpha) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ )" + Element("Title", {100, 600, 900, 200}, R"({ "type": "Text", "text": "GO <color=#FFD21E>GO</color>", "color": "#00FF00", "font": "Display",
        "fontSize": 90, "outlineWidth": 0.1, "outlineColor": "#102040", "shadowOffset": [0, -6], "shadowColor": "#00000080" })") +
                     "," + Element("Faded", {100, 100, 200, 100}, R"({ "type": "CanvasGroup", "alpha": 0.5 })",
                                   Element("Half", {0, 0, 100, 100}, R"({ "type": "Image", "color": "#FFFFFF" })")) +
                     "," + Element("Off", {1000, 100, 200, 100}, R"({ "type": "Image", "color": "#FFFFFF" }, { "type": "Button", "interactable": false })") +
                     "," + Element("Gone", {1300, 100, 200, 100}, R"({ "type": "CanvasGroup", "alpha": 0 })",
                                   Element("Invisible", {0, 0, 100, 100}, R"({ "type": "Image", "color": "#FF00FF" })")) +
                     " ] } ] }"));
  Draw(w);
  // The colours are the hex values of the JSON divided by 255: alpha 80 is 128, outline 102040 is
  // 16, 32, 64, and the tag's FFD21E is 255, 210, 30.
  const std::vector<OverlayVertex> shadow = VerticesColoured({0, 0, 0, 128.0f / 255.0f});
  const std::vector<OverlayVertex> outline = VerticesColoured({16.0f / 255, 32.0f / 255, 64.0f / 255, 1});
  const std::vector<OverlayVertex> green = VerticesColoured({0, 1, 0, 1});
  const std::vector<OverlayVertex> gold = VerticesColoured({1, 210.0f / 255, 30.0f / 255, 1});
  EXPECT_EQ(shadow.size(), 4u * 4u) << "four letters (the space has no ink)";
  EXPECT_EQ(outline.size(), 4u * 4u);
  EXPECT_EQ(green.size(), 2u * 4u) << "letters outside tags take the label's colour";
  EXPECT_EQ(gold.size(), 2u * 4u) << "a tag's colour replaces it";
  // Both lists begin with the same letter's quad, so the first vertices differ in height by just
  // the shadow's offset of -6.
  EXPECT_NEAR(shadow[0].position.y, outline[0].position.y - 6.0f, 1e-3);
  EXPECT_EQ(VerticesColoured({1, 1, 1, 0.5f}).size(), 4u) << "half the group's alpha";
  // The image is white, so multiplying by the tint leaves the tint itself as the vertex colour.
  const Color disabled = w.Get<Button>("Off").colors.disabledColor;
  EXPECT_EQ(VerticesColoured(disabled).size(), 4u) << "the disabled tint";
  EXPECT_TRUE(VerticesColoured({1, 0, 1, 1}).empty());
  EXPECT_EQ(w.Get<Text>("Title").Layout().lines.size(), 1u);
}

}  // namespace
}  // namespace rb
