#pragma once
// An 8-bit image in memory: one channel (font atlases) or four (RGBA sprites).
#include <cstdint>
#include <string>
#include <vector>

namespace rb {

/// Rows run top to bottom: row 0 is the top of the picture as viewed, and texture coordinate
/// v = 0 lies on it. RGBA colour is straight (not premultiplied) alpha.
struct UiImage {
  int width = 0;
  int height = 0;
  /// 1 (coverage or distance) or 4 (RGBA).
  int channels = 4;
  /// width × height × channels bytes, row by row.
  std::vector<uint8_t> pixels;

  /// A zero-filled image; empty (0 × 0) when a size is not positive or channels is not 1 or 4.
  [[nodiscard]] static UiImage Blank(int width, int height, int channels);

  /// True when it has no pixels.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  /// Byte index of channel `c` of pixel (x, y); the caller keeps x, y and c in range.
  std::size_t Index(int x, int y, int c = 0) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels) +
           static_cast<std::size_t>(c);
  }
  /// Channel `c` of pixel (x, y); 0 outside the image.
  uint8_t At(int x, int y, int c = 0) const;
};

/// Writes `image` as a PNG file; false with `error` naming the file when it cannot.
[[nodiscard]] bool WritePng(const UiImage& image, const std::string& path, std::string& error);

}  // namespace rb
