#include "weapons/WeaponsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/BazookaBomb.h"
#include "weapons/Bomb.h"
#include "weapons/Bubble.h"
#include "weapons/BubbleBomb.h"
#include "weapons/BulletImpact.h"
#include "weapons/BulletType.h"
#include "weapons/CriticalTextObj.h"
#include "weapons/GunProbe.h"
#include "weapons/SpawnBullet.h"
#include "weapons/StatusLook.h"
#include "weapons/WeaponAimer.h"
#include "weapons/WeaponEffect.h"

namespace rb {

void RegisterWeaponsComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<SpawnBullet>();
  r.Register<WeaponAimer>();
  r.Register<BulletType>();
  r.Register<BulletImpact>();
  r.Register<WeaponEffect>();
  r.Register<CriticalTextObj>();
  r.Register<BazookaBomb>();
  r.Register<Bomb>();
  r.Register<BubbleBomb>();
  r.Register<Bubble>();
  r.Register<StatusLook>();
  r.Register<GunProbe>();
}

}  // namespace rb
