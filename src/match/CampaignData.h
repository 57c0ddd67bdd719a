#pragma once
// The stage's three kinds of army enemy: skin and weapon catalogue indices, beside the director.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class CampaignData : public Component {
 public:
  static constexpr const char* kTypeName = "CampaignData";

  int enemySkin1 = 0;
  int enemyWeapon1 = 0;
  int enemySkin2 = 0;
  int enemyWeapon2 = 0;
  int enemySkin3 = 0;
  int enemyWeapon3 = 0;

  static void Reflect(Fields<CampaignData>& f) {
    using C = CampaignData;
    f("enemySkin1", &C::enemySkin1)("enemyWeapon1", &C::enemyWeapon1)("enemySkin2", &C::enemySkin2)(
        "enemyWeapon2", &C::enemyWeapon2)("enemySkin3", &C::enemySkin3)("enemyWeapon3", &C::enemyWeapon3);
  }
};

}  // namespace rb
