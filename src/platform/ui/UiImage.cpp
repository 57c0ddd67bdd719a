/*
 * Creates zeroed images, reads single channels with bounds checks, and writes images out as PNG
 * through stb_image_write.
 */
#include "platform/ui/UiImage.h"

#include <stb/stb_image_write.h>

namespace rb {

UiImage UiImage::Blank(int width, int height, int channels) {
  // A rejected channel count becomes 4, so even the empty image carries a valid one.
  if (width <= 0 || height <= 0 || (channels != 1 && channels != 4)) return UiImage{0, 0, channels == 1 ? 1 : 4, {}};
  UiImage image{width, height, channels, {}};
  // Each factor is widened before multiplying, so the product is not computed in int, which large
  // sizes would overflow.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                          static_cast<std::size_t>(channels),
                      0);
  return image;
}

uint8_t UiImage::At(int x, int y, int c) const {
  if (x < 0 || y < 0 || x >= width || y >= height || c < 0 || c >= channels) return 0;
  return pixels[Index(x, y, c)];
}

bool WritePng(const UiImage& image, const std::string& path, std::string& error) {
  // Negative sizes count as 0; cast directly they would wrap to huge values.
  const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                               static_cast<std::size_t>(image.height > 0 ? image.height : 0) *
                               static_cast<std::size_t>(image.channels > 0 ? image.channels : 0);
  if (image.IsEmpty() || image.pixels.size() != expected) {
    error = path + ": cannot write an empty or inconsistent image";
    return false;
  }
  // The last argument is the row stride in bytes: 10 RGBA pixels take 40.
  if (stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                     image.width * image.channels) == 0) {
    error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace rb
