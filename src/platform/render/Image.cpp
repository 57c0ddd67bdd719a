/*
 * Checks that a picture's bytes match its size, then writes it as PNG.
 */
#include "platform/render/Image.h"

#include <stb/stb_image_write.h>

namespace rb {

RenderStatus SavePng(const Image& image, const std::string& path) {
  // The signs are tested first, as a negative size would wrap when cast to size_t.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
    return {path + ": no picture to save (" + std::to_string(image.width) + " x " + std::to_string(image.height) + ")"};
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    return {path + ": cannot write the PNG file"};
  }
  return {};
}

}  // namespace rb
