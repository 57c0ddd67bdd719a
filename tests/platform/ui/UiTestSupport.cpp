/*
 * Renders laid-out text on the CPU from a distance-field atlas, so text can be checked without a
 * GPU. A preview is up to three passes over the same glyph quads, each pixel going from an atlas
 * sample to a distance, then to a coverage and a blend. The font and the output folder are shared
 * by the tests that ask for them.
 */
#include "platform/ui/UiTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rb::test {

const FontAtlas& BodyFont() {
  static const FontAtlas atlas = [] {
    std::string error;
    const std::vector<std::string> paths = {kBodyFontPath};
    FontAtlas loaded = FontAtlas::Load(paths, FontAtlasSettings{}, error);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // lambda that returns the atlas.
    EXPECT_TRUE(error.empty()) << error;
    return loaded;
  }();
  return atlas;
}

std::filesystem::path OutputDir() {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "ragbrawl-ui";
  std::error_code ignored;
  // An error is dropped here; if the folder is unusable, the later write into it fails and reports
  // that.
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

namespace {

// Bilinear sample of the atlas at uv, as a distance in atlas pixels (positive inside).
float SampleDistance(const FontAtlas& atlas, glm::vec2 uv) {
  const UiImage& img = atlas.Pixels();
  // Texel centres lie at half coordinates, so the shift makes a position of 10.5 read texel 10
  // with no mixing.
  const float x = uv.x * static_cast<float>(img.width) - 0.5f;
  const float y = uv.y * static_cast<float>(img.height) - 0.5f;
  // Floor, not a plain cast: -0.25 must give -1 with a fraction of 0.75, where a cast would give 0
  // and a negative weight.
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) { return static_cast<float>(img.At(px, py)); };
  const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  const float v = top * (1 - fy) + bottom * fy;
  // The edge value maps to 0, a stored 0 to minus the spread, and twice the edge value to plus the
  // spread.
  return (v - FontAtlas::kOnEdgeValue) / FontAtlas::kOnEdgeValue * static_cast<float>(atlas.Spread());
}

// Mixes a colour over one pixel, with `row` counted from the top. Half coverage of white over 90
// gives 45 + 127.5, stored as 173.
void Blend(UiImage& canvas, int x, int row, glm::vec4 color, float coverage) {
  const float a = std::clamp(coverage, 0.0f, 1.0f) * color.a;
  if (a <= 0.0f) return;
  for (int c = 0; c < 3; ++c) {
    uint8_t& dst = canvas.pixels[canvas.Index(x, row, c)];
    dst = static_cast<uint8_t>(std::lround(static_cast<float>(dst) * (1 - a) + color[c] * 255.0f * a));
  }
  uint8_t& alpha = canvas.pixels[canvas.Index(x, row, 3)];
  alpha = static_cast<uint8_t>(std::lround(static_cast<float>(alpha) * (1 - a) + 255.0f * a));
}

// Draws every quad once, moved by `shift` and thickened by `growEm`; a null `fixedColor` keeps
// each glyph's own colour. Growth does not enlarge the quad, and once growEm times PixelSize()
// reaches the atlas spread, even the farthest texels count as inside and the glyph fills its quad
// as a box.
void DrawPass(UiImage& canvas, const FontAtlas& atlas, const TextLayoutResult& layout, glm::vec2 shift,
              float growEm, const glm::vec4* fixedColor) {
  for (const GlyphQuad& q : layout.quads) {
    const glm::vec2 lo = q.min + shift;
    const glm::vec2 hi = q.max + shift;
    // Screen pixels per atlas pixel: the quad's size against the glyph's size in the atlas.
    const float scale = layout.fontSize / atlas.PixelSize();
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(canvas.height, static_cast<int>(hi.y) + 1); ++y) {
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(canvas.width, static_cast<int>(hi.x) + 1); ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const glm::vec2 t = (p - lo) / (hi - lo);
        // The loops round outwards to whole pixels, so centres just outside the quad are dropped
        // before they sample a neighbouring glyph.
        if (t.x < 0 || t.y < 0 || t.x > 1 || t.y > 1) continue;
        const float d = SampleDistance(atlas, q.uvMin + t * (q.uvMax - q.uvMin)) * scale + growEm * layout.fontSize;
        // The half turns distance into a one-pixel soft edge: -0.5 gives no ink, 0 gives half and
        // 0.5 gives full.
        Blend(canvas, x, canvas.height - 1 - y, fixedColor ? *fixedColor : q.color, d + 0.5f);
      }
    }
  }
}

}  // namespace

void DrawTextPreview(UiImage& canvas, const FontAtlas& atlas, const TextLayoutResult& layout, const PreviewStyle& style) {
  // The passes go from back to front, each over the whole text, so one letter's outline cannot
  // cover its neighbour's fill. The shadow grows by the outline width to match the outlined shape.
  if (style.shadowOffset != glm::vec2(0.0f)) DrawPass(canvas, atlas, layout, style.shadowOffset, style.outlineEm, &style.shadowColor);
  if (style.outlineEm > 0.0f) DrawPass(canvas, atlas, layout, glm::vec2(0.0f), style.outlineEm, &style.outlineColor);
  DrawPass(canvas, atlas, layout, glm::vec2(0.0f), 0.0f, nullptr);
}

}  // namespace rb::test
