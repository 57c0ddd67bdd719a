#pragma once
// An image the interface draws: RGBA pixels made at load time (generated shapes, icons, pictures
// rendered from templates), with nine-slice borders. Data names sprites by path ("sprites/gem").
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rb {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
  /// Nine-slice borders in pixels: left, bottom, right, top (0 when the sprite does not stretch).
  glm::vec4 border{0};
  /// Clear margin around the shape in pixels (left, bottom, right, top), where a drop shadow
  /// falls: an image draws it outside its rectangle, so the shape itself fills the rectangle.
  glm::vec4 padding{0};
  /// Sprite pixels per canvas unit: a 256-pixel icon at 2 is 128 units across.
  float pixelsPerUnit = 1.0f;
};

}  // namespace rb
