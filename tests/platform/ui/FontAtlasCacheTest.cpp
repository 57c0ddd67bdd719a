/*
 * Checks that a font atlas written to disk comes back equal, and that a stale or damaged file is
 * refused rather than half read. The fixture gives each test its own temporary path, a small
 * hand-made atlas and a field by field comparison. Two tests make the round trip, one with that
 * atlas and one with a real baked face. The others damage a good file in several ways, and check
 * that the key changes with the font bytes and the bake settings.
 */
#include "platform/ui/FontAtlasCache.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.h"

namespace rb {
namespace {

class FontAtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep apart tests that run at the same time in separate
    // processes. Only the path is made here; the directory does not exist when a test starts.
    dir_ = std::filesystem::temp_directory_path() /
           ("rb-fontcache-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a directory left by a run that died is cleared before
    // use.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A small atlas with every part set, kerning included, so a field lost on the way shows.
  static FontAtlas Sample() {
    FontGlyph a;
    a.codepoint = U'A';
    a.advance = 0.61f;
    a.quadMin = {-0.05f, -0.1f};
    a.quadMax = {0.66f, 0.83f};
    a.uvMin = {0.0f, 0.5f};
    a.uvMax = {0.5f, 0.0f};
    FontGlyph v = a;
    v.codepoint = U'V';
    v.advance = 0.59f;
    v.uvMin = {0.5f, 0.5f};
    v.uvMax = {1.0f, 0.0f};
    FontGlyph standIn = a;
    standIn.codepoint = 0xFFFD;
    // Eight pixels, from 3 up to 17 * 7 + 3 = 122, no two alike, so a lost, shifted or swapped
    // byte shows in the comparison.
    UiImage image = UiImage::Blank(4, 2, 1);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(17 * i + 3);
    const std::vector<std::tuple<char32_t, char32_t, float>> kerning = {{U'A', U'V', -0.07f}, {U'V', U'A', -0.06f}};
    return FontAtlas::FromParts(FontMetrics{0.9f, -0.25f, 0.05f}, {a, v, standIn}, image, 48.0f, 8, kerning);
  }

  // Floats are compared exactly, not within a tolerance: the cache has to keep the values
  // themselves, since nothing is recomputed on reading.
  static void ExpectSame(const FontAtlas& got, const FontAtlas& want) {
    EXPECT_EQ(got.Metrics().ascent, want.Metrics().ascent);
    EXPECT_EQ(got.Metrics().descent, want.Metrics().descent);
    EXPECT_EQ(got.Metrics().lineGap, want.Metrics().lineGap);
    EXPECT_EQ(got.PixelSize(), want.PixelSize());
    EXPECT_EQ(got.Spread(), want.Spread());
    // This must stop the helper on a mismatch, because the loop below indexes both glyph lists up
    // to the wanted count. It leaves only this function; the calling test goes on.
    ASSERT_EQ(got.GlyphCount(), want.GlyphCount());
    for (std::size_t i = 0; i < want.GlyphCount(); ++i) {
      const FontGlyph& g = got.Glyphs()[i];
      const FontGlyph& w = want.Glyphs()[i];
      EXPECT_EQ(g.codepoint, w.codepoint);
      EXPECT_EQ(g.advance, w.advance);
      EXPECT_EQ(g.quadMin, w.quadMin);
      EXPECT_EQ(g.quadMax, w.quadMax);
      EXPECT_EQ(g.uvMin, w.uvMin);
      EXPECT_EQ(g.uvMax, w.uvMax);
    }
    EXPECT_EQ(got.KerningPairs(), want.KerningPairs());
    EXPECT_EQ(got.Pixels().width, want.Pixels().width);
    EXPECT_EQ(got.Pixels().height, want.Pixels().height);
    EXPECT_EQ(got.Pixels().channels, want.Pixels().channels);
    EXPECT_EQ(got.Pixels().pixels, want.Pixels().pixels);
  }

  std::filesystem::path dir_;
};

TEST_F(FontAtlasCacheTest, ReadsBackWhatItWrote) {
  const FontAtlas atlas = Sample();
  // Neither the fixture's directory nor "fonts" below it exists yet, so the write succeeds only if
  // it creates the missing parents.
  const std::filesystem::path file = FontAtlasCacheFile(dir_ / "fonts", 42);
  ASSERT_TRUE(WriteFontAtlasCache(file, 42, atlas));
  const std::optional<FontAtlas> back = ReadFontAtlasCache(file, 42);
  ASSERT_TRUE(back.has_value());
  ExpectSame(*back, atlas);
  // The index is rebuilt too: lookups, kerning and the stand-in work on the copy.
  EXPECT_EQ(back->Kerning(U'A', U'V'), -0.07f);
  EXPECT_EQ(back->GlyphOrStandIn(U'Z').codepoint, char32_t{0xFFFD});
}

TEST_F(FontAtlasCacheTest, ABakedFaceSurvivesTheRoundTrip) {
  const FontAtlas& body = test::BodyFont();
  // If the body face failed to load, the built-in one would take its place and the test would no
  // longer cover a face baked from a file.
  ASSERT_FALSE(body.IsBuiltin());
  const std::filesystem::path file = FontAtlasCacheFile(dir_, 7);
  ASSERT_TRUE(WriteFontAtlasCache(file, 7, body));
  const std::optional<FontAtlas> back = ReadFontAtlasCache(file, 7);
  ASSERT_TRUE(back.has_value());
  ExpectSame(*back, body);
}

TEST_F(FontAtlasCacheTest, IgnoresFilesThatAreNotAWholeAtlasForThisInput) {
  const std::filesystem::path file = FontAtlasCacheFile(dir_, 9);
  EXPECT_FALSE(ReadFontAtlasCache(file, 9).has_value()) << "no file yet";
  ASSERT_TRUE(WriteFontAtlasCache(file, 9, Sample()));
  // The path is still the one for key 9, so the refusal must come from the key stored inside the
  // file, not from its name.
  EXPECT_FALSE(ReadFontAtlasCache(file, 10).has_value()) << "written for another input";

  std::vector<char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto writeAs = [&](const std::vector<char>& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  };
  struct Damage {
    const char* what;
    std::vector<char> content;
  };
  // Each copy below carries one kind of damage, so a refusal points to the check that caught it.
  // Losing three bytes and gaining one test the length from both sides.
  std::vector<char> truncated(bytes.begin(), bytes.end() - 3);
  std::vector<char> longer = bytes;
  longer.push_back('x');
  std::vector<char> badMagic = bytes;
  badMagic[0] = 'X';
  std::vector<char> nanAscent = bytes;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The key is a 64-bit value, which leaves eight of the first 16 bytes for the magic and version.
  // memcpy puts the float in place without needing the buffer to be aligned for it.
  std::memcpy(nanAscent.data() + 16, &nan, sizeof nan);  // after magic, version and hash
  for (const Damage& d : {Damage{"truncated", truncated}, Damage{"trailing bytes", longer},
                          Damage{"not our format", badMagic}, Damage{"a non-finite metric", nanAscent},
                          Damage{"empty", {}}}) {
    writeAs(d.content);
    EXPECT_FALSE(ReadFontAtlasCache(file, 9).has_value()) << d.what;
  }
  // Putting the original bytes back through the same helper shows that the damage caused the
  // refusals, not the way the files were rewritten.
  writeAs(bytes);
  EXPECT_TRUE(ReadFontAtlasCache(file, 9).has_value()) << "the undamaged bytes still read";
}

TEST_F(FontAtlasCacheTest, TheKeyFollowsTheFontBytesAndEverySetting) {
  // No cache file is written in this test, so it has to make the directory itself before it can
  // put a font file there.
  std::filesystem::create_directories(dir_);
  const std::string face = (dir_ / "face.ttf").string();
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // next hash reads them.
  const auto writeFace = [&](const std::string& content) { std::ofstream(face, std::ios::binary) << content; };
  writeFace("font bytes");
  const FontAtlasSettings base;
  const std::vector<std::string> files = {face};
  const std::optional<uint64_t> key = HashFontBakeInput(files, base);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(HashFontBakeInput(files, base), key) << "the same input gives the same key";

  // Each copy changes one setting and so shows that this setting alone reaches the key. The values
  // must differ from the defaults, or the copy would equal the base and its check would fail.
  FontAtlasSettings bigger = base, wider = base, spread = base, fewer = base;
  bigger.pixelSize = 64.0f;
  wider.atlasWidth = 2048;
  spread.spread = 10;
  fewer.codepoints = U"abc";
  for (const FontAtlasSettings* s : {&bigger, &wider, &spread, &fewer}) EXPECT_NE(HashFontBakeInput(files, *s), key);

  // Only the last letter changes and the length stays at ten bytes, so a key built from the path
  // and file size would not notice.
  writeFace("font bytez");
  EXPECT_NE(HashFontBakeInput(files, base), key) << "an edited font file bakes afresh";
  const std::vector<std::string> missing = {(dir_ / "none.ttf").string()};
  EXPECT_FALSE(HashFontBakeInput(missing, base).has_value());
  EXPECT_NE(FontAtlasCacheFile(dir_, 1), FontAtlasCacheFile(dir_, 2));
}

}  // namespace
}  // namespace rb
