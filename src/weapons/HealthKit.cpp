/*
 * Polls the item's owner every frame and spends the kit on the first living one it can heal.
 */
#include "weapons/HealthKit.h"

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/World.h"
#include "state/ItemStats.h"

namespace rb {

void HealthKit::OnFrame() {
  if (used) return;
  const ItemStats* stats = gameObject().GetComponent<ItemStats>();
  const GameObject* holder = stats ? stats->ownedBy.Get() : nullptr;
  RagdollPlayer* fighter = holder ? holder->GetComponent<RagdollPlayer>() : nullptr;
  if (!fighter || fighter->isDead) return;
  MainScript* m = fighter->mainScript.Get();
  // With no match script to heal through, the kit stays unused and tries again next frame.
  if (!m) return;
  used = true;
  m->Heal15(*fighter);
  world().Destroy(gameObject());
}

}  // namespace rb
