/*
 * Checks HalveLevel with small levels whose results can be worked out by hand, then with inputs
 * whose sizes do not agree, and last by feeding its output back in until one texel is left.
 * Passing the returned width, height and pixels straight into the next call is what ties the last
 * test to the first two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipChain.h"

namespace rb {
namespace {

struct HalveCase {
  const char* name;
  int width;
  int height;
  int bytesPerPixel;
  std::vector<std::uint8_t> pixels;
  int wantWidth;
  int wantHeight;
  std::vector<std::uint8_t> want;
};

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheBlockAboveIt) {
  // Halves round up: the red values 0, 1, 2, 3 average 1.5 and give 2, and the alpha values 1, 1,
  // 0, 0 average 0.5 and give 1.
  const std::vector<HalveCase> cases = {
      {"2x2 rgba, each channel alone", 2, 2, 4, {0, 10, 255, 1, 1, 20, 255, 1, 2, 30, 255, 0, 3, 40, 254, 0}, 1, 1,
       {2, 25, 255, 1}},
      {"4x2 alpha", 4, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}, 2, 1, {35, 55}},
      {"3x3: the odd column and row are left out", 3, 3, 1, {0, 4, 200, 8, 12, 200, 200, 200, 200}, 1, 1, {6}},
      {"1x4: one texel wide halves the height only", 1, 4, 1, {0, 100, 7, 8}, 1, 2, {50, 8}},
      {"4x1: one texel high halves the width only", 4, 1, 1, {255, 254, 0, 1}, 2, 1, {255, 1}},
      {"1x1 stays itself", 1, 1, 1, {77}, 1, 1, {77}},
  };
  for (const HalveCase& c : cases) {
    const MipLevel got = HalveLevel(c.width, c.height, c.pixels, c.bytesPerPixel);
    EXPECT_EQ(got.width, c.wantWidth) << c.name;
    EXPECT_EQ(got.height, c.wantHeight) << c.name;
    EXPECT_EQ(got.pixels, c.want) << c.name;
  }
}

TEST(MipChain, AnInconsistentLevelGivesNothing) {
  const std::vector<std::uint8_t> four(4, 9);
  EXPECT_TRUE(HalveLevel(2, 2, std::vector<std::uint8_t>(3, 9), 1).pixels.empty()) << "too few bytes";
  EXPECT_TRUE(HalveLevel(1, 1, four, 1).pixels.empty()) << "too many bytes";
  EXPECT_TRUE(HalveLevel(0, 4, four, 1).pixels.empty());
  EXPECT_TRUE(HalveLevel(2, 2, four, 0).pixels.empty());
  EXPECT_TRUE(HalveLevel(1, 1, four, 5).pixels.empty());
  // Four bytes do fit a single texel of 4 bytes, which shows that the refusals above come from the
  // mismatch and not from the buffer.
  EXPECT_EQ(HalveLevel(1, 1, four, 4).pixels, four);
}

// A whole chain, as the renderer builds it: it ends at 1 x 1 after one halving per power of two,
// and an even grey stays that grey all the way down (the rounding adds no drift).
TEST(MipChain, AChainReachesOneTexelWithoutDrift) {
  MipLevel level{256, 64, std::vector<std::uint8_t>(256 * 64 * 4, 131)};
  int halvings = 0;
  while (level.width > 1 || level.height > 1) {
    level = HalveLevel(level.width, level.height, level.pixels, 4);
    ASSERT_FALSE(level.pixels.empty());
    ++halvings;
  }
  // The larger side decides: 64 reaches 1 after six halvings, and the last two shrink only the
  // width, from 4 to 1.
  EXPECT_EQ(halvings, 8);
  EXPECT_EQ(level.pixels, std::vector<std::uint8_t>(4, 131));
}

}  // namespace
}  // namespace rb
