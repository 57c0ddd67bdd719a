/*
 * Handles a bullet's first contact after Arm: it plays the burst, then checks shooter and target,
 * counts the hit and, for a body part, fills in the fighter's hit fields.
 */
#include "weapons/BulletImpact.h"

#include "fighter/CombatRules.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/system/Random.h"
#include "state/SkinMainInfo.h"
#include "state/WeaponMainInfo.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/SpawnBullet.h"

namespace rb {

void BulletImpact::OnCreate() {
  if (!gun) gun = gameObject().GetComponentInParent<SpawnBullet>();
}

void BulletImpact::OnCollisionBegin(const Collision& c) {
  if (struck) return;
  // Set before the target is examined, so a bullet that touches a wall first counts no fighter
  // until it is armed again.
  struck = true;
  if (ParticleSystem* burst = impact.Get()) {
    if (!c.contacts.empty()) burst->gameObject().transform().SetPosition(c.contacts.front().point);
    burst->Play();
  }
  SpawnBullet* owner = gun.Get();
  const GameObject* root = c.root.Get();
  RagdollPlayer* struckFighter = root ? root->GetComponent<RagdollPlayer>() : nullptr;
  RagdollPlayer* shooter = owner ? owner->Owner() : nullptr;
  if (!owner || !struckFighter || !shooter || struckFighter == shooter || struckFighter->team == shooter->team ||
      struckFighter->isDead)
    return;
  owner->CountHit();
  const GameObject* part = c.gameObject.Get();
  const WeaponMainInfo* info = owner->weaponMainInfo.Get();
  // The count above has no speed condition, but the handover does. A blow on the root is left out
  // because the fighter's own rules deal with it.
  if (info && part && part != root && glm::length(c.relativeVelocity) > kHitSpeedThreshold)
    HandOverHit(*struckFighter, *info, *shooter, c.contacts.empty() ? transform().Position() : c.contacts.front().point);
}

void BulletImpact::HandOverHit(RagdollPlayer& fighter, const WeaponMainInfo& gun, RagdollPlayer& shooter,
                               const Vec3& at) {
  // A hit still pending is not overwritten by a second one.
  if (fighter.isHit || fighter.isDead) return;
  const SkinMainInfo* skin = fighter.skinMainInfo.Get();
  fighter.attackedBy = &shooter;
  fighter.attackedDamage = gun.damage;
  fighter.isCritical = RollCritical(skin ? skin->immunity : 1.0f, static_cast<float>(gun.criticalChance), GlobalRandom());
  fighter.hitPosition = at;
  // Raised last, once the fields describing the hit are filled in.
  fighter.isHit = true;
}

}  // namespace rb
