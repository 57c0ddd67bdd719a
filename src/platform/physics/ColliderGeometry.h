#pragma once
// Platform-private: a primitive collider's dimensions once its object's scale is applied, and
// distances to it. Boxes scale per axis; a sphere takes the largest scale; a capsule scales
// its height with its own axis and its radius with the larger of the other two.
#include <glm/glm.hpp>

#include "platform/physics/PhysicsDefs.h"

namespace rb::physics_detail {

struct ScaledDimensions {
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere, capsule
  float height = 0.0f;          // capsule tip to tip (at least 2 · radius)
  int axis = 1;                 // capsule: 0 x, 1 y, 2 z
};

ScaledDimensions ScaledDimensionsOf(ColliderShape shape, const glm::vec3& size, float radius,
                                    float height, Axis axis, const glm::vec3& scale);

/// Distance from a point in the collider's own frame to the primitive (0 on or inside it).
/// Meshes are not primitives and give -1.
float DistanceToPrimitive(ColliderShape shape, const ScaledDimensions& d, const glm::vec3& p);

}  // namespace rb::physics_detail
