#include "arena/Sleeper.h"

#include "arena/ArenaFighters.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"

namespace rb {

void Sleeper::OnTriggerStay(Collider& other) {
  RagdollPlayer* fighter = FighterOfBody(other);
  if (!fighter || fighter->isSleeping || fighter->isDead) return;
  // The second start finds the fighter asleep and lengthens the knock-out by 2 s.
  KnockOutBy(*fighter, kTypeName);
  fighter->ForceSleep();
}

}  // namespace rb
