#pragma once
// Makes the game state's component types known to data and queries.
namespace rb {

/// Registers GameData, the stats records of skins, weapons and items, the skin looks, the label
/// translator and the advert manager. Safe to call more than once.
void RegisterStateComponents();

}  // namespace rb
