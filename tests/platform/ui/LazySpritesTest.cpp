/*
 * Checks that a sprite loaded with LoadDeferred reports its errors at once but holds no pixels
 * until EnsureDrawn is called. The start of the path selects the source: a JSON shape under
 * sprites/, a named icon under icons/, or a template's renderers after render:. Tests that need
 * their own files write them to a temporary directory, build the library on it and call
 * InstallTemplateIcons before loading. The last test calls the painter directly, without a
 * library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitivePainter.h"
#include "platform/render/RenderSystem.h"
#include <glm/gtc/matrix_transform.hpp>
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/TemplateIcons.h"

namespace rb {
namespace {

// Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4. Faint
// edge pixels, at alpha 200 or less, are not counted.
int OpaquePixels(const Sprite& s) {
  int n = 0;
  for (std::size_t i = 3; i < s.rgba.size(); i += 4) n += s.rgba[i] > 200;
  return n;
}

TEST(LazySprites, DataNamedSpritesAreCheckedAtLoadButDrawnOnFirstUse) {
  SpriteLibrary library(RB_ASSETS_DIR);
  std::string error;
  for (const char* path : {"sprites/panel_rounded", "icons/gem", "sprites/coin"}) {
    SCOPED_TRACE(path);
    const auto sprite = library.LoadDeferred(path, error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_TRUE(sprite->rgba.empty()) << "nothing drawn before the sprite is shown";
    sprite->EnsureDrawn();
    EXPECT_GT(OpaquePixels(*sprite), 100);
    EXPECT_EQ(sprite->rgba.size(), static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4);
    // Load returns the same object, so pixels drawn through one holder are there for the others.
    EXPECT_EQ(library.Load(path, error), sprite) << "the drawn sprite is the one shared";
  }
}

// EnsureDrawn is not called here, so each error has to come from LoadDeferred itself.
TEST(LazySprites, BadPathsFailAtLoadNotWhenShown) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rb_lazy_sprites";
  std::filesystem::create_directories(dir / "sprites");
  std::ofstream(dir / "sprites" / "bad_icon.json") << "{ \"shape\": \"circle\",\n  \"icon\": \"no-such-icon\" }";
  std::ofstream(dir / "sprites" / "bad_key.json") << "{ \"shape\": \"ring\",\n  \"radius\": 3 }";
  SpriteLibrary library(dir.string());
  InstallTemplateIcons(dir.string());
  struct Case {
    const char* path;
    const char* expected;
  };
  for (const Case& c : {Case{"sprites/bad_icon", "bad_icon.json:2: icon"}, Case{"sprites/bad_key", "bad_key.json:2: radius"},
                        Case{"icons/no-such-icon", "no icon named"}, Case{"render:templates/missing", "no template file"},
                        Case{"render:../../etc/passwd", "no template file"}, Case{"pictures/x", "not a sprite path"}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(library.LoadDeferred(c.path, error), nullptr);
    // Matches part of the message, so the temporary directory's path may appear in it.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(TemplatePictures, ATemplatesRenderersArePaintedInTheirColoursOnFirstUse) {
  RegisterRenderComponents();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rb_template_pictures";
  std::filesystem::create_directories(dir / "templates");
  // A red box with a hidden green part: only what a copy shows is painted.
  std::ofstream(dir / "templates" / "crate.json")
      << R"({ "name": "Crate", "components": [ { "type": "MeshRenderer", "shape": "Box", "color": "#FF0000" } ],
             "children": [ { "name": "Hidden", "active": false, "position": [2, 0, 0],
                             "components": [ { "type": "MeshRenderer", "shape": "Sphere", "color": "#00FF00" } ] } ] })";
  SpriteLibrary library(dir.string());
  InstallTemplateIcons(dir.string());
  std::string error;
  // The path leaves out the extension: templates/crate stands for templates/crate.json.
  const auto picture = library.LoadDeferred("render:templates/crate", error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_TRUE(picture->rgba.empty());
  EXPECT_EQ(picture->width, 128) << "the size is known before drawing, for layout";
  picture->EnsureDrawn();
  // Stops the test on a wrong size, because the loop and the corner check below index into these
  // bytes.
  ASSERT_EQ(picture->rgba.size(), 128u * 128u * 4u);
  int red = 0;
  int green = 0;
  for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
    // Skips partly covered edge pixels, so that only solid ones are sorted by colour.
    if (picture->rgba[i + 3] < 250) continue;
    // The limit of 100 leaves room for shading: a darkened red still counts as long as its green
    // stays under 40.
    red += picture->rgba[i] > 100 && picture->rgba[i + 1] < 40;
    green += picture->rgba[i + 1] > 100 && picture->rgba[i] < 40;
  }
  EXPECT_GT(red, 128 * 128 / 4) << "the box fills most of the fitted square";
  EXPECT_EQ(green, 0) << "an inactive part is not painted";
  EXPECT_EQ(picture->rgba[3], 0) << "the corner stays clear";
  std::filesystem::remove_all(dir);
}

// The same box at three scales must each time cover more than 1365 of the 4096 pixels, so the
// framing has to follow the size of the parts.
TEST(TemplatePictures, ThePainterFitsAnySizeAndLeavesNothingForAnEmptyList) {
  const MeshData box = MakeUnitPrimitive(PrimitiveShape::Box);
  PaintOptions options;
  options.size = 64;
  for (const float scale : {0.01f, 1.0f, 500.0f}) {
    SCOPED_TRACE(scale);
    const auto pixels = PaintParts({{&box, glm::scale(glm::mat4(1.0f), glm::vec3(scale)), glm::vec4(1.0f)}}, options);
    int opaque = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) opaque += pixels[i] == 255;
    EXPECT_GT(opaque, 64 * 64 / 3) << "fitted to the square whatever its size in metres";
  }
  const auto none = PaintParts({}, options);
  ASSERT_EQ(none.size(), 64u * 64u * 4u);
  // An empty list still gives a full-size buffer, with alpha zero throughout, rather than an empty
  // one.
  for (std::size_t i = 3; i < none.size(); i += 4) ASSERT_EQ(none[i], 0);
}

}  // namespace
}  // namespace rb
