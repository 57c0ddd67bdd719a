/*
 * Draws four lines of text in software on a sky-blue canvas and judges the result by counting
 * pixels, then saves the picture. Each line is laid out into its own horizontal band, so the ink
 * of the title and of the small text can be counted separately. Layout boxes measure y up from the
 * bottom while the counted rows run from the top, so every band has to be mirrored by the canvas
 * height.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTestSupport.h"

namespace rb {
namespace {

struct Counts {
  int dark = 0;   // outline and shadow
  int light = 0;  // white fill
};

// Scans a half-open rectangle, so the `to` column and row are left out. The blue background (90,
// 160, 235) falls in neither class: its channels are too high for dark and its red too low for
// light.
Counts CountInk(const UiImage& canvas, glm::ivec2 from, glm::ivec2 to) {  // rows from the top
  Counts counts;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const int r = canvas.At(x, y, 0);
      const int g = canvas.At(x, y, 1);
      const int b = canvas.At(x, y, 2);
      if (r < 60 && g < 60 && b < 90) ++counts.dark;
      if (r > 240 && g > 240 && b > 240) ++counts.light;
    }
  }
  return counts;
}

// One distance-field atlas serves a huge outlined title and small body text; the picture is
// written out to be looked at.
TEST(TextPreview, OneAtlasDrawsOutlinedTitlesAndSmallBodyText) {
  std::string error;
  const std::vector<std::string> display = {test::kBoldFontPath, test::kBodyFontPath};
  const FontAtlas bold = FontAtlas::Load(display, FontAtlasSettings{}, error);
  ASSERT_TRUE(error.empty()) << error;
  const FontAtlas& body = test::BodyFont();

  UiImage canvas = UiImage::Blank(900, 420, 4);
  for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) {
    canvas.pixels[i] = 90;
    canvas.pixels[i + 1] = 160;
    canvas.pixels[i + 2] = 235;
    canvas.pixels[i + 3] = 255;
  }
  TextStyle title;
  title.fontSize = 110;
  title.horizontal = HorizontalAlignment::Center;
  test::PreviewStyle outlined;
  outlined.outlineEm = 0.1f;
  // Comes to about (20, 26, 64) in bytes, which the dark test accepts; its blue limit is 90 rather
  // than 60 so that this navy passes.
  outlined.outlineColor = {0.08f, 0.1f, 0.25f, 1};
  outlined.shadowOffset = {0, -7};
  outlined.shadowColor = {0, 0, 0, 0.45f};
  const TextLayoutResult ready = TextLayout::Layout(bold, "READY?", UiRect{{0, 280}, {900, 410}}, title);
  test::DrawTextPreview(canvas, bold, ready, outlined);

  title.fontSize = 64;
  const TextLayoutResult go = TextLayout::Layout(
      bold, "<color=#ffd21e>GO</color> \xE2\x98\x85\xE2\x98\x85\xE2\x98\x86", UiRect{{0, 180}, {900, 270}}, title);
  test::DrawTextPreview(canvas, bold, go, outlined);

  TextStyle text;
  text.fontSize = 28;
  text.horizontal = HorizontalAlignment::Center;
  const TextLayoutResult wait = TextLayout::Layout(
      body, "Waiting for opponents... <color=#ff3b3b>3</color>", UiRect{{0, 100}, {900, 160}}, text);
  test::DrawTextPreview(canvas, body, wait, {});
  text.fontSize = 14;
  const TextLayoutResult small = TextLayout::Layout(
      body, "The quick brown fox jumps over the lazy dog \xE2\x80\x94 1234567890 \xC3\x84\xC3\x96\xC3\x9C \xC3\xA9 \xC3\xA7 \xE2\x82\xAC",
      UiRect{{0, 40}, {900, 80}}, text);
  test::DrawTextPreview(canvas, body, small, {});

  ASSERT_EQ(ready.lines.size(), 1u);
  ASSERT_EQ(small.lines.size(), 1u);
  // The title's band holds white letters ringed by the dark outline.
  const Counts titleInk = CountInk(canvas, {0, 10}, {900, 140});
  EXPECT_GT(titleInk.light, 5000);
  EXPECT_GT(titleInk.dark, 3000);
  // Small body text still leaves solid white pixels: strokes resolve at 14 px.
  const Counts smallInk = CountInk(canvas, {0, 340}, {900, 380});
  EXPECT_GT(smallInk.light, 300);
  // This line is drawn with the default style, which has no outline or shadow, so any dark pixel
  // here would be ink from elsewhere.
  EXPECT_EQ(smallInk.dark, 0);

  EXPECT_TRUE(WritePng(canvas, (test::OutputDir() / "text-preview.png").string(), error)) << error;
}

}  // namespace
}  // namespace rb
