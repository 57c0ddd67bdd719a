// A frame of the interface's own work for a menu of 300 elements: the layout pass, the pointer
// routing and the drawing into the overlay (what the renderer then uploads and draws). A store
// list of 50 rows (panel, picture, name, price, buy button and its caption) scrolls in a view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace rb {
namespace {

// Builds the JSON of one store row by closing and reopening a raw string around each number.
// Row(3) gives an object named "Row3" with the caption "Skin number 3" and the price 100 + 3 * 25
// = 175. A row is six objects: the panel, Picture, Name, Price, Buy and the Caption inside Buy, so
// 50 rows make the 300 elements.
std::string Row(int i) {
  const std::string n = std::to_string(i);
  // The JSON quote that closes "Row3" is the first character of the next raw piece. Moving a piece
  // boundary can therefore unbalance the quotes without any complaint from the compiler; it only
  // shows when the scene is loaded.
  return R"({ "name": "Row)" + n + R"(", "components": [
      { "type": "RectTransform" }, { "type": "LayoutElement", "preferredHeight": 110 },
      { "type": "Image", "sprite": "sprites/panel_rounded", "imageType": "Sliced", "pixelsPerUnitMultiplier": 1.6 } ],
    "children": [
      { "name": "Picture", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
          "anchoredPosition": [60, 0], "sizeDelta": [80, 80] }, { "type": "Image", "sprite": "sprites/gem", "color": "#2EE6A8" } ] },
      { "name": "Name", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [-360, 0], "anchoredPosition": [-20, 0] },
        { "type": "Text", "text": "Skin number )" + n + R"(", "font": "Display", "fontSize": 34, "color": "#2B2D42",
          "alignment": "MiddleLeft" } ] },
      { "name": "Price", "components": [ { "type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
          "anchoredPosition": [-260, 0], "sizeDelta": [120, 60] },
        { "type": "Text", "text": "<color=#1BB886>)" + std::to_string(100 + i * 25) + R"(</color>", "fontSize": 30,
          "alignment": "MiddleRight" } ] },
      { "name": "Buy", "components": [ { "type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
          "anchoredPosition": [-100, 0], "sizeDelta": [170, 76] },
        { "type": "Image", "sprite": "sprites/button_rounded", "imageType": "Sliced", "color": "#3DDC84" },
        { "type": "Button", "pressScale": 0.94 } ],
        "children": [ { "name": "Caption", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0] },
          { "type": "Text", "text": "BUY", "font": "Display", "fontSize": 36, "alignment": "MiddleCenter",
            "outlineWidth": 0.1, "outlineColor": "#1E2433", "shadowOffset": [0, -3] } ] } ] } ] })";
}

// Wraps the rows in a canvas, a masked view and a list. ScrollRect names its content by path, so
// "Store/View/List" has to change along with any of those three object names. The rows ask for 50
// * 110 = 5500 units of height, the gaps for 49 * 10 = 490 and the padding for 32, 6022 in all,
// which is what makes the list scroll.
std::string Menu() {
  std::string rows;
  // The comma goes in front of each row but the first, because JSON allows none after the last.
  for (int i = 0; i < 50; ++i) rows += (i ? "," : "") + Row(i);
  return R"({ "objects": [ { "name": "Store", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ { "name": "View", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -200] },
        { "type": "Image", "color": "#E4EAF3" }, { "type": "RectMask" },
        { "type": "ScrollRect", "content": "Store/View/List", "horizontal": false } ],
      "children": [ { "name": "List", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
          { "type": "VerticalLayoutGroup", "spacing": 10, "padding": { "left": 16, "right": 16, "top": 16, "bottom": 16 },
            "childForceExpandHeight": false },
          { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
        "children": [ )" + rows + " ] } ] } ] } ] }";
}

// 60 tiles of five elements (tile, icon, name, price, lock) in a grid, all on screen, so nothing
// is culled.
std::string Grid() {
  // The tiles are joined first and spliced into the scene at the end; 60 tiles of five objects
  // make 300, the same load as the rows of the store list.
  std::string tiles;
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i);
    tiles += std::string(i ? "," : "") + R"({ "name": "Tile)" + n + R"(", "components": [ { "type": "RectTransform" },
        { "type": "Image", "sprite": "sprites/button_rounded", "imageType": "Sliced", "color": "#45A3FF" },
        { "type": "Button", "pressScale": 0.9 } ], "children": [
      { "name": "Icon", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 20], "sizeDelta": [70, 70] },
          { "type": "Image", "sprite": "sprites/star", "color": "#FFD21E" } ] },
      { "name": "Label", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.4], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "Level )" + n + R"(", "font": "Display", "fontSize": 26, "alignment": "MiddleCenter",
            "outlineWidth": 0.1 } ] },
      { "name": "Price", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30] },
          { "type": "Text", "text": "<color=#FFD21E>\u2605</color> )" + n + R"(", "fontSize": 22, "alignment": "MiddleCenter" } ] },
      { "name": "Lock", "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [40, 40] },
          { "type": "Image", "sprite": "sprites/lock" } ] } ] })";
  }
  // Ten fixed columns put the 60 tiles in six rows. With the spacing that is 10 * 170 + 9 * 12 =
  // 1808 units wide and 6 * 160 + 5 * 12 = 1020 high; a larger cell or another row may push tiles
  // off the screen and spoil the comparison with the culled list.
  return R"({ "objects": [ { "name": "Levels", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Grid", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
        { "type": "GridLayoutGroup", "cellSize": [170, 160], "spacing": [12, 12], "constraint": "FixedColumnCount",
          "constraintCount": 10, "childAlignment": "MiddleCenter" } ],
      "children": [ )" + tiles + " ] } ] } ] }";
}

// A complete engine with one interface scene loaded and settled, ready to be measured. The engine
// is handed the address of input, and ui points at the system InstallUi returned, so the fixture
// must stay where it was built. The scene is loaded last, once the component types, the input
// service and the interface are in place.
struct MenuFixture {
  Engine engine;
  InputState input;
  UiSystem* ui = nullptr;
  RenderWorld render;
  OverlayBatch batch;
  explicit MenuFixture(const std::string& scene) {
    RegisterUiComponents();
    engine.SetService(&input);
    ui = &InstallUi(engine, RB_ASSETS_DIR);
    DataLoader loader(engine.world(), RB_ASSETS_DIR);
    std::string error;
    if (!loader.LoadSceneText("menu.json", scene, error)) std::fprintf(stderr, "%s\n", error.c_str());
    // Three frames and one draw run here, so that the start-up work of the components and the
    // first draw stay out of the timed loops.
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
    Draw();
  }
  // Begin has to come first: it starts the batch for the current screen size, and DrawOverlay then
  // fills it.
  void Draw() {
    batch.Begin(ui->ScreenSize());
    ui->DrawOverlay(batch, render);
  }
  // Sums the nodes of every tree without asking whether a node is drawn, so rows scrolled out of
  // view count as well.
  std::size_t Elements() const {
    std::size_t n = 0;
    for (const UiTree& t : ui->Trees()) n += t.nodes.size();
    return n;
  }
};

// Built on the first call and then shared by the menu benchmarks. Whatever one of them leaves
// behind, such as a scroll position, is what the next one starts from.
MenuFixture& Fixture() {
  static MenuFixture f(Menu());
  return f;
}

// A separate engine and scene, so the grid does not add to the cost of the menu. It is built only
// if its benchmark runs.
MenuFixture& GridFixture() {
  static MenuFixture f(Grid());
  return f;
}

// Everything the interface does for one drawn frame: lay out, then build the overlay.
void BM_MenuLayoutAndDraw(benchmark::State& state) {
  // Fetched before the loop, so loading the scene is not timed.
  MenuFixture& f = Fixture();
  for (auto _ : state) {
    f.Draw();
    benchmark::DoNotOptimize(f.batch.Vertices().data());
  }
  // Read once after the loop, from the last draw. They describe the size of the workload, so a
  // change in time can be told from a change in content.
  state.counters["elements"] = static_cast<double>(f.Elements());
  state.counters["vertices"] = static_cast<double>(f.batch.Vertices().size());
  state.counters["commands"] = static_cast<double>(f.batch.Commands().size());
}
BENCHMARK(BM_MenuLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same with every element on screen: 300 drawn elements, nothing culled.
void BM_GridAllVisibleLayoutAndDraw(benchmark::State& state) {
  // The element count is close to the menu's, so the difference between the two results comes
  // mainly from what is drawn.
  MenuFixture& f = GridFixture();
  for (auto _ : state) {
    f.Draw();
    benchmark::DoNotOptimize(f.batch.Vertices().data());
  }
  state.counters["elements"] = static_cast<double>(f.Elements());
  state.counters["vertices"] = static_cast<double>(f.batch.Vertices().size());
  state.counters["commands"] = static_cast<double>(f.batch.Commands().size());
}
BENCHMARK(BM_GridAllVisibleLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// Nothing in the scene changes between passes, so this times a layout refresh of a settled tree,
// without building the overlay.
void BM_MenuLayoutOnly(benchmark::State& state) {
  MenuFixture& f = Fixture();
  for (auto _ : state) f.ui->RefreshLayout();
}
BENCHMARK(BM_MenuLayoutOnly)->Unit(benchmark::kMicrosecond);

// The input half of a frame: layout and routing a finger dragging the list.
void BM_MenuPointerRouting(benchmark::State& state) {
  MenuFixture& f = Fixture();
  float y = 400.0f;
  // The finger goes down once, outside the loop, so each Move continues the same drag.
  f.input.OnTouch(1, TouchAction::Down, {960.0f, y});
  for (auto _ : state) {
    // The finger climbs in steps of 3 from 400 to 703, the first value above 700, then jumps back
    // to 400. That keeps it in a fixed band however many iterations run.
    y = y > 700.0f ? 400.0f : y + 3.0f;
    f.input.OnTouch(1, TouchAction::Move, {960.0f, y});
    f.ui->SampleInput();
    // No engine frame runs in this loop, so the input state is moved on by hand, after SampleInput
    // has read the move.
    f.input.BeginFrame();
  }
  // The fixture is shared, so the touch is ended here and not left down for the next benchmark.
  f.input.OnTouch(1, TouchAction::Up, {960.0f, y});
}
BENCHMARK(BM_MenuPointerRouting)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the menu (its components' per-frame and late calls included).
void BM_MenuEngineFrame(benchmark::State& state) {
  // The step is always a sixtieth of a second of game time, however long the iteration really
  // takes, so the work does not depend on the speed of the machine.
  MenuFixture& f = Fixture();
  for (auto _ : state) {
    f.engine.RunFrame(1.0f / 60.0f);
    f.Draw();
  }
}
BENCHMARK(BM_MenuEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rb
BENCHMARK_MAIN();
