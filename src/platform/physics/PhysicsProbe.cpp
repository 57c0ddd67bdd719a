/*
 * Measures an object's height, lean, finiteness and joint gaps on each physics step, and keeps the
 * largest gap seen.
 */
#include "platform/physics/PhysicsProbe.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

// Runs in the physics-step pass, so it sees the state the previous simulation step left.
void PhysicsProbe::OnPhysicsStep() {
  const Transform& t = transform();
  height = t.Position().y;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
  const float c = glm::clamp(glm::dot(t.Up(), Vec3(0, 1, 0)), -1.0f, 1.0f);
  tiltDegrees = glm::degrees(std::acos(c));
  finite = true;
  for (const Rigidbody* b : gameObject().GetComponentsInChildren<Rigidbody>()) {
    // A non-finite velocity counts as well as a non-finite position.
    if (!IsFinite(b->transform().Position()) || !IsFinite(b->velocity)) finite = false;
  }
  maxJointGap = 0.0f;
  PhysicsSystem* physics = engine().Service<PhysicsSystem>();
  // Without the service the gap reads 0 and the worst gap keeps its value.
  if (!physics) return;
  for (const Joint* j : gameObject().GetComponentsInChildren<Joint>()) {
    if (!j->IsJoined()) continue;
    const PhysicsWorld& w = physics->World();
    maxJointGap = std::max(maxJointGap, glm::length(w.AnchorPosition(j->Id()) - w.ConnectedAnchorPosition(j->Id())));
  }
  worstJointGap = std::max(worstJointGap, maxJointGap);
}

}  // namespace rb
