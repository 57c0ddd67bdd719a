/*
 * Builds one mip level from the level above it with a 2 × 2 box filter; feeding each result back
 * in gives a chain.
 */
#include "platform/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace rb {

MipLevel HalveLevel(int width, int height, std::span<const std::uint8_t> pixels, int bytesPerPixel) {
  if (width <= 0 || height <= 0 || bytesPerPixel < 1 || bytesPerPixel > 4) return {};
  const auto bpp = static_cast<std::size_t>(bytesPerPixel);
  const auto srcWidth = static_cast<std::size_t>(width);
  // The loops below read through raw pointers, so this size check is what keeps them inside
  // `pixels`.
  if (pixels.size() != srcWidth * static_cast<std::size_t>(height) * bpp) return {};
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * bpp);
  // A level one texel wide or high averages along the other axis only.
  const std::size_t dx = width > 1 ? bpp : 0;
  // A zero step reads the same texel twice, so dividing by four still holds: a one-wide column of
  // 10 and 21 sums to 62, and (62 + 2) / 4 gives 16.
  const std::size_t dy = height > 1 ? srcWidth * bpp : 0;
  std::uint8_t* to = out.pixels.data();
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * 2 * srcWidth * bpp;
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* a = row + static_cast<std::size_t>(x) * 2 * bpp;
      for (std::size_t c = 0; c < bpp; ++c) {
        const unsigned sum = a[c] + a[c + dx] + a[c + dy] + a[c + dx + dy];
        *to++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace rb
