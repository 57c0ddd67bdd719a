#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/FontAtlasBuilder.h"
#include "platform/core/Utf8.h"
#include "platform/ui/UiTestSupport.h"

namespace rb {
namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The distance-field value at a point given in em relative to the glyph's pen position.
int SampleAt(const FontAtlas& atlas, const FontGlyph& g, glm::vec2 em) {
  const glm::vec2 t = (em - g.quadMin) / (g.quadMax - g.quadMin);  // 0..1 across the quad, y up
  const glm::vec2 uv = g.uvMin + t * (g.uvMax - g.uvMin);
  const UiImage& img = atlas.Pixels();
  return img.At(static_cast<int>(uv.x * static_cast<float>(img.width)),
                static_cast<int>(uv.y * static_cast<float>(img.height)));
}

TEST(FontAtlas, BakesTheGameCharactersFromTheBodyFace) {
  const FontAtlas& atlas = test::BodyFont();
  ASSERT_FALSE(atlas.IsBuiltin());
  for (const char32_t cp : FontAtlasSettings::DefaultCharacters()) {
    EXPECT_NE(atlas.Find(cp), nullptr) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  const FontMetrics& m = atlas.Metrics();
  EXPECT_GT(m.ascent, 0.7f);
  EXPECT_LT(m.descent, -0.1f);
  EXPECT_GT(m.LineHeight(), 1.0f);
  EXPECT_LT(m.LineHeight(), 1.5f);
  EXPECT_EQ(atlas.Pixels().channels, 1);
  EXPECT_EQ(atlas.Pixels().height & (atlas.Pixels().height - 1), 0) << "height is a power of two";

  const FontGlyph* space = atlas.Find(U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_FALSE(space->HasQuad());
  EXPECT_GT(space->advance, 0.2f);
}

TEST(FontAtlas, GlyphQuadsMapOntoTheirInk) {
  const FontAtlas& atlas = test::BodyFont();
  // 'l' is one vertical stem: ink in the middle at mid-height, none at the quad's corners.
  const FontGlyph& l = *atlas.Find(U'l');
  ASSERT_TRUE(l.HasQuad());
  const float midX = (l.quadMin.x + l.quadMax.x) * 0.5f;
  EXPECT_GT(SampleAt(atlas, l, {midX, 0.3f}), 150);  // the stem is only ~5 px wide at 48 px
  EXPECT_LT(SampleAt(atlas, l, l.quadMin + glm::vec2(0.005f)), 40);
  EXPECT_LT(SampleAt(atlas, l, l.quadMax - glm::vec2(0.005f)), 40);
  // Below the baseline there is no ink for 'l', but there is for 'g'.
  EXPECT_LT(SampleAt(atlas, l, {midX, -0.1f}), FontAtlas::kOnEdgeValue);
  EXPECT_LT(atlas.Find(U'g')->quadMin.y, -0.15f);
  // The star is filled in its centre; the hollow star is not.
  const FontGlyph& star = *atlas.Find(U'\u2605');
  const FontGlyph& hollow = *atlas.Find(U'\u2606');
  const glm::vec2 starMid = (star.quadMin + star.quadMax) * 0.5f;
  const glm::vec2 hollowMid = (hollow.quadMin + hollow.quadMax) * 0.5f;
  EXPECT_GT(SampleAt(atlas, star, starMid), 200);
  EXPECT_LT(SampleAt(atlas, hollow, hollowMid), FontAtlas::kOnEdgeValue);
  for (const FontGlyph* g : {&l, &star}) {
    EXPECT_GT(g->uvMin.y, g->uvMax.y) << "v grows downward, quads upward";
    EXPECT_GE(g->uvMin.x, 0.0f);
    EXPECT_LE(g->uvMax.x, 1.0f);
  }
}

TEST(FontAtlas, KerningComesFromTheFace) {
  const FontAtlas& atlas = test::BodyFont();
  EXPECT_LT(atlas.Kerning(U'A', U'V'), -0.01f);
  EXPECT_LT(atlas.Kerning(U'T', U'o'), -0.01f);
  EXPECT_EQ(atlas.Kerning(U'l', U'l'), 0.0f);
  EXPECT_EQ(atlas.Kerning(U'A', U'\u2605'), 0.0f);
}

TEST(FontAtlas, MissingCharactersShowTheStandIn) {
  const FontAtlas& atlas = test::BodyFont();
  EXPECT_EQ(atlas.Find(U'\u4E2D'), nullptr);  // not baked
  const FontGlyph& standIn = atlas.GlyphOrStandIn(U'\u4E2D');
  EXPECT_EQ(standIn.codepoint, kReplacementCharacter);
  EXPECT_TRUE(standIn.HasQuad());
  EXPECT_EQ(FontAtlas().GlyphOrStandIn(U'x').advance, 0.0f);  // an empty atlas still answers
}

TEST(FontAtlas, LaterFacesFillOnlyWhatEarlierOnesLack) {
  FontAtlasSettings settings;
  settings.codepoints = U"A\uF005";  // a letter and an icon
  std::string error;
  const std::vector<std::string> iconsFirst = {test::kIconFontPath, test::kBodyFontPath};
  const FontAtlas mixed = FontAtlas::Load(iconsFirst, settings, error);
  ASSERT_TRUE(error.empty()) << error;
  const std::vector<std::string> bodyOnly = {test::kBodyFontPath};
  const FontAtlas body = FontAtlas::Load(bodyOnly, settings, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_NE(mixed.Find(U'A'), nullptr);
  ASSERT_NE(mixed.Find(U'\uF005'), nullptr);
  EXPECT_EQ(body.Find(U'\uF005'), nullptr);
  EXPECT_FLOAT_EQ(mixed.Find(U'A')->advance, body.Find(U'A')->advance);  // the letter from the body face
  EXPECT_NE(mixed.Metrics().ascent, body.Metrics().ascent);              // metrics from the first face
}

TEST(FontAtlas, BadFontFilesAreNamedAndFallBack) {
  FontAtlasSettings settings;
  settings.codepoints = U"AB";
  const std::string missing = "/nonexistent/Missing-Bold.ttf";
  std::string error;

  const std::vector<std::string> missingThenBody = {missing, test::kBodyFontPath};
  const FontAtlas second = FontAtlas::Load(missingThenBody, settings, error);
  EXPECT_NE(error.find(missing + ": cannot open the file"), std::string::npos) << error;
  EXPECT_FALSE(second.IsBuiltin());
  EXPECT_NE(second.Find(U'A'), nullptr);

  const std::vector<std::string> onlyMissing = {missing};
  const FontAtlas builtin = FontAtlas::Load(onlyMissing, settings, error);
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_NE(error.find("built-in face"), std::string::npos) << error;
  EXPECT_TRUE(builtin.IsBuiltin());
  EXPECT_TRUE(builtin.Find(U'A')->HasQuad());

  const std::vector<uint8_t> good = ReadBytes(test::kBodyFontPath);
  ASSERT_GT(good.size(), 1000u);
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<uint8_t> garbage(4096);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919u >> 3);
  std::vector<uint8_t> badTable = good;
  badTable[12 + 8] = 0x7F;  // first table's offset far past the end
  const std::vector<Bad> bads = {
      {"empty.ttf", {}, "too short"},
      {"half.ttf", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "cut short"},
      {"garbage.ttf", garbage, "not a TrueType font"},
      {"table.ttf", badTable, "cut short"},
  };
  for (const Bad& bad : bads) {
    const std::vector<std::vector<uint8_t>> fonts = {bad.bytes};
    const std::vector<std::string> names = {bad.name};
    const FontAtlas atlas = FontAtlas::LoadFromMemory(fonts, names, settings, error);
    EXPECT_NE(error.find(std::string(bad.name) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(bad.says), std::string::npos) << bad.name << ": " << error;
    EXPECT_TRUE(atlas.IsBuiltin()) << bad.name;
  }
}

// Damaged copies of a real font: a few bytes overwritten, mostly in the tables' headers. Seeds
// 298, 355, 492, 925 and 931 once stopped the process (an assertion inside the font reader, a
// negative allocation from a garbage glyph box); every copy must load or be refused.
TEST(FontAtlas, DamagedFontFilesNeverStopTheGame) {
  const std::vector<uint8_t> good = ReadBytes(test::kBodyFontPath);
  ASSERT_GT(good.size(), 4096u);
  FontAtlasSettings settings;
  settings.codepoints = U"AVgl?\u2605";
  std::vector<int> seeds = {298, 355, 492, 925, 931};
  for (int s = 1; s <= 60; ++s) seeds.push_back(s);
  for (const int seed : seeds) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    std::vector<uint8_t> bad = good;
    const auto flips = 1 + rng() % 20;
    for (unsigned i = 0; i < flips; ++i) {
      const std::size_t at = (rng() % 4 == 0) ? rng() % bad.size() : rng() % 4096;
      bad[at] = static_cast<uint8_t>(rng());
    }
    const std::vector<std::vector<uint8_t>> fonts = {bad};
    const std::vector<std::string> names = {"damaged-" + std::to_string(seed) + ".ttf"};
    std::string error;
    const FontAtlas atlas = FontAtlas::LoadFromMemory(fonts, names, settings, error);
    ASSERT_NE(atlas.Find(U'A'), nullptr) << seed << ": " << error;  // from the copy or the built-in face
    EXPECT_TRUE(atlas.Find(U'A')->HasQuad()) << seed;
    EXPECT_TRUE(error.empty() || error.find(names[0] + ": ") != std::string::npos) << seed << ": " << error;
    EXPECT_EQ(atlas.IsBuiltin(), !error.empty()) << seed << ": " << error;
  }
}

TEST(FontAtlas, BuiltinFaceCoversAsciiWithInkWhereLettersAre) {
  const FontAtlas atlas = FontAtlas::Builtin(FontAtlasSettings{});
  EXPECT_TRUE(atlas.IsBuiltin());
  for (char32_t c = 0x21; c <= 0x7E; ++c) {
    const FontGlyph* g = atlas.Find(c);
    ASSERT_NE(g, nullptr) << static_cast<char>(c);
    EXPECT_TRUE(g->HasQuad()) << static_cast<char>(c);
    EXPECT_GT(g->advance, 0.0f) << static_cast<char>(c);
  }
  // '|' is one stroke from the cap height down to the baseline.
  const FontGlyph& bar = *atlas.Find(U'|');
  EXPECT_GT(SampleAt(atlas, bar, {0.05f, 0.35f}), 150);
  EXPECT_LT(SampleAt(atlas, bar, {0.05f, 0.75f}), FontAtlas::kOnEdgeValue);
  EXPECT_EQ(atlas.GlyphOrStandIn(U'\u00E9').codepoint, kReplacementCharacter);
}

TEST(FontAtlas, DistanceFieldsFromMasksAreEuclidean) {
  // A 10 x 10 block in a 20 x 20 mask; spread 8 makes 16 levels per texel.
  constexpr int kSize = 20;
  std::vector<uint8_t> mask(kSize * kSize, 0);
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) mask[static_cast<std::size_t>(y * kSize + x)] = 1;
  }
  const std::vector<uint8_t> field = DistanceFieldFromMask(mask, kSize, kSize, 8);
  const auto at = [&](int x, int y) { return static_cast<int>(field[static_cast<std::size_t>(y * kSize + x)]); };
  struct Probe {
    int x, y;
    float distance;  // texels inside the edge (negative outside)
  };
  const Probe probes[] = {
      {9, 9, 4.5f},                        // centre: 5 texels to the nearest outside one
      {5, 9, 0.5f},                        // first texel in
      {4, 9, -0.5f},                       // first texel out
      {0, 9, -4.5f},                       // straight out to the left
      {2, 2, 0.5f - std::sqrt(18.0f)},     // diagonally off the corner
      {0, 0, 0.5f - std::sqrt(50.0f)},     // beyond the spread: clamped to 0
  };
  for (const Probe& p : probes) {
    const float expected = std::clamp(128.0f + p.distance * 16.0f, 0.0f, 255.0f);
    EXPECT_NEAR(at(p.x, p.y), expected, 0.51f) << p.x << "," << p.y;
  }
}

TEST(FontAtlas, WritesItsAtlasForInspection) {
  std::string error;
  const std::filesystem::path dir = test::OutputDir();
  EXPECT_TRUE(WritePng(test::BodyFont().Pixels(), (dir / "atlas-body.png").string(), error)) << error;
  EXPECT_TRUE(WritePng(FontAtlas::Builtin(FontAtlasSettings{}).Pixels(), (dir / "atlas-builtin.png").string(), error))
      << error;
  EXPECT_FALSE(WritePng(UiImage{}, (dir / "empty.png").string(), error));
  EXPECT_NE(error.find("empty.png"), std::string::npos);
}

}  // namespace
}  // namespace rb
