/*
 * Checks icon lookup by name through an IconFont, with and without a usable font file. The first
 * two tests share one instance that Icons() loads on first use, and compare its glyphs with the
 * static name table. The last test loads from a path that does not exist and expects an error
 * message together with an object that still draws substitute characters.
 */
#include "platform/ui/IconFont.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// The local static loads the font once per process, so a load error is reported only in the test
// that calls this first.
const IconFont& Icons() {
  static const IconFont icons = [] {
    std::string error;
    IconFont loaded = IconFont::Load(test::kIconFontPath, FontAtlasSettings{}, error);
    EXPECT_TRUE(error.empty()) << error;
    return loaded;
  }();
  return icons;
}

TEST(IconFont, EveryNamedIconHasInkInTheIconFont) {
  const IconFont& icons = Icons();
  ASSERT_FALSE(icons.UsesSubstitutes());
  std::set<std::string_view> names;
  for (const IconName& icon : IconFont::Names()) {
    // insert().second is false when the name is already in the set, which is how a duplicate entry
    // shows up.
    EXPECT_TRUE(names.insert(icon.name).second) << "listed twice: " << icon.name;
    const FontGlyph* glyph = icons.Find(icon.name);
    ASSERT_NE(glyph, nullptr) << icon.name;
    EXPECT_EQ(glyph->codepoint, icon.codepoint) << icon.name;
    EXPECT_TRUE(glyph->HasQuad()) << icon.name;
    EXPECT_GT(glyph->advance, 0.1f) << icon.name;
    // Substitutes stay within '!' to '~', printable ASCII without the space, so each one has a
    // visible shape.
    EXPECT_GE(icon.substitute, U'!') << icon.name;
    EXPECT_LE(icon.substitute, U'~') << icon.name;
  }
  for (const char* needed : {"gem", "coin", "play", "gear", "lock", "star", "star-o", "trophy", "heart", "user",
                             "users", "shopping-cart", "gift", "clock", "check", "times", "arrow-left",
                             "arrow-right", "question", "info", "volume-up", "volume-off", "music", "bolt",
                             "shield", "skull", "crosshairs", "hand-paper", "bomb", "flag"}) {
    EXPECT_TRUE(IconFont::Codepoint(needed).has_value()) << needed;
  }
  EXPECT_EQ(IconFont::Codepoint("star"), U'\uF005');
  EXPECT_EQ(icons.Text("star"), EncodeUtf8(0xF005));
}

TEST(IconFont, UnknownNamesGiveNothing) {
  // Lookup is case-sensitive: "star" is listed, "Star" is not.
  EXPECT_FALSE(IconFont::Codepoint("Star").has_value());
  EXPECT_FALSE(IconFont::Codepoint("").has_value());
  EXPECT_EQ(Icons().Find("no-such-icon"), nullptr);
  EXPECT_TRUE(Icons().Text("no-such-icon").empty());
}

TEST(IconFont, MissingIconFontFallsBackToReadableSubstitutes) {
  std::string error;
  const IconFont icons = IconFont::Load("/nonexistent/icons.ttf", FontAtlasSettings{}, error);
  EXPECT_NE(error.find("/nonexistent/icons.ttf"), std::string::npos) << error;
  EXPECT_TRUE(icons.UsesSubstitutes());
  const FontGlyph* star = icons.Find("star");
  ASSERT_NE(star, nullptr);
  // The glyph carries the substitute's code point, not the icon's U+F005.
  EXPECT_EQ(star->codepoint, U'*');
  EXPECT_TRUE(star->HasQuad());
  EXPECT_EQ(icons.Text("check"), "v");
}

}  // namespace
}  // namespace rb
