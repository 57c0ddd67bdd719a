#pragma once
// Registers the special weapons, their effect objects and the consumable items' behaviours.
namespace rb {
void RegisterSpecialWeaponComponents();
}  // namespace rb
