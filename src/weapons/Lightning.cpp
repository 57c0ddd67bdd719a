/*
 * Turns the bolt each physics step and, on touch, forces sleep before it pushes.
 */
#include "weapons/Lightning.h"

#include "platform/physics/Rigidbody.h"
#include "weapons/TouchedFighter.h"

namespace rb {

void Lightning::OnPhysicsStep() { transform().RotateAround(Vec3(0.0f, 1.0f, 0.0f), kDegreesPerStep); }

void Lightning::OnTriggerEnter(Collider& other) {
  RagdollPlayer* fighter = TouchedFighter(other);
  if (!fighter) return;
  if (!fighter->isSleeping) fighter->ForceSleep();
  if (Rigidbody* body = fighter->rb.Get()) {
    const Vec3 from = transform().Position();
    const Vec3 to = fighter->transform().Position();
    // The offset is not normalised, so distance scales the push: 3 m along x and 4 m along z with
    // explodeForce 10 give an impulse of 50.
    body->AddForce(Vec3(to.x - from.x, 0.0f, to.z - from.z) * explodeForce, ForceMode::Impulse);
  }
}

}  // namespace rb
