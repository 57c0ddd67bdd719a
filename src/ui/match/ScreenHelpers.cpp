/*
 * Reaches the advert service through the director's game data, treating a missing link as no
 * advert, and pays level progress in frame-sized portions.
 */
#include "ui/match/ScreenHelpers.h"

#include "ads/AdsManager.h"
#include "state/GameData.h"
#include "ui/match/ScreenRules.h"

namespace rb::screen {

bool AdvertReady(const MainScript* m) {
  const GameData* g = m ? m->gameData.Get() : nullptr;
  const AdsManager* ads = g ? g->adsManager.Get() : nullptr;
  return ads && ads->rewardAdsAvailable;
}

void AskForAdvert(const MainScript* m, std::string_view placement) {
  const GameData* g = m ? m->gameData.Get() : nullptr;
  if (AdsManager* ads = g ? g->adsManager.Get() : nullptr) ads->ShowRewarded(placement);
}

float PayLevelProgress(GameData& g, float& exp, float dt) {
  if (exp <= 0.0f) return 0.0f;
  // A frame of 0.1 s uses 8.5 of exp and adds 2.55 progress. The last portion is not cut to what
  // remains, so exp can end below zero; callers should test for that, not for exactly zero.
  const float added = dt * screen_rules::kProgressShare * screen_rules::kExpPerSecond;
  g.playerLvlProgress += added;
  exp -= dt * screen_rules::kExpPerSecond;
  return added;
}

}  // namespace rb::screen
