/*
 * Looks up its weapon record and body once, then in each physics step pushes that body while the
 * record's owner attacks and the weapon is held.
 */
#include "weapons/WeaponAimer.h"

#include "fighter/RagdollPlayer.h"
#include "platform/physics/Rigidbody.h"
#include "state/WeaponMainInfo.h"
#include "weapons/WeaponOwner.h"

namespace rb {

void WeaponAimer::OnFirstFrame() {
  weaponMainInfo = gameObject().Root().GetComponent<WeaponMainInfo>();
  rb = gameObject().GetComponent<Rigidbody>();
}

void WeaponAimer::OnPhysicsStep() {
  const WeaponMainInfo* info = weaponMainInfo.Get();
  const RagdollPlayer* owner = OwnerOf(info);
  Rigidbody* body = rb.Get();
  // OwnerOf gives null for a null `info`, so `!owner` guards `info->isHolding`.
  if (!owner || !body || !owner->isAttacking || !info->isHolding) return;
  body->AddForce(owner->attackDir * static_cast<float>(strength) + Vec3(0.0f, 1.0f, 0.0f) * static_cast<float>(up),
                 ForceMode::Force);
}

}  // namespace rb
