// Costs of the interface building blocks: baking at load, laying out when a label changes,
// drawing sprites at load.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteGenerator.h"
#include "platform/ui/TextLayout.h"

namespace rb {
namespace {

// Baked on the first call and shared by the text layout benchmarks. The lambda gives Load a place
// for its error text while the atlas itself stays const.
const FontAtlas& Body() {
  static const FontAtlas atlas = [] {
    std::string error;
    return FontAtlas::Load(DefaultBodyFaceFiles(), FontAtlasSettings{}, error);
  }();
  return atlas;
}

// The literals join into one string with three coloured spans, so parsing has tags to split as
// well as plain text.
const char* kParagraph =
    "Drag the <color=#ffd21e>left stick</color> to move and the right one to attack. Grab a weapon by walking into "
    "it, throw items from the inventory, and knock your opponents out of the arena before the timer runs out. "
    "Every win earns <color=#2ee6a8>gems</color> and <color=#ffd21e>golds</color> for new skins and weapons.";

// The list of faces is made once outside the loop. Each pass bakes a new atlas, and destroying it
// is timed too.
void BM_FontAtlasBakeBodyFace(benchmark::State& state) {
  const std::vector<std::string> faces = DefaultBodyFaceFiles();
  for (auto _ : state) {
    std::string error;
    FontAtlas atlas = FontAtlas::Load(faces, FontAtlasSettings{}, error);
    benchmark::DoNotOptimize(atlas.GlyphCount());
  }
}
BENCHMARK(BM_FontAtlasBakeBodyFace)->Unit(benchmark::kMillisecond);

void BM_RichTextParse(benchmark::State& state) {
  for (auto _ : state) {
    RichText parsed = RichText::Parse(kParagraph);
    benchmark::DoNotOptimize(parsed.Runs().size());
  }
}
BENCHMARK(BM_RichTextParse);

// Lays out several lines at a fixed size in a box 600 wide, the counterpart to the size search
// below.
void BM_TextLayoutParagraph(benchmark::State& state) {
  TextStyle style;
  style.fontSize = 28;
  const UiRect rect{{0, 0}, {600, 400}};
  for (auto _ : state) {
    TextLayoutResult r = TextLayout::Layout(Body(), kParagraph, rect, style);
    benchmark::DoNotOptimize(r.quads.data());
  }
}
BENCHMARK(BM_TextLayoutParagraph);

// The size is not given but looked for between 10 and 120, so that the label fits 320 by 90. The
// chosen size comes back in the result.
void BM_TextLayoutBestFitLabel(benchmark::State& state) {
  TextStyle style;
  style.bestFit = true;
  style.bestFitMinSize = 10;
  style.bestFitMaxSize = 120;
  const UiRect rect{{0, 0}, {320, 90}};
  for (auto _ : state) {
    TextLayoutResult r = TextLayout::Layout(Body(), "RESPAWNING IN 3", rect, style);
    benchmark::DoNotOptimize(r.fontSize);
  }
}
BENCHMARK(BM_TextLayoutBestFitLabel);

// Each pass draws the picture from nothing; the panel alone covers 256 * 256 = 65536 pixels.
void BM_SpriteRoundedPanelWithShadow(benchmark::State& state) {
  RoundedRectStyle style;
  style.size = {256, 256};
  style.radius = 32;
  style.borderWidth = 6;
  style.shadow.enabled = true;
  for (auto _ : state) {
    GeneratedSprite sprite = SpriteGenerator::RoundedRect(style);
    benchmark::DoNotOptimize(sprite.image.pixels.data());
  }
}
BENCHMARK(BM_SpriteRoundedPanelWithShadow)->Unit(benchmark::kMicrosecond);

// Borders of 40 leave a middle of 128 - 80 = 48 in the source, stretched to 560 by 280 in the
// target.
void BM_NineSliceMesh(benchmark::State& state) {
  const SpriteBorders borders{40, 40, 40, 40};
  for (auto _ : state) {
    UiMesh mesh = NineSlice::BuildMesh(UiRect{{0, 0}, {640, 360}}, {128, 128}, borders);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
}
BENCHMARK(BM_NineSliceMesh);

}  // namespace
}  // namespace rb
BENCHMARK_MAIN();
