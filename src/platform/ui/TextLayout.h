#pragma once
// Places the characters of a label in its rectangle: alignment, word wrapping, line spacing,
// best fit and overflow, giving one textured quad per visible glyph. Positions are canvas units
// with y up; the font size is the em size in the same units.
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiRect.h"

namespace rb {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
/// Wrap: lines break between words to stay inside the width (a word wider than the whole width
/// breaks between its letters). Overflow: lines break only at line feeds and may run past it.
enum class HorizontalOverflow { Wrap, Overflow };
/// Truncate: lines that do not fit entirely inside the height are not shown (all of them, when
/// not even the first fits). Overflow: every line is shown, the block aligned as if it fitted.
enum class VerticalOverflow { Truncate, Overflow };

struct TextStyle {
  /// Em size in canvas units.
  float fontSize = 32.0f;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  /// Multiplies the face's line height.
  float lineSpacing = 1.0f;
  /// Ignore fontSize and use the largest whole size in [bestFitMinSize, bestFitMaxSize] at which
  /// every line shows and no word has to break (the minimum when none does).
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  float bestFitMaxSize = 40.0f;
  /// Read <color> tags (RichText); when false the text shows exactly as written.
  bool richText = true;
  /// Colour of text outside colour tags (RGBA in [0, 1]).
  glm::vec4 color{1.0f};
};

/// One glyph to draw.
struct GlyphQuad {
  /// Corners in canvas units (y up), including the distance field's margin.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  /// Atlas coordinates at `min` and at `max` (see FontGlyph).
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  glm::vec4 color{1.0f};
  char32_t codepoint = 0;
  /// Index of its line in TextLayoutResult::lines.
  int line = 0;
};

/// One laid-out line.
struct TextLine {
  /// Baseline height in canvas units.
  float baseline = 0.0f;
  /// Pen position where the line starts and its width without trailing spaces.
  float left = 0.0f;
  float width = 0.0f;
  /// The line's characters as indices into the plain text's code points (markup removed).
  std::size_t firstChar = 0;
  std::size_t charCount = 0;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  /// The size used (best fit's choice, else the style's).
  float fontSize = 0.0f;
  /// Width of the widest shown line × height of the shown lines (ascent of the first to descent
  /// of the last), canvas units.
  glm::vec2 size{0.0f};
  /// Lines were left out because they did not fit the height.
  bool truncated = false;
  /// A word wider than the whole width had to break between its letters.
  bool brokeWords = false;
};

class TextLayout {
 public:
  /// Lays `text` (UTF-8, with colour tags when style.richText) out in `rect`. Characters the atlas
  /// lacks show its stand-in glyph; a non-positive or non-finite size lays out nothing.
  [[nodiscard]] static TextLayoutResult Layout(const FontAtlas& atlas, std::string_view text, const UiRect& rect,
                                               const TextStyle& style);
  /// The size the text wants at style.fontSize: the widest line × the height of all lines, with
  /// lines wrapped at `maxWidth` (only when wrapping; infinite: only line feeds break).
  [[nodiscard]] static glm::vec2 PreferredSize(const FontAtlas& atlas, std::string_view text, const TextStyle& style,
                                               float maxWidth = std::numeric_limits<float>::infinity());
};

}  // namespace rb
