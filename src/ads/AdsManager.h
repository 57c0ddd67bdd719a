#pragma once
// Requests rewarded video adverts for the game. It lives on the game state's object; menus and
// match screens call ShowRewarded with a placement name and enable their advert buttons by
// rewardAdsAvailable. When no advert is ready a request does nothing.
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GameData;
class RewardedAdService;

class AdsManager : public Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  /// Real seconds between two checks of whether an advert is ready.
  static constexpr float kPollSeconds = 3.0f;

  /// Finds the game state by its tag.
  void OnFirstFrame() override;
  /// Every kPollSeconds of real time, refreshes rewardAdsAvailable.
  void OnFrame() override;

  /// Shows a rewarded advert for placement `id` ("freeGems", "rewardedVideo", ...) and remembers
  /// the placement in rewardID. Without a ready advert nothing happens and rewardID is unchanged.
  void ShowRewarded(std::string_view id);

  // ---- Fields, in declaration order ----
  Ref<GameData> gameData;
  std::string rewardID;           // placement of the advert in progress; empty = none
  bool isPaused = false;          // the game was paused by an advert being shown
  bool rewardAdsAvailable = false;
  float tempTime = 0;             // real seconds since the last check

  static void Reflect(Fields<AdsManager>& f);

 private:
  RewardedAdService* Service() const;
};

}  // namespace rb
