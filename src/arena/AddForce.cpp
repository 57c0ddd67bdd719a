/*
 * Looks up the body and a fighter at the hierarchy's root on the first frame, then applies the
 * push from those references.
 */
#include "arena/AddForce.h"

#include "fighter/RagdollPlayer.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

void AddForce::OnFirstFrame() {
  rb = gameObject().GetComponent<Rigidbody>();
  GameObject& root = gameObject().Root();
  if (root.CompareTag(RagdollPlayer::kTag)) rp = root.GetComponent<RagdollPlayer>();
}

void AddForce::OnPhysicsStep() {
  // Without a fighter this test is passed over and the push goes on.
  if (const RagdollPlayer* fighter = rp.Get(); fighter && (fighter->isSleeping || fighter->isDead)) return;
  Rigidbody* body = rb.Get();
  if (!body) return;
  const Transform& t = transform();
  body->AddForce(t.Forward() * forward + t.Right() * right + t.Up() * up);
}

}  // namespace rb
