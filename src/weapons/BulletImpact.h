#pragma once
// A bullet's first touch in each flight: a puff of sparks where it struck, and, when what it
// struck is a fighter of another team than its gun's holder, a hit on its gun's count. A fighter's
// own rules see only blows on its root collider, which stops at the shoulders; a round that
// strikes a body part above or beside it hands the gun's hit over through the hit contract.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/SpawnBullet.h"

namespace rb {


class BulletImpact : public Component {
 public:
  static constexpr const char* kTypeName = "BulletImpact";

  /// The burst played where the bullet first strikes (world-space particles, so they stay there).
  Ref<ParticleSystem> impact;
  /// The gun this bullet belongs to, found at creation.
  Ref<SpawnBullet> gun;
  /// This flight has struck something.
  bool struck = false;

  /// A new flight: the next touch counts again (the gun calls it at launch).
  void Arm() { struck = false; }

  void OnCreate() override;
  void OnCollisionBegin(const Collision& c) override;
  /// The hit a round that strikes `fighter`'s body part hands over (the same as on its root).
  static void HandOverHit(RagdollPlayer& fighter, const WeaponMainInfo& gun, RagdollPlayer& shooter, const Vec3& at);

  static void Reflect(Fields<BulletImpact>& f) {
    f("impact", &BulletImpact::impact)("gun", &BulletImpact::gun)("struck", &BulletImpact::struck);
  }
};

}  // namespace rb
