/*
 * Poisons a fighter on entry, looking for a put-away poison on the touched part before copying the
 * template.
 */
#include "weapons/PoisonGas.h"

#include "platform/core/World.h"
#include "weapons/Poison.h"
#include "weapons/TouchedFighter.h"

namespace rb {

void PoisonGas::OnTriggerEnter(Collider& other) {
  RagdollPlayer* fighter = TouchedFighter(other);
  if (!fighter || fighter->isPoisoned) return;
  fighter->ForceEffect("poison");
  GameObject& part = other.gameObject();
  const Vec3 at = part.transform().Position();
  // A part that breathed gas before keeps its put-away poison: shown again, it makes nothing new.
  for (GameObject* child : part.Children()) {
    Poison* kept = child->ActiveSelf() ? nullptr : child->GetComponent<Poison>();
    if (!kept) continue;
    // Set before SetActive: enabling restarts the ticks, and they end for good when they find no
    // living target.
    kept->target = fighter;
    kept->ownedBy = nullptr;
    child->transform().SetPositionAndRotation(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->SetActive(true);
    return;
  }
  const GameObject* prototype = poison.Get();
  if (!prototype) return;
  GameObject& copy = world().Copy(*prototype, at, Quat(1.0f, 0.0f, 0.0f, 0.0f), &part);
  // A fresh copy can get its target after it is made, because its ticks wait for its first frame.
  if (Poison* p = copy.GetComponent<Poison>()) p->target = fighter;
}

}  // namespace rb
