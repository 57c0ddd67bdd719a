// Bringing the catalogue up to date with the user's progress: stages opened by their
// predecessor, items unlocked by level or stage, first-run advert counts, prices and stats texts.
#include "state/CatalogueText.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"

namespace rb {

namespace {

constexpr int kGunTab = 3;

std::string TranslateKey(std::string_view key) { return I18n::Translate(key); }

template <class T>
T* StatsOf(const Ref<GameObject>& templ) {
  const GameObject* o = templ.Get();
  return o ? o->GetComponent<T>() : nullptr;
}

// Steps 1 to 3 of the skin and weapon passes, which share their rules.
void PriceEntry(bool firstRun, int& adUnlock, int& unlockLvl, int unlockStage, int& gemCost1, int& gemCost2) {
  // An advert-unlockable entry costs one advert per five unlock levels.
  if (firstRun && adUnlock > 0) adUnlock = unlockLvl / 5;
  gemCost1 = GemPriceForLevel(unlockLvl);
  gemCost2 = GoldPriceForGems(gemCost1);
  // Taken after the price, so the first call of a run prices a stage-bound entry by its scene level.
  if (unlockStage != -1) unlockLvl = 5 * unlockStage - 1;
}

}  // namespace

void GameData::UpdateData() {
  FitArrays();

  // Reaching a stage completes the one before it; a complete stage opens the next, which the
  // upward pass then examines in turn.
  const size_t stages = stageUnlock.size();
  for (size_t i = 0; i < stages; ++i) {
    if (stageUnlock[i] == 1 && i > 1) stageComplete[i - 1] = stageLength[i - 1];
    if (stageComplete[i] > stageLength[i]) stageComplete[i] = stageLength[i];
    if (stageComplete[i] == stageLength[i] && i + 1 < stages) stageUnlock[i + 1] = 1;
  }

  for (size_t i = 0; i < item.size(); ++i) {
    itemGemCost2[i] = itemGemCost1[i] / 2;
    if (itemUnlock[i] != 1 && IsEntryOpen(itemUnlockStage[i], itemUnlockLvl[i], 0)) {
      itemUnlock[i] = 1;
      itemNotification.push_back(static_cast<int>(i));
    }
  }

  const bool firstRun = !savedBeforeLaunch_ && !firstRunCountsApplied_;
  firstRunCountsApplied_ = true;
  for (size_t i = 0; i < skin.size(); ++i) {
    PriceEntry(firstRun, skinAdUnlock[i], skinUnlockLvl[i], skinUnlockStage[i], skinGemCost1[i], skinGemCost2[i]);
    const SkinMainInfo* stats = StatsOf<SkinMainInfo>(skin[i]);
    skinText[i] = stats ? SkinStatsText(stats->health, stats->immunity, stats->walkSpeed, TranslateKey) : std::string();
  }

  for (size_t i = 0; i < weapon.size(); ++i) {
    PriceEntry(firstRun, weaponAdUnlock[i], weaponUnlockLvl[i], weaponUnlockStage[i], weaponGemCost1[i],
               weaponGemCost2[i]);
    weaponText[i] = WeaponStatsText(StatsOf<WeaponMainInfo>(weapon[i]), weaponTab[i] == kGunTab,
                                    StatsOf<SpawnBullet>(weapon[i]), TranslateKey);
  }
}

}  // namespace rb
