/*
 * Carries a projectile from launch to blast. Explode sets a deadline that the physics step checks,
 * while a collision can come first, and both paths end in Detonate. The `exploded` flag lets one
 * blast through per enabling.
 */
#include "weapons/BazookaBomb.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "state/WeaponMainInfo.h"

namespace rb {

void BazookaBomb::OnEnable() {
  exploded = false;
  if (!weaponMainInfo) weaponMainInfo = gameObject().Root().GetComponent<WeaponMainInfo>();
}

// Launched at 12.0 s, it blows up on the first physics step at or after 12.5 s.
void BazookaBomb::Explode() { fuseAt_ = engine().time().GameTime() + kFuseSeconds; }

void BazookaBomb::OnPhysicsStep() {
  if (fuseAt_ < 0.0 || engine().time().GameTime() < fuseAt_) return;
  fuseAt_ = -1.0;
  Detonate();
}

void BazookaBomb::OnCollisionBegin(const Collision& c) {
  if (exploded) return;
  const GameObject* root = c.root.Get();
  if (!root || !root->CompareTag(RagdollPlayer::kTag)) return;
  const WeaponMainInfo* info = weaponMainInfo.Get();
  if (info && info->ownedBy.Get() == root) return;
  Detonate();
}

void BazookaBomb::Detonate() {
  if (exploded) return;
  exploded = true;
  fuseAt_ = -1.0;
  GameObject& gun = gameObject().Root();
  const Vec3 at = transform().Position();
  if (GameObject* shown = shown_.Get()) {
    // Switched off, moved, then on again, so that the explosion's enable handlers run afresh at
    // the new place.
    shown->SetActive(false);
    shown->transform().SetPosition(at);
    shown->SetActive(true);
  } else if (const GameObject* prototype = bomb.Get()) {
    GameObject& made = world().Copy(*prototype, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Hung on the root, since the projectile itself is switched off below.
    made.SetParent(&gun, true);
    shown_ = &made;
  }
  gameObject().SetActive(false);
}

}  // namespace rb
