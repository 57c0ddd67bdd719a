// Rank, quests, the derived catalogue lists and the playtime rewards, all derived from progress.
#include "platform/core/Log.h"
#include "platform/system/Random.h"
#include "state/GameData.h"

namespace rb {

namespace {

constexpr size_t kPlaytimeSlots = 4;
// Bonus offers at the end of a match may run this many levels ahead of the user.
constexpr int kBonusLevelsAhead = 5;

// Gem rewards of the group quests by rank 1 to 5.
constexpr int kGroupQuestGems[] = {50, 100, 250, 350, 500};

}  // namespace

void GameData::UpdateRank() {
  const int level = playerLvl;
  int rank = 0;
  int progress = 0;
  if (level <= 9) {
    rank = 0;
    progress = level;
  } else if (level <= 99) {
    rank = level / 10;
    progress = level - 10 * rank;
  } else if (level == 100) {
    rank = 10;
    progress = 100;
  } else {
    return;  // beyond the last level the rank stays as it was
  }
  playerRank = rank;
  playerRankProgress = static_cast<float>(progress);
}

void GameData::UpdateQuests() {
  FitArrays();
  const size_t quests = questUnlock.size();
  for (size_t i = 0; i < quests; ++i) questUnlock[i] = playerLvl >= questUnlockLvl[i] ? 1 : 0;
  for (size_t i = 0; i < quests; ++i) {
    const int rank = questRank[i];
    if (rank < 1 || rank > 5) continue;
    if (questType[i] == "duel") {
      questReward2[i] = rank;  // golds
    } else if (questType[i] == "gang" || questType[i] == "zombie" || questType[i] == "battle") {
      questReward1[i] = kGroupQuestGems[rank - 1];
    }
  }
  unlockedQuests.clear();
  for (size_t i = 0; i < quests; ++i) {
    if (questUnlock[i] == 1) unlockedQuests.push_back(static_cast<int>(i));
  }
}

void GameData::UpdateListings() {
  FitArrays();
  for (std::vector<int>* list : {&ownedSkin, &ownedWeapon, &unlockedSkin, &unlockedWeapon, &notOwnedBonusSkin,
                                 &notOwnedBonusWeapon, &unlockedItem, &unlockedPVPStage, &unlockedStage}) {
    list->clear();
  }

  // Skins and weapons share their rules; android-only entries do not exist in the iOS build.
  auto list = [this](size_t count, const std::vector<int>& androidOnly, const std::vector<int>& unlockStage,
                     const std::vector<int>& unlockLvl, const std::vector<int>& owned, std::vector<int>& unlocked,
                     std::vector<int>& bonus, std::vector<int>& ownedList) {
    for (size_t i = 0; i < count; ++i) {
      if (isIOS && androidOnly[i] == 1) continue;
      const int index = static_cast<int>(i);
      if (IsEntryOpen(unlockStage[i], unlockLvl[i], 0)) unlocked.push_back(index);
      if (owned[i] == 0 && IsEntryOpen(unlockStage[i], unlockLvl[i], kBonusLevelsAhead)) bonus.push_back(index);
      if (owned[i] == 1) ownedList.push_back(index);
    }
  };
  list(skin.size(), skinAndroidOnly, skinUnlockStage, skinUnlockLvl, skinUnlock, unlockedSkin, notOwnedBonusSkin,
       ownedSkin);
  list(weapon.size(), weaponAndroidOnly, weaponUnlockStage, weaponUnlockLvl, weaponUnlock, unlockedWeapon,
       notOwnedBonusWeapon, ownedWeapon);

  for (size_t i = 0; i < item.size(); ++i) {
    if (itemUnlock[i] == 1) unlockedItem.push_back(static_cast<int>(i));
  }
  // Stage 0 is the random-arena entry, never a campaign stage.
  for (size_t i = 1; i < stageUnlock.size(); ++i) {
    if (IsStageComplete(static_cast<int>(i))) unlockedPVPStage.push_back(static_cast<int>(i));
  }
  for (size_t i = 1; i < stageUnlock.size(); ++i) {
    if (stageUnlock[i] == 1) unlockedStage.push_back(static_cast<int>(i));
  }
}

void GameData::UpdatePlaytimeRewards() {
  UpdateListings();
  if (unlockedItem.empty()) {
    LogWarning("state", "no item is unlocked: the playtime rewards stay as they were");
  } else {
    const int count = static_cast<int>(unlockedItem.size());
    for (size_t k = 0; k < kPlaytimeSlots && k < playtimeRewardType.size() && k < playtimeRewardNo.size(); ++k) {
      playtimeRewardType[k] = 0;  // an item
      playtimeRewardNo[k] = unlockedItem[static_cast<size_t>(GlobalRandom().Range(0, count))];
    }
  }
  UpdateListings();
}

}  // namespace rb
