/*
 * Adds ten component types to the shared ComponentRegistry in a single call.
 */
#include "weapons/SpecialWeaponComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "weapons/ChainsawChain.h"
#include "weapons/FreezeMine.h"
#include "weapons/HealthKit.h"
#include "weapons/ItemRelease.h"
#include "weapons/Lightning.h"
#include "weapons/Poison.h"
#include "weapons/PoisonGas.h"
#include "weapons/SmokeCloud.h"
#include "weapons/SpringTrap.h"
#include "weapons/StickyBomb.h"

namespace rb {

void RegisterSpecialWeaponComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  // The type is the only argument, and the registry takes what it needs from the class itself. A
  // further component therefore needs its header included above as well as its own line here.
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
}

}  // namespace rb
