#pragma once
// An axis-aligned rectangle in canvas units (y up), the frame every ui building block works in.
#include <glm/vec2.hpp>

namespace rb {

struct UiRect {
  /// Bottom-left corner.
  glm::vec2 min{0.0f};
  /// Top-right corner.
  glm::vec2 max{0.0f};

  /// A rectangle from its bottom-left corner and size.
  static UiRect FromSize(glm::vec2 origin, glm::vec2 size) { return UiRect{origin, origin + size}; }

  /// Extent and middle, canvas units (negative sizes when min and max are swapped).
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  /// True when `p` lies inside or on the edge.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace rb
