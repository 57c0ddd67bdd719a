/*
 * Runs colour markup, hex colours and UTF-8 text through their parsers and compares the results
 * with tables of expected values. Parse takes markup and a base colour and returns runs of text
 * with one colour each; damaged tags must come back as plain text. The last test covers the UTF-8
 * helpers, checking decoding, repair and validation against each other on the same input.
 */
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf8.h"

namespace rb {
namespace {

// No tag in the table uses this colour, which lets the tests tell tagged runs from untagged ones
// by colour alone.
const glm::vec4 kBase{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
// The alpha byte 80 in the markup is 128 of 255, about 0.502.
const glm::vec4 kHalfBlue{0, 0, 1, 128.0f / 255.0f};

struct Run {
  std::string text;
  glm::vec4 color;
};

struct Case {
  const char* name;
  std::string markup;
  std::vector<Run> expected;
};

TEST(RichText, ParsesColourTagsAndLeavesBadOnesAsWritten) {
  // A tag takes effect only as half of a matched pair, and a close belongs to the nearest open
  // before it. With two opens and one close, the inner pair colours "b" green while the outer open
  // stays in the text in the base colour. Neighbouring runs of equal colour are expected as one.
  const std::vector<Case> cases = {
      {"plain", "READY?", {{"READY?", kBase}}},
      {"empty", "", {}},
      {"six digits", "<color=#FF0000>GO</color>", {{"GO", kRed}}},
      {"eight digits, lower case", "a<color=#0000ff80>b</color>c", {{"a", kBase}, {"b", kHalfBlue}, {"c", kBase}}},
      {"nested", "<color=#ff0000>a<color=#00ff00>b</color>c</color>d",
       {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
      {"adjacent same colour merges", "<color=#ff0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
      {"empty tag pair", "x<color=#ff0000></color>y", {{"xy", kBase}}},
      {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"short hex", "<color=#f00>x</color>", {{"<color=#f00>x</color>", kBase}}},
      {"bad hex digit", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
      {"named colour is not supported", "<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
      {"quoted value", "<color=\"#ff0000\">x</color>", {{"<color=\"#ff0000\">x</color>", kBase}}},
      {"upper-case tag name", "<COLOR=#ff0000>x</COLOR>", {{"<COLOR=#ff0000>x</COLOR>", kBase}}},
      {"space inside tag", "<color = #ff0000>x</color>", {{"<color = #ff0000>x</color>", kBase}}},
      {"unclosed", "<color=#ff0000>x", {{"<color=#ff0000>x", kBase}}},
      {"unmatched close", "x</color>y", {{"x</color>y", kBase}}},
      {"extra close after a pair", "<color=#ff0000>a</color>b</color>", {{"a", kRed}, {"b</color>", kBase}}},
      {"one of two opens unclosed", "<color=#ff0000>a<color=#00ff00>b</color>",
       {{"<color=#ff0000>a", kBase}, {"b", kGreen}}},
      {"unterminated bracket", "a <color=#ff0000", {{"a <color=#ff0000", kBase}}},
      {"comparison before a tag", "1 < 2 <color=#ff0000>yes</color>", {{"1 < 2 ", kBase}, {"yes", kRed}}},
      {"utf-8 kept", "<color=#00ff00>\xE2\x98\x85\xE2\x98\x85</color>\xE2\x98\x86", {{"\xE2\x98\x85\xE2\x98\x85", kGreen}, {"\xE2\x98\x86", kBase}}},
  };
  for (const Case& c : cases) {
    const RichText parsed = RichText::Parse(c.markup, kBase);
    const auto& runs = parsed.Runs();
    // Stops here on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.expected.size()) << c.name;
    std::string plain;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.expected[i].text) << c.name << " run " << i;
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(runs[i].color[k], c.expected[i].color[k], 1e-6f) << c.name << " run " << i << " channel " << k;
      }
      // Holds only while no case sets a tag to the base colour; such a run would need its own
      // expected flag.
      EXPECT_EQ(runs[i].tagged, runs[i].color != kBase) << c.name << " run " << i;
      plain += c.expected[i].text;
    }
    EXPECT_EQ(parsed.PlainText(), plain) << c.name;
  }
}

TEST(RichText, HexColoursParseOnlyInTheTwoForms) {
  glm::vec4 color{0.25f};
  ASSERT_TRUE(RichText::ParseHexColor("#3366CC", color));
  EXPECT_NEAR(color.r, 0x33 / 255.0f, 1e-6f);
  EXPECT_NEAR(color.b, 0xCC / 255.0f, 1e-6f);
  // Six digits give no alpha, so it becomes fully opaque instead of keeping the 0.25 set above.
  EXPECT_EQ(color.a, 1.0f);
  // Accepted forms are '#' plus exactly six or eight hex digits, so seven and nine digits, a
  // missing '#', a space and a 'G' are all refused.
  for (const char* bad : {"", "#", "3366CC", "#3366C", "#3366CC0", "#3366CC001", "#33 6CC", "#3366CG"}) {
    glm::vec4 untouched{0.25f};
    EXPECT_FALSE(RichText::ParseHexColor(bad, untouched)) << bad;
    // A refused string must leave the caller's colour as it was, with no channels half written.
    EXPECT_EQ(untouched, glm::vec4(0.25f)) << bad;
  }
}

TEST(Utf8, DecodesAndMakesValidReplacingEachBadByte) {
  struct Utf8Case {
    std::string in;
    std::u32string out;
  };
  // A \x escape takes in every hex digit that follows, so the plain letter after one here is 'x',
  // which ends it; a letter from a to f would become part of the escape.
  const Utf8Case cases[] = {
      {"A\xC3\xA9\xE2\x98\x85\xF0\x9F\x98\x80", U"A\u00E9\u2605\U0001F600"},
      {"\x80x", U"\uFFFDx"},                         // stray continuation byte
      {"\xE2\x98", U"\uFFFD\uFFFD"},                 // cut short at the end
      {"\xE2\x98x", U"\uFFFD\uFFFDx"},               // cut short before ASCII
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                 // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},       // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xFF", U"\uFFFD"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
    // Made valid, the text holds what decoding shows, byte for byte.
    std::string shown;
    // Repair can lengthen the text: the single byte FF becomes the three bytes EF BF BD.
    for (const char32_t cp : c.out) shown += EncodeUtf8(cp);
    EXPECT_EQ(ValidUtf8(c.in), shown) << c.in;
    // Works as a validity test because no input contains a properly encoded U+FFFD, which would be
    // valid yet found here.
    EXPECT_EQ(IsValidUtf8(c.in), c.out.find(kReplacementCharacter) == std::u32string::npos) << c.in;
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.in))) << c.in;
  }
  // One character for each encoded length, from one byte to four.
  for (const char32_t cp : {U'A', U'\u00E9', U'\u2605', U'\U0001F600'}) {
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(cp)), std::u32string(1, cp));
  }
  // A surrogate has no UTF-8 form, so the encoder writes U+FFFD in its place.
  EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rb
