#pragma once
// A picture in memory and saving it as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace rb {

/// RGBA8 pixels (sRGB colour, straight alpha), rows from the top of the picture down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes.
};

/// Writes `image` to `path` as PNG; an error naming the file when the image is empty or
/// malformed or the file cannot be written.
[[nodiscard]] RenderStatus SavePng(const Image& image, const std::string& path);

}  // namespace rb
