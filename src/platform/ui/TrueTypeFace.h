#pragma once
// Private to the ui module: one TrueType face read with stb_truetype, checked well enough that
// a truncated or garbled file is refused instead of being read past its end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FontAtlasBuilder.h"

namespace rb {

class TrueTypeFace {
 public:
  /// Reads and checks the font file at `path`; empty with `error` naming the file on failure.
  [[nodiscard]] static std::optional<TrueTypeFace> Open(const std::string& path, std::string& error);
  /// Checks font data already in memory; `name` labels it in `error`.
  [[nodiscard]] static std::optional<TrueTypeFace> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                             std::string& error);

  TrueTypeFace(TrueTypeFace&&) noexcept;
  TrueTypeFace& operator=(TrueTypeFace&&) noexcept;
  ~TrueTypeFace();

  /// The name it was opened under (its path).
  const std::string& Name() const;
  /// True when glyph `glyphIndex`'s outline data is whole, so Render can draw it.
  bool CanRender(int glyphIndex) const;
  /// The face's glyph for `codepoint`; 0 (the missing-glyph box) when it has none.
  int FindGlyph(char32_t codepoint) const;
  /// Vertical metrics in em.
  FontMetrics Metrics() const;
  /// Renders glyph `glyphIndex` as a distance field at `pixelSize` per em, labelled `codepoint`;
  /// a glyph without ink gives a bitmap of size 0 with its advance. Empty when the glyph's data
  /// lies outside the file.
  std::optional<GlyphBitmap> Render(int glyphIndex, char32_t codepoint, float pixelSize, int spread) const;
  /// Kerning between two glyphs of this face, in em.
  float Kerning(int leftGlyph, int rightGlyph) const;
  /// True when the face has any kerning data at all (so pairs are worth asking for).
  bool HasKerning() const;

 private:
  struct Impl;
  explicit TrueTypeFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
