#pragma once
// What a collision call tells the component that receives it, seen from the receiver's side.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/PhysicsEvents.h"

namespace rb {

class Collider;
class Rigidbody;

/// One collision call's record: the other side of the pair and the step's contact. Everything is
/// world space and oriented for the receiver: normals point from the other collider toward the
/// receiver's, `relativeVelocity` is the receiver's material minus the other's at the first point
/// (its length is the collision's relative speed), `impulse` is what the solver applied to the
/// receiver in the step (N·s). References read empty once their target is gone.
struct Collision {
  /// The receiver's own collider in the pair.
  Ref<Collider> thisCollider;
  /// The other collider, its body (empty for a static collider), its object and that object's root.
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;
  Ref<GameObject> root;
  /// Touching points of the step (none for an end).
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 impulse{0.0f};
};

}  // namespace rb
