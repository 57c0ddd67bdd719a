#pragma once
// Makes the weapon components known to data: guns, projectiles, explosives, special weapons and the
// consumable items' behaviours.
namespace rb {
void RegisterWeaponsComponents();
}  // namespace rb
