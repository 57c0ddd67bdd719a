/*
 * Bakes printable ASCII and a hollow replacement box into a distance-field atlas without reading a
 * font file. A character's strokes become boxes in grid cells, the boxes are filled into a pixel
 * mask, and the mask becomes a distance field with a quad measured in ems. One whole number of
 * pixels per cell, chosen once, sets the scale of all the glyphs.
 */
#include "platform/ui/BuiltinFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/FontAtlasBuilder.h"
#include "platform/core/Utf8.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace rb {
namespace {

// The stroke font draws on a grid: caps 7 cells tall above the baseline at row 7, descenders
// to row 9, 12 rows from line to line. Ten cells make an em.
constexpr float kCellsPerEm = 10.0f;
constexpr float kBaselineRow = 7.0f;
constexpr int kRows = 10;

struct Box {
  float x0, y0, x1, y1;  // cells, y down from the top of the line
};

std::vector<Box> StrokeBoxes(char c, float& advanceCells) {
  char text[2] = {c, '\0'};
  std::vector<float> vertices(4 * 4 * 64);  // x, y, z, colour per vertex; 4 vertices per quad
  const int quads = stb_easy_font_print(0.0f, 0.0f, text, nullptr, vertices.data(),
                                        static_cast<int>(vertices.size() * sizeof(float)));
  advanceCells = static_cast<float>(stb_easy_font_width(text));
  std::vector<Box> boxes;
  for (int q = 0; q < quads; ++q) {
    const float* v = &vertices[static_cast<std::size_t>(q) * 16];
    boxes.push_back(Box{v[0], v[1], v[8], v[9]});  // vertex 0 and vertex 2 are opposite corners
  }
  return boxes;
}

std::vector<Box> StandInBoxes(float& advanceCells) {
  advanceCells = 7.0f;
  return {{0, 0, 5, 1}, {0, 6, 5, 7}, {0, 1, 1, 6}, {4, 1, 5, 6}};
}

// The mask is padded by `spread` pixels on each side, which leaves room for the distances outside
// the strokes. A character without boxes, such as the space, keeps its advance but gets no bitmap.
GlyphBitmap Rasterise(char32_t codepoint, const std::vector<Box>& boxes, float advanceCells, int cell, int spread) {
  GlyphBitmap out;
  out.glyph.codepoint = codepoint;
  const float em = kCellsPerEm * static_cast<float>(cell);
  out.glyph.advance = advanceCells / kCellsPerEm;
  if (boxes.empty()) return out;
  float widthCells = 0.0f;
  for (const Box& b : boxes) widthCells = std::max(widthCells, b.x1);
  const int w = static_cast<int>(std::ceil(widthCells)) * cell + 2 * spread;
  const int h = kRows * cell + 2 * spread;
  std::vector<uint8_t> mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixel centres are tested: with cell 3 and spread 4, x = 4 gives 0.5 / 3 = 0.17, inside
      // cell 0, while x = 3 gives -0.17 and stays empty as padding.
      const float cx = (static_cast<float>(x - spread) + 0.5f) / static_cast<float>(cell);
      const float cy = (static_cast<float>(y - spread) + 0.5f) / static_cast<float>(cell);
      for (const Box& b : boxes) {
        if (cx >= b.x0 && cx < b.x1 && cy >= b.y0 && cy < b.y1) {
          mask[static_cast<std::size_t>(y * w + x)] = 1;
          break;
        }
      }
    }
  }
  out.width = w;
  out.height = h;
  out.sdf = DistanceFieldFromMask(mask, w, h, spread);
  const float s = static_cast<float>(spread);
  // Mask rows run down but the quad's y runs up from the baseline. With cell 3 and spread 4 an em
  // is 30 pixels, so y goes from -(9 + 4) / 30 = -0.43 to (21 + 4) / 30 = 0.83.
  out.glyph.quadMin = {-s / em, -((static_cast<float>(kRows) - kBaselineRow) * static_cast<float>(cell) + s) / em};
  out.glyph.quadMax = {(static_cast<float>(w) - s) / em, (kBaselineRow * static_cast<float>(cell) + s) / em};
  return out;
}

}  // namespace

FontAtlas BuildBuiltinFace(float pixelSize, int spread, int atlasWidth) {
  // A pixelSize of 48 gives 5 pixels per cell and so an em of 50; anything under 25 gives 2.
  const int cell = std::max(2, static_cast<int>(std::lround(pixelSize / kCellsPerEm)));
  const float em = kCellsPerEm * static_cast<float>(cell);
  FontAtlasBuilder builder(FontMetrics{0.8f, -0.3f, 0.1f}, em, spread);
  for (char c = 0x20; c <= 0x7E; ++c) {
    float advance = 0.0f;
    const std::vector<Box> boxes = StrokeBoxes(c, advance);
    builder.Add(Rasterise(static_cast<char32_t>(c), boxes, advance, cell, spread));
  }
  float advance = 0.0f;
  const std::vector<Box> box = StandInBoxes(advance);
  builder.Add(Rasterise(kReplacementCharacter, box, advance, cell, spread));
  return builder.Build(atlasWidth, true);
}

}  // namespace rb
