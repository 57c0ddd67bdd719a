/*
 * Scales a primitive's dimensions by the size of its object's scale, ignoring sign, and measures
 * how far a point lies from the result, so the distance function expects dimensions that are
 * already scaled.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>

namespace rb::physics_detail {

ScaledDimensions ScaledDimensionsOf(ColliderShape shape, const glm::vec3& size, float radius,
                                    float height, Axis axis, const glm::vec3& scale) {
  ScaledDimensions d;
  const glm::vec3 s = glm::abs(scale);
  switch (shape) {
    case ColliderShape::Box:
      d.halfExtents = glm::abs(size) * s * 0.5f;
      break;
    case ColliderShape::Sphere:
      d.radius = radius * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Capsule: {
      d.axis = static_cast<int>(axis);
      d.radius = radius * std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
      // The height never drops below the two end caps: radius 0.5, height 2 and scale (3, 1, 1)
      // along y give radius 1.5 and height max(2, 3) = 3.
      d.height = std::max(height * s[d.axis], 2.0f * d.radius);
      break;
    }
    case ColliderShape::Mesh:
      break;
  }
  return d;
}

float DistanceToPrimitive(ColliderShape shape, const ScaledDimensions& d, const glm::vec3& p) {
  switch (shape) {
    case ColliderShape::Box:
      return glm::length(p - glm::clamp(p, -d.halfExtents, d.halfExtents));
    case ColliderShape::Sphere:
      return std::max(0.0f, glm::length(p) - d.radius);
    case ColliderShape::Capsule: {
      // Half the length of the segment between the cap centres. For height 3 and radius 1.5 it is
      // 0, and the capsule measures as a sphere.
      const float half = std::max(0.0f, d.height * 0.5f - d.radius);
      glm::vec3 onAxis(0.0f);
      onAxis[d.axis] = std::clamp(p[d.axis], -half, half);
      return std::max(0.0f, glm::length(p - onAxis) - d.radius);
    }
    case ColliderShape::Mesh:
      return -1.0f;
  }
  return -1.0f;
}

}  // namespace rb::physics_detail
