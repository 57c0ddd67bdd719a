#pragma once
// A snapshot of the world for a debug renderer: plain data, world space.
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"

namespace rb {

struct DebugCollider {
  ColliderId id;
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 size{0.0f};  // box: full extents with scale applied
  float radius = 0.0f;   // sphere, capsule (scaled)
  float height = 0.0f;   // capsule tip to tip (scaled)
  Axis axis = Axis::Y;
  bool isTrigger = false;
  bool hasBody = false;
  bool sleeping = false;
  /// Mesh only: local vertices (scale applied) and triangle indices, valid until the collider
  /// changes or is removed.
  std::span<const glm::vec3> meshVertices;
  std::span<const uint32_t> meshIndices;
};

struct DebugContact {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct DebugJoint {
  JointId id;
  glm::vec3 anchor{0.0f};           // on the body
  glm::vec3 connectedAnchor{0.0f};  // on the connected body (or the world)
  glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};  // the body's joint frame
  bool isFixed = false;
};

struct PhysicsDebugData {
  std::vector<DebugCollider> colliders;
  std::vector<DebugContact> contacts;  // touching points of the last step
  std::vector<DebugJoint> joints;

  void Clear() {
    colliders.clear();
    contacts.clear();
    joints.clear();
  }
};

}  // namespace rb
