#pragma once
// Private to the ui module: gathers rendered glyphs from any face and packs them into a
// FontAtlas.
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/ui/FontAtlas.h"

namespace rb {

/// One glyph's distance field before packing: `glyph` has its em geometry, not yet its UVs.
struct GlyphBitmap {
  FontGlyph glyph;
  int width = 0;
  int height = 0;
  /// width × height bytes, top row first.
  std::vector<uint8_t> sdf;
};

class FontAtlasBuilder {
 public:
  FontAtlasBuilder(FontMetrics metrics, float pixelSize, int spread);

  /// Adds a glyph; a later glyph for the same code point is ignored.
  void Add(GlyphBitmap bitmap);
  /// Records a kerning pair in em.
  void AddKerning(char32_t left, char32_t right, float em);
  /// True when `codepoint` was added.
  bool Has(char32_t codepoint) const;

  /// Packs every glyph into an image `atlasWidth` wide (wider if one glyph needs it) and returns
  /// the atlas.
  [[nodiscard]] FontAtlas Build(int atlasWidth, bool builtin);

 private:
  FontMetrics metrics_;
  float pixelSize_ = 48.0f;
  int spread_ = 8;
  std::vector<GlyphBitmap> glyphs_;
  std::vector<std::tuple<char32_t, char32_t, float>> kerning_;
};

/// Turns a coverage mask (1 inside, 0 outside; width × height, top row first) into a distance
/// field of the same size with the atlas's encoding: 128 on the edge, ±128 per `spread` pixels.
/// Distances are exact Euclidean distances between texel centres, less half a texel.
std::vector<uint8_t> DistanceFieldFromMask(const std::vector<uint8_t>& mask, int width, int height, int spread);

}  // namespace rb
