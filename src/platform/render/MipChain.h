#pragma once
// Mip levels made on the CPU. Software rasterisers build a chain with a blit shader that they
// compile on the spot, which made the first frame tens of milliseconds late; a box filter here
// gives the same kind of chain for a millisecond per megabyte, on every device alike.
#include <cstdint>
#include <span>
#include <vector>

namespace rb {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width × height × bytes per pixel, rows top down
};

/// The level under a `width` × `height` level of `pixels` (1 to 4 bytes a pixel, every channel
/// filtered alike): width and height halved, rounded down and at least 1; each texel is the
/// rounded mean of the 2 × 2 block above it (an odd level's last column or row is left out, as a
/// box filter of that size leaves it). An empty or inconsistent level gives an empty one.
[[nodiscard]] MipLevel HalveLevel(int width, int height, std::span<const std::uint8_t> pixels, int bytesPerPixel);

}  // namespace rb
