/*
 * Breaks text into lines and places a textured quad for each glyph that has one, in a rectangle
 * whose y axis points up. Text is first decoded to a flat list of coloured characters, which
 * LineBreaker splits into spans of indices; best fit repeats that breaking at several sizes before
 * the final one is laid out. Measuring a preferred size uses the same decoding and breaking but
 * places nothing, so both agree on where lines end.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// Slack for comparing laid-out extents with the rectangle, so text that fits exactly on paper
// is not pushed onto another line by rounding.
constexpr float kFitSlack = 1e-3f;

struct Char {
  char32_t cp = 0;
  glm::vec4 color{1.0f};
};

// A half-open range of indices into the decoded characters, not bytes of the source text; the
// width is already scaled by the font size.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;  // trailing spaces excluded
  float width = 0.0f;
};

struct Broken {
  std::vector<LineSpan> lines;
  bool brokeWord = false;
};

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Flattens the runs into one list, so kerning and line breaking work across colour changes.
// Dropping carriage returns makes CR LF count as one line feed.
std::vector<Char> Decode(std::string_view text, const TextStyle& style) {
  std::vector<Char> chars;
  auto add = [&](std::string_view utf8, glm::vec4 color) {
    for (char32_t cp : DecodeUtf8(utf8)) {
      if (cp == U'\r') continue;
      chars.push_back(Char{cp == U'\t' ? U' ' : cp, color});
    }
  };
  if (style.richText) {
    const RichText parsed = RichText::Parse(text, style.color);
    for (const RichTextRun& run : parsed.Runs()) add(run.text, run.color);
  } else {
    add(text, style.color);
  }
  return chars;
}

class LineBreaker {
 public:
  LineBreaker(const FontAtlas& atlas, const std::vector<Char>& chars, float size)
      : atlas_(atlas), chars_(chars), size_(size) {}

  // `afterPrevious` must be false for index 0, as it reads the character before. The first
  // character of a line passes false, so it is not kerned against the line above.
  float Advance(std::size_t i, bool afterPrevious) const {
    const char32_t cp = chars_[i].cp;
    float em = atlas_.GlyphOrStandIn(cp).advance;
    if (afterPrevious) em += atlas_.Kerning(chars_[i - 1].cp, cp);
    return em * size_;
  }

  // Greedy breaking: each line takes as many words as fit in `maxWidth`. Spaces never push a
  // line over (they hang past the edge) and are left out of its width at either end of a wrap.
  Broken Break(float maxWidth) const {
    // With advances of 10, no kerning and a width of 50, "abc def" notes a break after "abc"
    // (breakEnd 3, breakWidth 30, breakNext 4). "d" reaches 50 and fits, "e" would reach 60, so
    // the line is {0, 3, 30} and the next starts at 4, measuring "d" afresh.
    Broken out;
    const std::size_t n = chars_.size();
    std::size_t start = 0;
    while (start < n) {
      float x = 0.0f;
      std::size_t inkEnd = start;  // one past the last non-space of the line so far
      float inkWidth = 0.0f;
      bool canBreak = false;       // a space run after some ink: the line may end there
      std::size_t breakEnd = 0;
      std::size_t breakNext = 0;
      float breakWidth = 0.0f;
      bool wrapped = false;
      std::size_t j = start;
      while (j < n && chars_[j].cp != U'\n') {
        const float advance = Advance(j, j > start);
        if (IsBreakingSpace(chars_[j].cp)) {
          // Only the first space after ink records a break; later spaces of the run just move
          // breakNext on. Leading spaces record none, having no ink before them.
          if (inkEnd > start && inkEnd == j) {
            canBreak = true;
            breakEnd = inkEnd;
            breakWidth = inkWidth;
          }
          x += advance;
          ++j;
          if (canBreak) breakNext = j;
          continue;
        }
        // The first character of a line is accepted however wide it is. Without `j > start` a
        // width of 0 would never advance; with it, each line takes at least one character.
        if (x + advance > maxWidth + kFitSlack && j > start) {
          if (canBreak) {
            out.lines.push_back({start, breakEnd, breakWidth});
            start = breakNext;
          } else {
            // With no ink yet, only leading spaces overflowed, so no word was split.
            out.brokeWord = out.brokeWord || inkEnd > start;
            out.lines.push_back({start, inkEnd, inkWidth});
            start = j;
          }
          wrapped = true;
          break;
        }
        x += advance;
        ++j;
        inkEnd = j;
        inkWidth = x;
      }
      if (wrapped) continue;
      out.lines.push_back({start, inkEnd, inkWidth});
      start = j + 1;  // past the line feed (or past the end)
      if (j + 1 == n) out.lines.push_back({n, n, 0.0f});  // a final line feed opens an empty line
    }
    return out;
  }

 private:
  const FontAtlas& atlas_;
  const std::vector<Char>& chars_;
  float size_;
};

float Widest(const Broken& broken) {
  float w = 0.0f;
  for (const LineSpan& line : broken.lines) w = std::max(w, line.width);
  return w;
}

// The first line takes its ascent and descent, each further one a line step: at size 10 with
// ascent 0.8, descent -0.2, line height 1.2 and spacing 1, three lines take 10 + 2 × 12 = 34.
float BlockHeight(const FontMetrics& m, float size, float lineSpacing, std::size_t lines) {
  if (lines == 0) return 0.0f;
  return (m.ascent - m.descent) * size + static_cast<float>(lines - 1) * m.LineHeight() * size * lineSpacing;
}

float SafeSpacing(float spacing) { return std::isfinite(spacing) ? spacing : 1.0f; }

// Tests both extents whatever the overflow modes say, and counts a split word as not fitting, so
// best fit picks a smaller size before it breaks words.
bool Fits(const FontAtlas& atlas, const std::vector<Char>& chars, float size, const UiRect& rect, const TextStyle& style) {
  const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap;
  const float width = std::max(rect.Width(), 0.0f);
  const Broken broken = LineBreaker(atlas, chars, size).Break(wrap ? width : std::numeric_limits<float>::infinity());
  if (broken.brokeWord || Widest(broken) > width + kFitSlack) return false;
  return BlockHeight(atlas.Metrics(), size, SafeSpacing(style.lineSpacing), broken.lines.size()) <=
         std::max(rect.Height(), 0.0f) + kFitSlack;
}

float BestFitSize(const FontAtlas& atlas, const std::vector<Char>& chars, const UiRect& rect, const TextStyle& style) {
  float lowLimit = std::isfinite(style.bestFitMinSize) ? style.bestFitMinSize : 1.0f;
  float highLimit = std::isfinite(style.bestFitMaxSize) ? style.bestFitMaxSize : lowLimit;
  if (lowLimit > highLimit) std::swap(lowLimit, highLimit);
  // Limits round inward to whole sizes of at least 1: 10.4 to 12.9 becomes 11 to 12.
  int low = std::max(1, static_cast<int>(std::ceil(lowLimit)));
  int high = std::max(low, static_cast<int>(std::floor(highLimit)));
  if (Fits(atlas, chars, static_cast<float>(high), rect, style)) return static_cast<float>(high);
  // Fitting only gets harder as the size grows, so the largest fitting size is found by halving.
  int best = low;
  // The top size has already failed. From 10 to 40 with 18 the largest that fits, the search tries
  // 24, 16, 20, 18 and 19. When nothing fits, `best` stays at the lowest size.
  --high;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    if (Fits(atlas, chars, static_cast<float>(mid), rect, style)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return static_cast<float>(best);
}

}  // namespace

TextLayoutResult TextLayout::Layout(const FontAtlas& atlas, std::string_view text, const UiRect& rect,
                                    const TextStyle& style) {
  TextLayoutResult result;
  const std::vector<Char> chars = Decode(text, style);
  const float size = style.bestFit ? BestFitSize(atlas, chars, rect, style) : style.fontSize;
  result.fontSize = size;
  // The size is reported even when there are no lines.
  if (!std::isfinite(size) || size <= 0.0f || chars.empty()) return result;

  const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap;
  const LineBreaker breaker(atlas, chars, size);
  const Broken broken = breaker.Break(wrap ? std::max(rect.Width(), 0.0f) : std::numeric_limits<float>::infinity());
  result.brokeWords = broken.brokeWord;

  const FontMetrics& m = atlas.Metrics();
  const float spacing = SafeSpacing(style.lineSpacing);
  const float lineStep = m.LineHeight() * size * spacing;
  std::size_t shown = broken.lines.size();
  // Drops whole lines from the end, possibly all of them; the vertical alignment below then uses
  // the height of those left.
  if (style.verticalOverflow == VerticalOverflow::Truncate) {
    while (shown > 0 && BlockHeight(m, size, spacing, shown) > std::max(rect.Height(), 0.0f) + kFitSlack) --shown;
    result.truncated = shown < broken.lines.size();
  }
  const float height = BlockHeight(m, size, spacing, shown);
  float top = rect.max.y;
  if (style.vertical == VerticalAlignment::Middle) top = rect.Center().y + height * 0.5f;
  if (style.vertical == VerticalAlignment::Bottom) top = rect.min.y + height;

  float widest = 0.0f;
  for (std::size_t l = 0; l < shown; ++l) {
    const LineSpan& span = broken.lines[l];
    TextLine line;
    line.baseline = top - m.ascent * size - static_cast<float>(l) * lineStep;
    line.width = span.width;
    line.firstChar = span.begin;
    line.charCount = span.end - span.begin;
    line.left = rect.min.x;
    if (style.horizontal == HorizontalAlignment::Center) line.left = rect.Center().x - span.width * 0.5f;
    if (style.horizontal == HorizontalAlignment::Right) line.left = rect.max.x - span.width;
    widest = std::max(widest, span.width);

    // These pen steps must match LineBreaker::Advance, or the glyphs would drift from the measured
    // width used to align the line. A glyph without a quad still moves the pen.
    float pen = line.left;
    for (std::size_t i = span.begin; i < span.end; ++i) {
      if (i > span.begin) pen += atlas.Kerning(chars[i - 1].cp, chars[i].cp) * size;
      const FontGlyph& glyph = atlas.GlyphOrStandIn(chars[i].cp);
      if (glyph.HasQuad()) {
        GlyphQuad quad;
        quad.min = glm::vec2(pen, line.baseline) + glyph.quadMin * size;
        quad.max = glm::vec2(pen, line.baseline) + glyph.quadMax * size;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = chars[i].color;
        quad.codepoint = chars[i].cp;
        quad.line = static_cast<int>(l);
        result.quads.push_back(quad);
      }
      pen += glyph.advance * size;
    }
    result.lines.push_back(line);
  }
  result.size = glm::vec2(widest, height);
  return result;
}

// Measures at style.fontSize, without a best-fit search, as there is no rectangle to fit. A NaN
// width turns wrapping off and a negative one counts as 0.
glm::vec2 TextLayout::PreferredSize(const FontAtlas& atlas, std::string_view text, const TextStyle& style,
                                    float maxWidth) {
  const float size = style.fontSize;
  if (!std::isfinite(size) || size <= 0.0f) return glm::vec2(0.0f);
  const std::vector<Char> chars = Decode(text, style);
  const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap && !std::isnan(maxWidth);
  const Broken broken =
      LineBreaker(atlas, chars, size).Break(wrap ? std::max(maxWidth, 0.0f) : std::numeric_limits<float>::infinity());
  return {Widest(broken), BlockHeight(atlas.Metrics(), size, SafeSpacing(style.lineSpacing), broken.lines.size())};
}

}  // namespace rb
