#pragma once
// The store's arithmetic, kept apart from the panels so it can be checked without a world: the
// orders the sort panel offers, and what a listing says about an entry the user does not own.
#include <string>
#include <vector>

namespace rb {

/// One entry of a tab's list with what the orders compare.
struct StoreSortKey {
  int index = 0;      ///< catalogue index
  int unlockLvl = 0;  ///< the entry's unlock level
  float stat = 0;     ///< the stat of the chosen order (orders 2 to 4)
};

/// How orders 2 to 4 compare their stat.
enum class StatOrder { Descending, Ascending };

/// Puts `entries` in sort order `order`: 0 unlock level ascending, 1 descending, 2 to 4 by the
/// stat (in `statOrder`; equal stats by unlock level, highest first); any other order keeps the
/// catalogue order.
void SortStoreListing(std::vector<StoreSortKey>& entries, int order, StatOrder statOrder);

/// Skins: health, immunity and walking speed, each highest first. Weapons: damage highest first,
/// critical chance lowest first (more critical hits), then guns by the mean of their shot
/// intervals (fastest fire first) and other weapons by range type, highest first.
[[nodiscard]] StatOrder SkinStatOrder(int order);
[[nodiscard]] StatOrder WeaponStatOrder(int order, bool guns);

/// What a listing shows for an entry that is not owned.
struct LockedListing {
  bool lockedIcon = true;  ///< the padlock
  std::string itemTxt;     ///< the reason: "LVL 30", "CMPGN 4", or empty when open
  std::string itemAdTxt;   ///< advert progress ("3/4"), empty when not advert-unlockable
};

/// `adCount` adverts still to watch (0: not by adverts); `unlockStage` −1 for a level-bound entry.
[[nodiscard]] LockedListing DescribeLockedListing(int adCount, int unlockLvl, int unlockStage, int playerLvl,
                                                  bool unlockStageComplete);

/// Whether a store entry can be bought with gems: open by level (stage −1) or by a finished stage.
[[nodiscard]] bool IsOpenForGems(int unlockLvl, int unlockStage, int playerLvl, bool unlockStageComplete);

}  // namespace rb
