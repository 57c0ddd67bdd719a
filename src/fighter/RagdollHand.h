#pragma once
// A hand part. Its grabbing (welding to what it touches, letting go) comes with the hands'
// behaviour; the fighter already reads its record.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "state/ItemStats.h"
#include "state/WeaponMainInfo.h"

namespace rb {

class RagdollPlayer;

class RagdollHand : public Component {
 public:
  static constexpr const char* kTypeName = "RagdollHand";

 private:
  Ref<RagdollPlayer> rp;

 public:
  Ref<Rigidbody> rb;  ///< the hand's rigid body

 private:
  float defMass = 0.0f;

 public:
  Ref<FixedJoint> fj;                 ///< the grab joint while the hand holds something
  Ref<GameObject> pickedItem;
  Ref<WeaponMainInfo> pickedWeapon;
  Ref<RagdollPlayer> pickedRP;
  Ref<GameObject> holdedPart;
  bool enableGrab = true;

 private:
  bool holding = false;
  bool isCheckingHolding = false;
  Ref<WeaponMainInfo> weaponMainInfo;
  Ref<ItemStats> itemStats;

 public:
  float draggingForce = 0.0f;

 private:
  bool isHoldingPlayer = false;

 public:
  void OnCreate() override;
  void OnFirstFrame() override;
  static void Reflect(Fields<RagdollHand>& f);
};

}  // namespace rb
