/*
 * Checks text layout against a made-up monospaced face whose metrics are round enough for widths,
 * baselines and line breaks to be worked out by hand. The tests build a style, lay a string out in
 * a rectangle and compare the resulting lines, quads and flags with those numbers; a helper turns
 * line ranges back into text so that breaks can be compared as strings. Best fit is also run on a
 * real font, where the check is a property and not a fixed size: the chosen size fits and one unit
 * more does not.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// A monospaced face with round numbers: every character advances 0.5 em, ascent 0.8, descent
// -0.2, line gap 0.2 (line height 1.2), and "AV" kerns by -0.1. At size 10 a character is 5 wide
// and lines are 12 apart.
const FontAtlas& Mono() {
  // Built on the first call and shared by the tests after that, so they must treat it as
  // read-only.
  static const FontAtlas atlas = [] {
    std::vector<FontGlyph> glyphs;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
      FontGlyph g;
      g.codepoint = c;
      g.advance = 0.5f;
      // A space advances like a letter but gets no rectangle, which is why the quad counts below
      // leave spaces out.
      if (c != U' ') {
        // The quad fills the whole advance and reaches from descent to ascent. At size 10 it is 5
        // wide and 10 tall, from 2 below the baseline to 8 above it, and the alignment test reads
        // these offsets back.
        g.quadMin = {0.0f, -0.2f};
        g.quadMax = {0.5f, 0.8f};
        g.uvMin = {0.0f, 1.0f};
        g.uvMax = {1.0f, 0.0f};
      }
      glyphs.push_back(g);
    }
    const std::vector<std::tuple<char32_t, char32_t, float>> kerning = {{U'A', U'V', -0.1f}};
    // Layout is checked by positions alone, so a blank one-pixel image does for the atlas.
    return FontAtlas::FromParts(FontMetrics{0.8f, -0.2f, 0.2f}, std::move(glyphs), UiImage::Blank(1, 1, 1), 48.0f, 8,
                                kerning);
  }();
  return atlas;
}

// Sets only the size. The cases below also lean on the defaults of TextStyle: text wraps at the
// width and markup is parsed.
TextStyle Size10() {
  TextStyle style;
  style.fontSize = 10.0f;
  return style;
}

// The text of each laid-out line, read back through the line's character range.
std::vector<std::string> LineTexts(std::string_view text, const TextLayoutResult& r) {
  // Line ranges count characters after markup is removed, not bytes of the source. The text is
  // therefore parsed and decoded to one element per character before it is indexed.
  std::u32string plain;
  for (const RichTextRun& run : RichText::Parse(text).Runs()) plain += DecodeUtf8(run.text);
  std::vector<std::string> lines;
  for (const TextLine& line : r.lines) {
    std::string s;
    // Spaces swallowed at a break belong to no line's range, so "aaa     bbb" reads back as "aaa"
    // and "bbb". An empty line has a count of 0 and gives an empty string.
    for (std::size_t i = 0; i < line.charCount; ++i) s += EncodeUtf8(plain[line.firstChar + i]);
    lines.push_back(s);
  }
  return lines;
}

// Each character is 5 wide, so a line's width is five times its counted characters. "aaa bbb" is
// 35: it fits widths 40 and 35, but at 34 the second word moves down. At width 22 four letters
// (20) fit and a fifth would make 25, so a ten-letter word splits 4, 4, 2.
TEST(TextLayout, WrapsBetweenWordsAtTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
    std::vector<float> widths;
    // Set when a break had to fall inside a word; breaks at spaces and line feeds leave it false.
    bool brokeWords;
  };
  const std::vector<Case> cases = {
      {"two words fit", "aaa bbb ccc", 40, {"aaa bbb", "ccc"}, {35, 15}, false},
      {"exactly the width", "aaa bbb ccc", 35, {"aaa bbb", "ccc"}, {35, 15}, false},
      {"one word a line", "aaa bbb ccc", 34, {"aaa", "bbb", "ccc"}, {15, 15, 15}, false},
      {"spaces hang and are not counted", "aaa     bbb", 20, {"aaa", "bbb"}, {15, 15}, false},
      {"word wider than the line breaks between letters", "abcdefghij", 22, {"abcd", "efgh", "ij"}, {20, 20, 10}, true},
      {"line feeds always break", "a\n\nb", 100, {"a", "", "b"}, {5, 0, 5}, false},
      {"final line feed opens a line", "a\n", 100, {"a", ""}, {5, 0}, false},
      {"leading spaces after a line feed stay", "a\n  b", 100, {"a", "  b"}, {5, 15}, false},
      {"trailing spaces are not counted", "ab   ", 100, {"ab"}, {10}, false},
      {"markup takes no room", "<color=#ff0000>aaa</color> bbb", 20, {"aaa", "bbb"}, {15, 15}, false},
      {"narrower than one letter", "ab", 3, {"a", "b"}, {5, 5}, true},
  };
  for (const Case& c : cases) {
    const TextLayoutResult r = TextLayout::Layout(Mono(), c.text, UiRect{{0, 0}, {c.width, 1000}}, Size10());
    EXPECT_EQ(LineTexts(c.text, r), c.lines) << c.name;
    // Fatal on purpose: the loop below indexes the lines by the expected count.
    ASSERT_EQ(r.lines.size(), c.widths.size()) << c.name;
    for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(r.lines[i].width, c.widths[i]) << c.name;
    EXPECT_EQ(r.brokeWords, c.brokeWords) << c.name;
  }
  // Without wrapping only line feeds break.
  TextStyle noWrap = Size10();
  // The width of 20 is now ignored: the first line keeps its 11 characters, and 11 times 5 gives
  // the 55 expected as the block's width.
  noWrap.horizontalOverflow = HorizontalOverflow::Overflow;
  const TextLayoutResult r = TextLayout::Layout(Mono(), "aaa bbb ccc\nd", UiRect{{0, 0}, {20, 1000}}, noWrap);
  EXPECT_EQ(LineTexts("aaa bbb ccc\nd", r), (std::vector<std::string>{"aaa bbb ccc", "d"}));
  EXPECT_FLOAT_EQ(r.size.x, 55.0f);
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
  // A 200 x 100 rectangle at (100, 200); "ab" is 10 wide and one line is 10 tall (8 up, 2 down).
  const UiRect rect{{100, 200}, {300, 300}};
  // Centred, the left edge is 100 + (200 - 10) / 2 = 195; on the right it is 300 - 10 = 290. The
  // top baseline is 300 - 8 = 292 and the bottom one 200 + 2 = 202. In the middle the 10-tall line
  // spans 245 to 255, which puts the baseline at 247.
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
    float left;
    float baseline;
  };
  const Case cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 100, 292},
      {HorizontalAlignment::Center, VerticalAlignment::Top, 195, 292},
      {HorizontalAlignment::Right, VerticalAlignment::Top, 290, 292},
      {HorizontalAlignment::Left, VerticalAlignment::Middle, 100, 247},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, 195, 247},
      {HorizontalAlignment::Right, VerticalAlignment::Middle, 290, 247},
      {HorizontalAlignment::Left, VerticalAlignment::Bottom, 100, 202},
      {HorizontalAlignment::Center, VerticalAlignment::Bottom, 195, 202},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, 290, 202},
  };
  for (const Case& c : cases) {
    TextStyle style = Size10();
    style.horizontal = c.h;
    style.vertical = c.v;
    const TextLayoutResult r = TextLayout::Layout(Mono(), "ab", rect, style);
    const std::string name = std::to_string(static_cast<int>(c.h)) + "/" + std::to_string(static_cast<int>(c.v));
    ASSERT_EQ(r.lines.size(), 1u) << name;
    EXPECT_FLOAT_EQ(r.lines[0].left, c.left) << name;
    EXPECT_FLOAT_EQ(r.lines[0].baseline, c.baseline) << name;
    ASSERT_EQ(r.quads.size(), 2u) << name;
    EXPECT_FLOAT_EQ(r.quads[0].min.x, c.left) << name;
    // The quad starts at the descent, 2 below the baseline, and ends at the ascent, 8 above it.
    // The second letter begins one advance of 5 further right.
    EXPECT_FLOAT_EQ(r.quads[0].min.y, c.baseline - 2.0f) << name;
    EXPECT_FLOAT_EQ(r.quads[1].min.x, c.left + 5.0f) << name;
    EXPECT_FLOAT_EQ(r.quads[1].max.y, c.baseline + 8.0f) << name;
  }
}

// Centring uses each line's own width: "a" starts at (100 - 5) / 2 = 47.5 and "abc" at (100 - 15)
// / 2 = 42.5. The spacing factor multiplies the 12 between baselines, but not the 10 that the
// first line takes.
TEST(TextLayout, EachLineIsAlignedOnItsOwnAndSpacingScalesTheStep) {
  TextStyle style = Size10();
  style.horizontal = HorizontalAlignment::Center;
  style.vertical = VerticalAlignment::Middle;
  style.lineSpacing = 1.5f;  // 18 between baselines
  const TextLayoutResult r = TextLayout::Layout(Mono(), "a\nabc", UiRect{{0, 0}, {100, 100}}, style);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].left, 47.5f);
  EXPECT_FLOAT_EQ(r.lines[1].left, 42.5f);
  EXPECT_FLOAT_EQ(r.lines[0].baseline - r.lines[1].baseline, 18.0f);
  // Block: 10 + 18 = 28 tall, centred on 50: top at 64, first baseline 8 below.
  EXPECT_FLOAT_EQ(r.lines[0].baseline, 56.0f);
  // The size is that of the text block, not of the rectangle: the widest line by the full height.
  EXPECT_EQ(r.size, glm::vec2(15, 28));
}

// The first line needs only ascent plus descent, 10, and each further line adds the full 12. A
// line is kept only if it fits whole, so a height of 33 drops the third one and 9 drops even the
// first. With Overflow the height limits nothing and the flag stays false.
TEST(TextLayout, TruncatesLinesThatDoNotFitTheHeight) {
  // Lines need 10, 22, 34 of height.
  struct Case {
    float height;
    VerticalOverflow overflow;
    std::size_t lines;
    bool truncated;
  };
  const Case cases[] = {
      {34, VerticalOverflow::Truncate, 3, false}, {33, VerticalOverflow::Truncate, 2, true},
      {10, VerticalOverflow::Truncate, 1, true},  {9, VerticalOverflow::Truncate, 0, true},
      {9, VerticalOverflow::Overflow, 3, false},
  };
  for (const Case& c : cases) {
    TextStyle style = Size10();
    style.verticalOverflow = c.overflow;
    const TextLayoutResult r = TextLayout::Layout(Mono(), "a\nb\nc", UiRect{{0, 0}, {100, c.height}}, style);
    EXPECT_EQ(r.lines.size(), c.lines) << c.height;
    // Each line holds a single letter, so the quad count also shows that dropped lines leave no
    // glyphs behind.
    EXPECT_EQ(r.quads.size(), c.lines) << c.height;
    EXPECT_EQ(r.truncated, c.truncated) << c.height;
  }
}

// The results are whole sizes: 100 / 4.5 would allow 22.2, yet 22 is expected. When even the
// minimum does not fit, the minimum is used, as with twenty letters in a 10 by 10 box.
TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* name;
    std::string text;
    glm::vec2 rect;
    float min, max;
    float expected;
  };
  const std::vector<Case> cases = {
      // One line is 4.5 s wide: fits up to 22 (99 wide); at 23 it wraps and two lines need 2.2 s > 30.
      {"single line, width bound", "aaaa bbbb", {100, 30}, 10, 40, 22},
      {"capped by the maximum", "aaaa bbbb", {100, 30}, 10, 15, 15},
      // Two lines of 4 (2 s wide, 2.2 s tall): 2.2 s <= 50 gives 22; one line would need 4.5 s <= 60.
      {"wraps to fit", "aaaa bbbb", {60, 50}, 1, 100, 22},
      {"nothing fits: the minimum", "aaaaaaaaaaaaaaaaaaaa", {10, 10}, 8, 40, 8},
      {"limits given backwards", "aaaa bbbb", {100, 30}, 15, 10, 15},
  };
  for (const Case& c : cases) {
    TextStyle style = Size10();
    style.bestFit = true;
    style.bestFitMinSize = c.min;
    style.bestFitMaxSize = c.max;
    const UiRect rect{{0, 0}, c.rect};
    const TextLayoutResult r = TextLayout::Layout(Mono(), c.text, rect, style);
    EXPECT_FLOAT_EQ(r.fontSize, c.expected) << c.name;
  }
}

// The maximum of 200 is far more than a box 80 tall can hold, so the box decides the size and not
// the limit. Otherwise one size larger might still fit and the second half would prove nothing.
TEST(TextLayout, BestFitWithARealFaceShowsEverythingAtItsSizeAndNotAtTheNext) {
  const FontAtlas& font = test::BodyFont();
  const UiRect rect{{0, 0}, {300, 80}};
  for (const char* text : {"DOUBLE KILLS!", "Waiting for opponents...", "RESPAWNING IN 3", "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86"}) {
    TextStyle style;
    style.bestFit = true;
    style.bestFitMinSize = 8;
    style.bestFitMaxSize = 200;
    const TextLayoutResult fitted = TextLayout::Layout(font, text, rect, style);
    EXPECT_FALSE(fitted.truncated) << text;
    EXPECT_FALSE(fitted.brokeWords) << text;
    EXPECT_LE(fitted.size.x, rect.Width() + 1e-3f) << text;
    TextStyle bigger = style;
    // Best fit has to be off here, or the layout would pick its own size again and ignore the one
    // being tried.
    bigger.bestFit = false;
    bigger.fontSize = fitted.fontSize + 1.0f;
    const TextLayoutResult next = TextLayout::Layout(font, text, rect, bigger);
    EXPECT_TRUE(next.truncated || next.brokeWords || next.size.x > rect.Width()) << text << " at " << fitted.fontSize;
  }
}

// Pen positions at size 10: A at 0, V at 4 after kerning, the star at 9, the space at 14 and x at
// 19. The colour covers only the first two glyphs, and the star keeps its own codepoint although
// another glyph is drawn for it.
TEST(TextLayout, QuadsCarryColoursKerningAndStandIns) {
  const TextLayoutResult r = TextLayout::Layout(Mono(), "<color=#00ff00>AV</color>\xE2\x98\x85 x",
                                                UiRect{{0, 0}, {1000, 100}}, Size10());
  ASSERT_EQ(r.quads.size(), 4u);  // the space has no quad
  EXPECT_EQ(r.quads[0].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(r.quads[2].color, glm::vec4(1.0f));
  EXPECT_FLOAT_EQ(r.quads[1].min.x - r.quads[0].min.x, 4.0f);  // 5 less the 1 of kerning
  EXPECT_EQ(r.quads[2].codepoint, U'\u2605');                   // not in the face: drawn with '?'
  EXPECT_FLOAT_EQ(r.quads[3].min.x, 4.0f + 5.0f + 5.0f + 5.0f);

  TextStyle plain = Size10();
  // With markup off the tags are ordinary text: 15 characters, the letter and 8 more make 24
  // quads, none of them a space.
  plain.richText = false;
  const TextLayoutResult literal = TextLayout::Layout(Mono(), "<color=#00ff00>A</color>", UiRect{{0, 0}, {1000, 100}}, plain);
  EXPECT_EQ(literal.quads.size(), 24u);

  TextStyle bad = Size10();
  // NaN has its own entry because it compares false with everything, so a plain test for sizes of
  // zero or less would let it through.
  for (const float size : {0.0f, -3.0f, NAN}) {
    bad.fontSize = size;
    EXPECT_TRUE(TextLayout::Layout(Mono(), "abc", UiRect{{0, 0}, {100, 100}}, bad).quads.empty()) << size;
    EXPECT_EQ(TextLayout::PreferredSize(Mono(), "abc", bad), glm::vec2(0.0f)) << size;
  }
}

// Five characters give 25 wide, and two lines give 10 + 12 = 22 tall. With a limit of 40 the text
// wraps to "aaa bbb" and "ccc", and the width reported is the 35 in use, not the 40 offered. Empty
// text measures zero in height too, not one line.
TEST(TextLayout, PreferredSizeMeasuresTheText) {
  const TextStyle style = Size10();
  EXPECT_EQ(TextLayout::PreferredSize(Mono(), "aaa\nbbbbb", style), glm::vec2(25, 22));
  EXPECT_EQ(TextLayout::PreferredSize(Mono(), "aaa bbb ccc", style, 40.0f), glm::vec2(35, 22));
  EXPECT_EQ(TextLayout::PreferredSize(Mono(), "", style), glm::vec2(0, 0));
  TextStyle noWrap = style;
  // The limit of 40 is still passed but no longer matters: one line of 11 characters, 55 by 10.
  noWrap.horizontalOverflow = HorizontalOverflow::Overflow;
  EXPECT_EQ(TextLayout::PreferredSize(Mono(), "aaa bbb ccc", noWrap, 40.0f), glm::vec2(55, 10));
}

}  // namespace
}  // namespace rb
