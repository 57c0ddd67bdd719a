/*
 * Entering and staying are handled apart: entry concerns fighters alone and leaves a hit on the
 * fighter's fields, while staying raises the drag of whatever body is inside.
 */
#include "arena/Underwater.h"

#include "arena/ArenaFighters.h"
#include "arena/HazardRules.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

void Underwater::OnTriggerStay(Collider& other) {
  Rigidbody* body = other.gameObject().GetComponent<Rigidbody>();
  // Bodies whose drag is already 5 or more keep it unchanged.
  if (body && body->drag < 5.0f) body->drag = hazard::SoakedDrag(body->drag);
}

void Underwater::OnTriggerEnter(Collider& other) {
  GameObject* splash = waterSplashObj.Get();
  if (!splash || !other.gameObject().CompareTag(RagdollPlayer::kTag)) return;
  world().Copy(*splash, other.transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  RagdollPlayer* fighter = other.gameObject().Root().GetComponent<RagdollPlayer>();
  if (!fighter || fighter->isDead) return;
  // Several colliders of one fighter can enter; a hit already flagged keeps the death from being
  // tallied again.
  if (!fighter->isHit) HazardTally::Get().Death(kTypeName);
  fighter->attackedDamage = kFatalDamage;
  fighter->hitPosition = fighter->transform().Position();
  fighter->isHit = true;
}

}  // namespace rb
