#pragma once
// What a projectile (or any damaging volume of a weapon) does besides its damage: a chance to
// trap an enemy in a bubble, freeze, poison or knock it out, and an air blast that throws every
// body it touches sideways. The damage itself is the struck fighter's own rule.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "state/WeaponMainInfo.h"

namespace rb {

class Collider;
class RagdollPlayer;

class BulletType : public Component {
 public:
  static constexpr const char* kTypeName = "BulletType";

  Ref<WeaponMainInfo> weaponMainInfo;  ///< the weapon's stats record, taken at creation
  bool isFire = false;
  bool isFreezer = false;
  Ref<GameObject> Frozen;
  bool isBubble = false;
  Ref<GameObject> Bubble;
  bool isPoison = false;
  Ref<GameObject> Poison;
  bool isSonic = false;
  bool isAir = false;
  /// "1 in n" odds of the bubble, freeze and sleep effects, and of poison (1 or less: every time).
  int effectOdds = 5;
  int poisonOdds = 20;
  /// Sideways acceleration of an air blast (acceleration mode, one step: a velocity change of
  /// this × the step, whatever the mass).
  float airAcceleration = 2000.0f;

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<BulletType>& f) {
    f("weaponMainInfo", &BulletType::weaponMainInfo)("isFire", &BulletType::isFire)("isFreezer", &BulletType::isFreezer)(
        "Frozen", &BulletType::Frozen)("isBubble", &BulletType::isBubble)("Bubble", &BulletType::Bubble)(
        "isPoison", &BulletType::isPoison)("Poison", &BulletType::Poison)("isSonic", &BulletType::isSonic)(
        "isAir", &BulletType::isAir)("effectOdds", &BulletType::effectOdds)("poisonOdds", &BulletType::poisonOdds)(
        "airAcceleration", &BulletType::airAcceleration);
  }

 private:
  /// Tries the first effect whose flag and condition hold; a failed draw tries no other.
  void AffectFighter(RagdollPlayer& fighter, Collider& struck);
};

}  // namespace rb
