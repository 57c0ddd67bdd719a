#pragma once
// A bazooka's projectile: it turns into its explosion when it touches a fighter other than its
// shooter, or half a second after launch, whichever comes first. The explosion is made once and
// shown again at every later blast of the same projectile, so firing allocates nothing.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "state/WeaponMainInfo.h"

namespace rb {

struct Collision;

class BazookaBomb : public Component {
 public:
  static constexpr const char* kTypeName = "BazookaBomb";
  /// Seconds from launch to the blast when nothing was touched.
  static constexpr float kFuseSeconds = 0.5f;

  /// Template of the explosion.
  Ref<GameObject> bomb;
  bool exploded = false;
  /// Stats record of the gun (the root of the projectile's hierarchy).
  Ref<WeaponMainInfo> weaponMainInfo;

  /// Arms the fuse: the gun calls it at launch (where the timed routine would start).
  void Explode();
  /// Blows up now unless it already has.
  void Detonate();

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnCollisionBegin(const Collision& c) override;

  static void Reflect(Fields<BazookaBomb>& f) {
    f("bomb", &BazookaBomb::bomb)("exploded", &BazookaBomb::exploded)("weaponMainInfo", &BazookaBomb::weaponMainInfo);
    f.Op("Detonate", &BazookaBomb::Detonate);
  }

 private:
  double fuseAt_ = -1.0;
  Ref<GameObject> shown_;
};

}  // namespace rb
