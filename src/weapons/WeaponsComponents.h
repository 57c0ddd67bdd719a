#pragma once
// Makes the weapon components known to data.
namespace rb {
void RegisterWeaponsComponents();
}  // namespace rb
