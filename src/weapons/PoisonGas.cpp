#include "weapons/PoisonGas.h"

#include "platform/core/World.h"
#include "weapons/Poison.h"
#include "weapons/TouchedFighter.h"

namespace rb {

void PoisonGas::OnTriggerEnter(Collider& other) {
  RagdollPlayer* fighter = TouchedFighter(other);
  if (!fighter || fighter->isPoisoned) return;
  fighter->ForceEffect("poison");
  const GameObject* prototype = poison.Get();
  if (!prototype) return;
  GameObject& part = other.gameObject();
  GameObject& copy = world().Copy(*prototype, part.transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f), &part);
  if (Poison* p = copy.GetComponent<Poison>()) p->target = fighter;
}

}  // namespace rb
