#pragma once
// Fonts for the interface, rasterised once at load into one R8 atlas of signed distance fields.
// A distance field stays sharp when drawn far larger or smaller than it was baked, and the same
// texels give outlines and drop shadows for the bold display text.
//
// Units: glyph geometry and font metrics are in em (multiply by the font size in pixels), with
// y up from the baseline and x from the pen position. Texture coordinates follow UiImage: v = 0 on
// the atlas's first (top) row.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiImage.h"

namespace rb {

/// Vertical metrics of a face, in em.
struct FontMetrics {
  /// Top of the tallest glyphs above the baseline (positive).
  float ascent = 0.8f;
  /// Bottom of the deepest glyphs (negative: below the baseline).
  float descent = -0.2f;
  /// Extra space the face asks for between lines.
  float lineGap = 0.0f;
  /// Baseline-to-baseline distance at line spacing 1.
  float LineHeight() const { return ascent - descent + lineGap; }
};

/// One character's quad and advance.
struct FontGlyph {
  char32_t codepoint = 0;
  /// Pen advance to the next character, in em.
  float advance = 0.0f;
  /// Corners of the quad to draw, in em relative to the pen on the baseline (y up); the quad
  /// includes the distance field's margin around the ink.
  glm::vec2 quadMin{0.0f};
  glm::vec2 quadMax{0.0f};
  /// Texture coordinates at quadMin (bottom-left) and quadMax (top-right); so uvMin.y > uvMax.y.
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};

  /// False for glyphs with no ink (space).
  bool HasQuad() const { return quadMax.x > quadMin.x && quadMax.y > quadMin.y; }
};

/// How an atlas is baked.
struct FontAtlasSettings {
  /// Em size in atlas pixels the distance fields are rendered at.
  float pixelSize = 48.0f;
  /// Reach of the distance field on each side of the outline, in atlas pixels: the widest
  /// outline or softest shadow the text can have, relative to pixelSize.
  int spread = 8;
  /// Width of the atlas image; its height grows to fit (a power of two).
  int atlasWidth = 1024;
  /// The characters to bake; U+FFFD is always added as the stand-in for missing ones.
  std::u32string codepoints = DefaultCharacters();

  /// Printable ASCII and Latin-1, the typographic punctuation of Windows-1252 (quotes, dashes,
  /// ellipsis, bullet, euro), arrows, check marks and the stars ★ ☆.
  static std::u32string DefaultCharacters();
};

/// The body face's file (Debian fonts-dejavu-core): a clean sans for running text.
std::vector<std::string> DefaultBodyFaceFiles();
/// The display face's files for titles and counters, in order of preference: a rounded bold face
/// (Debian fonts-comfortaa), then DejaVu Sans Bold, then DejaVu Sans to fill in the characters
/// (stars, arrows) the rounded face lacks. Load skips, and names in its error, any not installed.
std::vector<std::string> DefaultDisplayFaceFiles();

class FontAtlas {
 public:
  /// Texel value on the outline.
  static constexpr int kOnEdgeValue = 128;

  /// An empty atlas: every character reads as an empty glyph (nothing to draw).
  FontAtlas();

  /// Bakes the faces at `facePaths` (TrueType files). The first face that loads is the primary
  /// one: its metrics set the line height and its characters win; each later face only fills in
  /// characters the earlier ones lack (a star missing from a display face comes from the body
  /// face). A face that cannot be read, is not a valid font or has damaged outlines is skipped
  /// and named in `error` ("<path>: cannot open the file"); when none is left, the built-in face
  /// stands in so text still shows. `error` is empty when every face loaded.
  [[nodiscard]] static FontAtlas Load(std::span<const std::string> facePaths, const FontAtlasSettings& settings,
                                      std::string& error);
  /// The same from font files already in memory; `names` label them in `error` (one per font).
  [[nodiscard]] static FontAtlas LoadFromMemory(std::span<const std::vector<uint8_t>> fonts,
                                                std::span<const std::string> names,
                                                const FontAtlasSettings& settings, std::string& error);
  /// A plain blocky face built into the engine (printable ASCII; other characters show the
  /// stand-in box). Needs no file.
  [[nodiscard]] static FontAtlas Builtin(const FontAtlasSettings& settings);
  /// An atlas made of given parts (tools and tests); kerning pairs are (left, right, em).
  [[nodiscard]] static FontAtlas FromParts(FontMetrics metrics, std::vector<FontGlyph> glyphs, UiImage image,
                                           float pixelSize, int spread,
                                           std::span<const std::tuple<char32_t, char32_t, float>> kerning = {});

  // --- Glyphs ---
  /// The glyph baked for `codepoint`; nullptr when it was not baked or no face has it.
  const FontGlyph* Find(char32_t codepoint) const;
  /// The glyph for `codepoint`, or the stand-in glyph (U+FFFD, else the face's missing-glyph box,
  /// else '?', else an empty glyph) when there is none.
  const FontGlyph& GlyphOrStandIn(char32_t codepoint) const;
  /// Extra advance between two characters, in em (usually negative, as in "AV"); 0 when the
  /// faces give none or the two come from different faces.
  float Kerning(char32_t left, char32_t right) const;
  /// Number of glyphs baked.
  std::size_t GlyphCount() const { return glyphs_.size(); }
  /// Every baked glyph, in bake order.
  std::span<const FontGlyph> Glyphs() const { return glyphs_; }
  /// Every kerning pair (left, right, em), ordered by left then right character.
  std::vector<std::tuple<char32_t, char32_t, float>> KerningPairs() const;

  // --- The face and the atlas ---
  /// The primary face's vertical metrics, em.
  const FontMetrics& Metrics() const { return metrics_; }
  /// The R8 distance-field image. A texel v lies (v − 128) / 128 × Spread() atlas pixels inside
  /// the outline (negative: outside).
  const UiImage& Pixels() const { return image_; }
  /// Em size in atlas pixels the glyphs were baked at.
  float PixelSize() const { return pixelSize_; }
  /// Distance-field reach in atlas pixels.
  int Spread() const { return spread_; }
  /// True when no face file could be used and the built-in face stands in.
  bool IsBuiltin() const { return builtin_; }

 private:
  static uint64_t PairKey(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
  void Index();

  FontMetrics metrics_;
  std::vector<FontGlyph> glyphs_;
  std::unordered_map<char32_t, std::size_t> byCodepoint_;
  std::unordered_map<uint64_t, float> kerning_;
  UiImage image_ = UiImage{0, 0, 1, {}};
  float pixelSize_ = 48.0f;
  int spread_ = 8;
  bool builtin_ = false;
  FontGlyph empty_;
  std::size_t standIn_ = SIZE_MAX;  // index into glyphs_, or SIZE_MAX for empty_

  friend class FontAtlasBuilder;
};

}  // namespace rb
