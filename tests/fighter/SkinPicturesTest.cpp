/*
 * Renders the pictures of four skins through the sprite library and counts the pixels close to the
 * colours held in each skin's SkinLook. The counts are lower bounds, so the exact outline of the
 * figure may change without failing the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "FighterScene.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/TemplateIcons.h"
#include "state/SkinLook.h"

namespace rb {
namespace {

using fighter_test::FighterScene;

// Pixels within `tolerance` of `color` in hue and not darker than half of it (the painter shades
// faces between about half and full brightness).
int PixelsOfColour(const Sprite& s, Color color) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < s.rgba.size(); i += 4) {
    if (s.rgba[i + 3] < 250) continue;
    const glm::vec3 p(s.rgba[i] / 255.0f, s.rgba[i + 1] / 255.0f, s.rgba[i + 2] / 255.0f);
    // Vector length stands in for brightness: a pixel of (0.4, 0.2, 0.1) against a colour of (0.8,
    // 0.4, 0.2) gives 0.5 and is kept. The floor under the divisor avoids dividing by zero for
    // black.
    const float brightness = glm::length(p) / std::max(glm::length(glm::vec3(color)), 1e-3f);
    if (brightness < 0.45f || brightness > 1.2f) continue;
    const glm::vec3 hue = p / std::max(glm::length(p), 1e-3f);
    const glm::vec3 want = glm::vec3(color) / std::max(glm::length(glm::vec3(color)), 1e-3f);
    // The dot product of two unit vectors is the cosine of their angle, so 0.995 allows about 5.7
    // degrees.
    n += glm::dot(hue, want) > 0.995f;
  }
  return n;
}

TEST(SkinPictures, ASkinsPictureIsTheSharedBodyInItsOwnColours) {
  FighterScene scene;  // registers the fighter's types and the skin dresser
  SpriteLibrary library(RB_ASSETS_DIR);
  InstallTemplateIcons(RB_ASSETS_DIR);
  std::string error;
  std::vector<std::uint8_t> first;
  for (const int skin : {0, 3, 30, 63}) {
    SCOPED_TRACE(skin);
    const std::string path = "templates/skins/skin" + std::to_string(skin);
    const GameObject* prototype = scene.Template(path);
    ASSERT_NE(prototype, nullptr);
    const SkinLook* look = prototype->GetComponent<SkinLook>();
    ASSERT_NE(look, nullptr);
    const auto picture = library.Load("render:" + path, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_GT(PixelsOfColour(*picture, look->bodyColor), 150) << "the trunk in the skin's body colour";
    EXPECT_GT(PixelsOfColour(*picture, look->skinTone), 60) << "head and hands in its skin tone";
    // Skin 0's picture becomes the reference for the later three.
    if (first.empty()) first = picture->rgba;
    else EXPECT_NE(picture->rgba, first) << "each skin has its own picture";
  }
}

}  // namespace
}  // namespace rb
