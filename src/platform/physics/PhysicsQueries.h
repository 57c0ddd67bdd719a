#pragma once
// Results of the world's spatial queries.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsIds.h"

namespace rb {

/// The first solid collider along a line.
struct LineHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // surface normal at the point, world space
  float distance = 0.0f;               // m from the line's start
  ColliderId collider;
  BodyId body;  // unset for a static collider
  uint64_t colliderUserData = 0;
  uint64_t bodyUserData = 0;
};

/// Every layer (the default mask of queries).
inline constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace rb
