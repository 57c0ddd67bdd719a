/*
 * Each physics step records the body's speed before limiting in `velo`, then writes the velocity
 * back only if the limit changed it.
 */
#include "arena/VeloLimiter.h"

#include "arena/HazardRules.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

void VeloLimiter::OnFirstFrame() { rb = gameObject().GetComponent<Rigidbody>(); }

void VeloLimiter::OnPhysicsStep() {
  Rigidbody* body = rb.Get();
  if (!body) return;
  velo = glm::length(body->velocity);
  const Vec3 limited = hazard::LimitedVelocity(body->velocity);
  if (limited != body->velocity) body->SetVelocity(limited);
}

}  // namespace rb
