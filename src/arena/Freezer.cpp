/*
 * Freezes what enters the trigger and remembers it in objList, so that the routine started on the
 * first frame can thaw it when the time is up. Fighters are marked with isFrozen and slowed
 * through their main body, while loose bodies get their drag values from the hazard rules.
 */
#include "arena/Freezer.h"

#include "arena/HazardRules.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

namespace {
constexpr float kFrozenDrag = 50.0f;

RagdollPlayer* FighterOf(GameObject& o) {
  return o.CompareTag(RagdollPlayer::kTag) ? o.Root().GetComponent<RagdollPlayer>() : nullptr;
}

void SetMainDrag(RagdollPlayer& fighter, float drag) {
  if (Rigidbody* body = fighter.rb.Get()) body->drag = drag;
}

void ThawBody(GameObject& o) {
  Rigidbody* body = o.GetComponent<Rigidbody>();
  if (!body) return;
  // No result means the rules have nothing to change, and the body keeps its drag.
  if (const auto d = hazard::Thawed({body->drag, body->angularDrag})) {
    body->drag = d->linear;
    body->angularDrag = d->angular;
  }
}

void ThawObject(GameObject& o) {
  if (RagdollPlayer* fighter = FighterOf(o)) {
    fighter->isFrozen = false;
    SetMainDrag(*fighter, 0.0f);
    return;
  }
  ThawBody(o);
}
}  // namespace

void Freezer::OnFirstFrame() { StartRoutine(Thaw()); }

Routine Freezer::Thaw() {
  co_await WaitSeconds{kLife};
  // Set before the list is gone through, so later entries are refused and nothing is frozen after
  // the only timed thaw.
  disabled = true;
  for (const Ref<GameObject>& ref : objList)
    if (GameObject* o = ref.Get()) ThawObject(*o);
}

void Freezer::OnTriggerEnter(Collider& other) {
  if (disabled) return;
  GameObject& o = other.gameObject();
  if (RagdollPlayer* fighter = FighterOf(o)) {
    // A fighter can enter with several colliders; only the first one freezes and lists it.
    if (fighter->isFrozen) return;
    objList.push_back(&o);
    fighter->isFrozen = true;
    SetMainDrag(*fighter, kFrozenDrag);
    return;
  }
  Rigidbody* body = o.GetComponent<Rigidbody>();
  if (!body) return;
  if (const auto d = hazard::Frozen({body->drag, body->angularDrag})) {
    objList.push_back(&o);
    body->drag = d->linear;
    body->angularDrag = d->angular;
  }
}

void Freezer::OnTriggerLeave(Collider& other) { ThawObject(other.gameObject()); }

}  // namespace rb
