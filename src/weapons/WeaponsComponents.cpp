/*
 * Enters the weapon and item component types in the shared component registry, one call for each
 * type. The call needs the full class, which is why each component's header is included above. A
 * new weapon component therefore needs two changes here: its include and its own line in the
 * function.
 */
#include "weapons/WeaponsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/BazookaBomb.h"
#include "weapons/Bomb.h"
#include "weapons/Bubble.h"
#include "weapons/BubbleBomb.h"
#include "weapons/BulletImpact.h"
#include "weapons/BulletType.h"
#include "weapons/ChainsawChain.h"
#include "weapons/CriticalTextObj.h"
#include "weapons/FreezeMine.h"
#include "weapons/GunProbe.h"
#include "weapons/HealthKit.h"
#include "weapons/ItemRelease.h"
#include "weapons/Lightning.h"
#include "weapons/Poison.h"
#include "weapons/PoisonGas.h"
#include "weapons/SmokeCloud.h"
#include "weapons/SpawnBullet.h"
#include "weapons/SpringTrap.h"
#include "weapons/StatusLook.h"
#include "weapons/StickyBomb.h"
#include "weapons/WeaponAimer.h"
#include "weapons/WeaponEffect.h"

namespace rb {

void RegisterWeaponsComponents() {
  // Held by reference, so the entries land in the shared registry and not in a local copy.
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<ChainsawChain>();
  r.Register<Lightning>();
  r.Register<PoisonGas>();
  r.Register<Poison>();
  r.Register<ItemRelease>();
  r.Register<FreezeMine>();
  r.Register<SpringTrap>();
  r.Register<StickyBomb>();
  r.Register<SmokeCloud>();
  r.Register<HealthKit>();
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
  // StatusLook is the look of a status effect and not a weapon, but it is registered here with the
  // rest.
  r.Register<StatusLook>();
  r.Register<GunProbe>();
}

}  // namespace rb
