#pragma once
// The stats record of a weapon template (and of every copy a fighter holds).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class WeaponMainInfo : public Component {
 public:
  static constexpr const char* kTypeName = "WeaponMainInfo";

  /// Damage of a hit by this weapon or its bullets (the catalogue uses 3, 5, 7, 9).
  int damage = 3;
  /// Chance factor of its hits: larger means rarer criticals (the catalogue uses 3, 6, 9, 12).
  int criticalChance = 12;
  /// Reach class 1 to 5 that bots keep their distance by; 5 is a class the store does not grade.
  int rangeType = 1;
  /// Only one hand may hold it.
  bool isSingleHanded = false;
  /// Optional weapon template the fighter holds in its left hand as well.
  Ref<GameObject> secondaryWeapon;
  /// Root object of the fighter this copy belongs to; empty until armed or first grabbed.
  Ref<GameObject> ownedBy;
  /// A hand holds this copy.
  bool isHolding = false;

  static void Reflect(Fields<WeaponMainInfo>& f) {
    f("damage", &WeaponMainInfo::damage)("criticalChance", &WeaponMainInfo::criticalChance)(
        "rangeType", &WeaponMainInfo::rangeType)("isSingleHanded", &WeaponMainInfo::isSingleHanded)(
        "secondaryWeapon", &WeaponMainInfo::secondaryWeapon)("ownedBy", &WeaponMainInfo::ownedBy)(
        "isHolding", &WeaponMainInfo::isHolding);
  }
};

}  // namespace rb
