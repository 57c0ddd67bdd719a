/*
 * Finds fighters by tag and counts hazard knock-outs in one tally shared by the whole process.
 */
#include "arena/ArenaFighters.h"

#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"

namespace rb {

RagdollPlayer* FighterOfBody(const Collider& collider) {
  GameObject& own = collider.gameObject();
  // The tag is tested on the collider's own object, but the component is taken from the root.
  if (!own.CompareTag(RagdollPlayer::kTag)) return nullptr;
  return own.Root().GetComponent<RagdollPlayer>();
}

RagdollPlayer* FighterAtRoot(const Collider& collider) {
  GameObject& root = collider.gameObject().Root();
  if (!root.CompareTag(RagdollPlayer::kTag)) return nullptr;
  return root.GetComponent<RagdollPlayer>();
}

HazardTally& HazardTally::Get() {
  static HazardTally tally;
  return tally;
}

void KnockOutBy(RagdollPlayer& fighter, const std::string& hazard) {
  if (fighter.isDead) return;
  // Counted before ForceSleep, while isSleeping still tells whether the fighter was awake.
  if (!fighter.isSleeping) HazardTally::Get().KnockOut(hazard);
  fighter.ForceSleep();
}

}  // namespace rb
