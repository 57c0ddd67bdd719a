#include "weapons/Poison.h"

#include "fighter/RagdollPlayer.h"
#include "platform/system/Random.h"

namespace rb {

void Poison::OnFirstFrame() {
  started = true;
  StartRoutine(Ticks());
}

// A fresh copy is enabled before its target is set, so only a poison shown again starts here.
void Poison::OnEnable() {
  if (started) StartRoutine(Ticks());
}

Routine Poison::Ticks() {
  for (;;) {
    RagdollPlayer* victim = target.Get();
    if (!victim || victim->isDead) co_return;
    if (ownedBy) victim->attackedBy = ownedBy;
    victim->attackedDamage = kTickDamage;
    victim->hitPosition = victim->pos;
    victim->isDrained = true;
    victim->isHit = true;
    co_await WaitSeconds{GlobalRandom().Range(kTickSecondsMin, kTickSecondsMax)};
  }
}

}  // namespace rb
