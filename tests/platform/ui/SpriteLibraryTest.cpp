/*
 * Loads sprites by path through SpriteLibrary, first from the real assets and then from a
 * directory of faulty recipes whose error messages are checked. The last test reaches sprites
 * through scene data, where an Image component names one by path. There a missing icon must fail
 * the whole scene load, with a message that gives both the place in the scene and the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/SpriteLibrary.h"

namespace rb {
namespace {

// Rows are packed with four bytes per pixel and alpha last: in a 128 px wide sprite, pixel (1, 1)
// has its alpha at (128 + 1) * 4 + 3 = 519. Coordinates are not checked against the size.
int Alpha(const Sprite& s, int x, int y) { return s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4 + 3]; }

TEST(SpriteAssets, RecipesAndIconsBecomeSprites) {
  SpriteLibrary library(RB_ASSETS_DIR);
  std::string error;
  const auto panel = library.Load("sprites/panel_rounded", error);
  ASSERT_NE(panel, nullptr) << error;
  EXPECT_GT(panel->width, 160) << "the shadow needs room around the shape";
  EXPECT_GT(panel->border.x, 36.0f) << "the corners (and the shadow's margin) stay out of the stretched middle";
  EXPECT_GT(panel->border.y, panel->border.w) << "the shadow falls below, so the bottom border is the deeper one";
  // Compares pointers, not contents: the second load has to return the very same sprite.
  EXPECT_EQ(library.Load("sprites/panel_rounded", error), panel) << "made once and shared";

  const auto gem = library.Load("icons/gem", error);
  ASSERT_NE(gem, nullptr) << error;
  EXPECT_EQ(gem->width, 128);
  int ink = 0;
  for (int y = 0; y < gem->height; ++y)
    for (int x = 0; x < gem->width; ++x) ink += Alpha(*gem, x, y) == 255;
  // At least 2731 fully opaque pixels; soft edge pixels are not counted.
  EXPECT_GT(ink, 128 * 128 / 6) << "the icon's strokes are solid";
  EXPECT_EQ(Alpha(*gem, 1, 1), 0) << "clear in the corner";
  EXPECT_EQ(Alpha(*gem, 64, 4), 0) << "the margin keeps it off the edge";

  const auto badge = library.Load("sprites/star", error);
  ASSERT_NE(badge, nullptr) << error;
  // The outlined star has dark ink at its rim and white inside.
  int dark = 0;
  int white = 0;
  for (int y = 0; y < badge->height; ++y) {
    for (int x = 0; x < badge->width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)) * 4;
      // Skips soft edges, where coverage is partial. Red alone then separates ink from white, and
      // values from 60 to 250 count as neither.
      if (badge->rgba[i + 3] < 250) continue;
      if (badge->rgba[i] < 60) ++dark;
      if (badge->rgba[i] > 250) ++white;
    }
  }
  EXPECT_GT(dark, 500);
  EXPECT_GT(white, 2000);
}

TEST(SpriteAssets, BadRecipesNameTheFileAndLine) {
  SpriteLibrary library(std::string(RB_TEST_DATA_DIR) + "/data");
  struct Case {
    const char* path;
    const char* says;
  };
  // Each message is matched as a substring, so an entry fixes only what it spells out: the one for
  // the broken file requires its name and a colon but leaves line and wording open.
  const Case cases[] = {
      {"sprites/unknown_key", "sprites/unknown_key.json:4: glow: unknown key"},
      {"sprites/bad_colour", "sprites/bad_colour.json:3: fill: expected a colour"},
      {"sprites/bad_shape", "sprites/bad_shape.json:1: shape: expected roundedRect"},
      {"sprites/bad_icon", "sprites/bad_icon.json:2: icon: no icon named \"unicorn\""},
      {"sprites/broken", "sprites/broken.json:"},
      {"sprites/missing", "sprites/missing.json"},
      {"textures/wood", "is not a sprite path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(library.Load(c.path, error), nullptr);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(SpriteAssets, DataNamesSpritesAndAScenePointsAtAMissingOne) {
  test::UiTestWorld w;
  ASSERT_TRUE(w.Load(R"({ "objects": [ { "name": "Icon", "components": [ { "type": "Image", "sprite": "icons/trophy" } ] } ] })"));
  EXPECT_EQ(w.Get<ImageGraphic>("Icon").sprite.Get()->name, "icons/trophy");
  std::string error;
  DataLoader loader(w.world(), RB_ASSETS_DIR);
  EXPECT_FALSE(loader.LoadSceneText("bad.json", R"({ "objects": [ { "name": "Icon",
      "components": [ { "type": "Image", "sprite": "icons/no-such-icon" } ] } ] })", error));
  EXPECT_NE(error.find("bad.json:2"), std::string::npos) << error;
  EXPECT_NE(error.find("no icon named"), std::string::npos) << error;
}

}  // namespace
}  // namespace rb
