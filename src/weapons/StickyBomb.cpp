/*
 * Keeps a clock since the bomb was last held, and lets a hard enough contact weld it to another
 * body when nothing holds it and no weld is set. While `joint` is set further contacts are
 * ignored; OnFrame clears it when the target goes.
 */
#include "weapons/StickyBomb.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ItemParts.h"

namespace rb {

void StickyBomb::OnFrame() {
  if (const ItemStats* stats = gameObject().GetComponent<ItemStats>(); stats && stats->ownedBy) {
    thrownBy = stats->ownedBy;
    // Holding keeps this at zero, so the thrower's grace time starts at release.
    sinceThrow = 0.0f;
  } else {
    sinceThrow += engine().time().DeltaTime();
  }
  FixedJoint* weld = joint.Get();
  if (!weld) return;
  const GameObject* target = stuckTo.Get();
  // A joint without its other body would pin the bomb to the world.
  if (!target || target->IsDestroying() || !target->ActiveInHierarchy() || !weld->connectedBody) {
    weld->Destroy();
    joint = nullptr;
    stuckTo = nullptr;
  }
}

void StickyBomb::OnCollisionBegin(const Collision& c) {
  if (joint || IsHeld(gameObject())) return;
  Rigidbody* other = c.rigidbody.Get();
  if (!other) return;
  const GameObject& otherRoot = other->gameObject().Root();
  if (&otherRoot == &gameObject()) return;
  // With the default 0.5, touching the thrower 0.3 s after release is ignored; at 0.6 s it can
  // stick.
  if (&otherRoot == thrownBy.Get() && sinceThrow < spareThrowerSeconds) return;
  if (glm::length(c.relativeVelocity) <= stickSpeed) return;
  FixedJoint& weld = gameObject().AddComponent<FixedJoint>();
  weld.connectedBody = other;
  joint = &weld;
  stuckTo = &other->gameObject();
}

}  // namespace rb
