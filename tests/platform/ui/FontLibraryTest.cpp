// The two faces loaded ahead on worker threads while other threads already ask for them.
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "platform/ui/FontLibrary.h"

namespace rb {
namespace {

constexpr std::array kFaces{FontFace::Display, FontFace::Body};

TEST(FontLibrary, APreloadAndEarlyCallersGetEachFaceOnceWithItsOwnSettings) {
  constexpr int kCallers = 4;
  std::array<std::array<const FontAtlas*, kCallers>, kFaces.size()> seen{};
  {
    const FontPreload preload = FontLibrary::Preload();
    std::vector<std::jthread> callers;
    for (int c = 0; c < kCallers; ++c) {
      callers.emplace_back([&seen, c] {
        // Half ask for the body face first, so both faces are waited for while still loading.
        for (std::size_t k = 0; k < kFaces.size(); ++k) {
          const std::size_t f = c % 2 == 0 ? k : kFaces.size() - 1 - k;
          seen[f][static_cast<std::size_t>(c)] = &FontLibrary::Get(kFaces[f]);
        }
      });
    }
  }
  for (std::size_t f = 0; f < kFaces.size(); ++f) {
    SCOPED_TRACE(f);
    const FontAtlas& atlas = FontLibrary::Get(kFaces[f]);
    for (const FontAtlas* s : seen[f]) EXPECT_EQ(s, &atlas);
    EXPECT_FALSE(atlas.Glyphs().empty());
    const FontAtlasSettings settings = FontLibrary::SettingsFor(kFaces[f]);
    EXPECT_EQ(atlas.PixelSize(), settings.pixelSize) << "each face in its own slot";
    EXPECT_EQ(atlas.Spread(), settings.spread);
  }
}

}  // namespace
}  // namespace rb
