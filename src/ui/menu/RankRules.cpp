/*
 * Fixed limits sort the player level into tiers and open the team slots; a tier outside 0 to 2
 * gets an empty header.
 */
#include "ui/menu/RankRules.h"

namespace rb {

int RankTier(int playerLvl) {
  if (playerLvl <= 0) return -1;
  if (playerLvl < 50) return 0;
  if (playerLvl < 100) return 1;
  return 2;
}

std::string RankTierHeader(int tier) {
  switch (tier) {
    case 0: return "(NOVICE) RANK ";
    case 1: return "(PRO) RANK ";
    case 2: return "(MASTER) RANK ";
    default: return {};
  }
}

int TeamSlotLevel(int slot) { return 5 * slot; }

// Reaching the level is enough: slot 2 is locked at level 9 and open at 10.
bool TeamSlotLocked(int slot, int playerLvl) { return playerLvl < TeamSlotLevel(slot); }

}  // namespace rb
