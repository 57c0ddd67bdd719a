#pragma once
// Requests rewarded video adverts for the game and grants their rewards. It lives on the game
// state's object; menus and match screens call ShowRewarded with a placement name (Placements.h)
// and enable their advert buttons by rewardAdsAvailable. When no advert is ready a request does
// nothing. When the advertising service reports the reward earned, ClaimRewards grants the
// reward of the placement in progress and saves; a close or an error before that drops it.
#include <string>
#include <string_view>

#include "platform/adverts/RewardedAdService.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GameData;

class AdsManager : public Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  /// Real seconds between two checks of whether an advert is ready.
  static constexpr float kPollSeconds = 3.0f;
  static constexpr int kFreeGems = 250;
  static constexpr int kFreeItemCount = 3;
  static constexpr float kSkipWaitSeconds = 300.0f;

  /// Configures the service with the privacy consent dialog.
  void OnCreate() override;
  /// Finds the game state by its tag, initialises the service and takes its events.
  void OnFirstFrame() override;
  /// Every kPollSeconds of real time, refreshes rewardAdsAvailable.
  void OnFrame() override;

  /// Shows a rewarded advert for placement `id` ("freeGems", "rewardedVideo", ...) and remembers
  /// the placement in rewardID. Without a ready advert nothing happens and rewardID is unchanged.
  void ShowRewarded(std::string_view id);
  /// Grants the reward of rewardID, saves, and clears rewardID; nothing when it is empty.
  void ClaimRewards();
  /// The advertising service's rewarded-advert events (logged, then acted on).
  void OnRewardedEvent(RewardedAdEvent event, const AdError& error);

  // ---- Fields, in declaration order ----
  Ref<GameData> gameData;
  std::string rewardID;           // placement of the advert in progress; empty = none
  bool isPaused = false;          // the game was paused by an advert being shown (iOS builds)
  bool rewardAdsAvailable = false;
  float tempTime = 0;             // real seconds since the last check

  static void Reflect(Fields<AdsManager>& f);

 private:
  RewardedAdService* Service() const;
  void ClaimMatchReward(GameData& g);
  void ClaimDailyReward(GameData& g);
  void ClaimPlaytimeRefresh(GameData& g);
  void ClaimStoreUnlock(GameData& g);
  void Notice(GameData& g, std::string text);
};

}  // namespace rb
