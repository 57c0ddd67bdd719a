#pragma once
// The rank tiers of the player level and the level each team slot waits for.
#include <string>

namespace rb {

/// 0 for levels 1 to 49, 1 for 50 to 99, 2 for 100 and above; -1 for a level of 0 or below.
int RankTier(int playerLvl);
/// "(NOVICE) RANK ", "(PRO) RANK " or "(MASTER) RANK " for tiers 0 to 2.
std::string RankTierHeader(int tier);

/// The level team slot `slot` (1 to 4) opens at: 5, 10, 15, 20.
int TeamSlotLevel(int slot);
/// Whether slot `slot` is still locked at `playerLvl`.
bool TeamSlotLocked(int slot, int playerLvl);

}  // namespace rb
