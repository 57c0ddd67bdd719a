#include "arena/RocketTrap.h"

#include "arena/ArenaFighters.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

void RocketTrap::OnFirstFrame() { rb = gameObject().GetComponent<Rigidbody>(); }

void RocketTrap::OnPhysicsStep() {
  if (Rigidbody* body = rb.Get()) body->AddForce(transform().Up() * kThrust, ForceMode::Acceleration);
}

void RocketTrap::OnCollisionContinue(const Collision& c) {
  GameObject* root = c.root.Get();
  // A rocket carrying a fighter into a wall or the floor burns out there: pushing on, it would
  // squeeze the fighter through the arena's solid pieces.
  if (fastened_ && !c.rigidbody && !(root && root->CompareTag(RagdollPlayer::kTag))) {
    world().Destroy(gameObject());
    return;
  }
  if (!root || !root->CompareTag(RagdollPlayer::kTag)) return;
  RagdollPlayer* fighter = root->GetComponent<RagdollPlayer>();
  if (!fighter) return;
  if (!fastened_) {
    fastened_ = true;
    Rigidbody* touching = c.rigidbody.Get();
    Rigidbody* to = touching && touching->mass > kLightPart ? touching : fighter->rb.Get();
    FixedJoint& joint = gameObject().AddComponent<FixedJoint>();
    joint.connectedBody = to;
    fj = &joint;
  }
  if (!fighter->isSleeping) KnockOutBy(*fighter, kTypeName);
}

}  // namespace rb
