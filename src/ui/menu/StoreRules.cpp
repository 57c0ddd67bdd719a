/*
 * Holds the store's ordering and locking rules as functions that depend only on their arguments.
 * DescribeLockedListing relies on IsOpenForGems, which the panel also uses for its buttons, so a
 * listing and the page agree on what is open.
 */
#include "ui/menu/StoreRules.h"

#include <algorithm>

namespace rb {

void SortStoreListing(std::vector<StoreSortKey>& entries, int order, StatOrder statOrder) {
  auto byLevelUp = [](const StoreSortKey& a, const StoreSortKey& b) { return a.unlockLvl < b.unlockLvl; };
  auto byLevelDown = [](const StoreSortKey& a, const StoreSortKey& b) { return a.unlockLvl > b.unlockLvl; };
  switch (order) {
    case 0: std::stable_sort(entries.begin(), entries.end(), byLevelUp); return;
    case 1: std::stable_sort(entries.begin(), entries.end(), byLevelDown); return;
    case 2:
    case 3:
    case 4:
      // Sorting by level first and then stably by stat leaves equal stats in level order. Levels
      // 5, 9 and 1 with stats 2, 2 and 7 end, when descending, as levels 1, 9, 5.
      std::stable_sort(entries.begin(), entries.end(), byLevelDown);
      if (statOrder == StatOrder::Descending) {
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.stat > b.stat; });
      } else {
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.stat < b.stat; });
      }
      return;
    default: return;
  }
}

StatOrder SkinStatOrder(int) { return StatOrder::Descending; }

StatOrder WeaponStatOrder(int order, bool guns) {
  if (order == 3) return StatOrder::Ascending;
  if (order == 4 && guns) return StatOrder::Ascending;
  return StatOrder::Descending;
}

bool IsOpenForGems(int unlockLvl, int unlockStage, int playerLvl, bool unlockStageComplete) {
  // A stage replaces the level test entirely: a high level does not open an entry whose stage is
  // unfinished.
  return unlockStage == -1 ? playerLvl >= unlockLvl : unlockStageComplete;
}

LockedListing DescribeLockedListing(int adCount, int unlockLvl, int unlockStage, int playerLvl,
                                    bool unlockStageComplete) {
  LockedListing r;
  if (adCount >= 1) {
    r.lockedIcon = false;
    // Integer division gives the total: 3 adverts left at level 20 reads "3/4".
    r.itemAdTxt = std::to_string(adCount) + "/" + std::to_string(unlockLvl / 5);
    return r;
  }
  if (IsOpenForGems(unlockLvl, unlockStage, playerLvl, unlockStageComplete)) {
    r.lockedIcon = false;
  } else {
    r.itemTxt = unlockStage == -1 ? "LVL " + std::to_string(unlockLvl) : "CMPGN " + std::to_string(unlockStage);
  }
  return r;
}

}  // namespace rb
