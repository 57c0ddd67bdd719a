#pragma once
// Swings a long weapon into line: while the holder attacks, the part it sits on is pushed along
// the attack direction and a little up, every physics step.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "state/WeaponMainInfo.h"

namespace rb {


class WeaponAimer : public Component {
 public:
  static constexpr const char* kTypeName = "WeaponAimer";

  Ref<WeaponMainInfo> weaponMainInfo;  ///< taken on the first frame from the root
  Ref<Rigidbody> rb;                   ///< the body of this component's own object
  int strength = 0;
  int up = 0;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<WeaponAimer>& f) {
    f("weaponMainInfo", &WeaponAimer::weaponMainInfo)("rb", &WeaponAimer::rb)("strength", &WeaponAimer::strength)(
        "up", &WeaponAimer::up);
  }
};

}  // namespace rb
