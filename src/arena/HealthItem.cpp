#include "arena/HealthItem.h"

#include "arena/ArenaFighters.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace rb {

void HealthItem::OnFirstFrame() { StartRoutine(Life()); }

Routine HealthItem::Life() {
  co_await WaitSeconds{kArming};
  isEnabled = true;
  co_await WaitSeconds{kLife};
  world().Destroy(gameObject());
}

// Its volume is a trigger, so a fighter runs through it rather than kicking it about; a fighter
// already touching it when it arms takes it at once.
void HealthItem::OnTriggerStay(Collider& other) {
  if (!isEnabled || IsDestroying() || gameObject().IsDestroying()) return;
  RagdollPlayer* fighter = FighterOfBody(other);
  if (!fighter || fighter->isDead) return;
  MainScript* m = fighter->mainScript.Get();
  if (!m) {
    if (GameObject* o = world().FindWithTag(MainScript::kTag)) m = o->GetComponent<MainScript>();
  }
  if (!m) return;
  m->Heal15(*fighter);
  isEnabled = false;
  world().Destroy(gameObject());
}

}  // namespace rb
