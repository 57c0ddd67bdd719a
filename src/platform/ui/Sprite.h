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
};

}  // namespace rb
