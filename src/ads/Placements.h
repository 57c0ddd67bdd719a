#pragma once
// The placement names a requester passes to AdsManager::ShowRewarded, and the reward keywords of
// GameData::pendingReward that go with "rewardedVideo". The names are the advertising service's
// own (they name placements in its set-up), so they are kept exactly as written.
namespace rb::placement {

constexpr const char* kFreeGems = "freeGems";                        ///< 250 gems
constexpr const char* kRewardedVideo = "rewardedVideo";              ///< GameData::pendingReward
constexpr const char* kRevive = "revive";                            ///< the user's fighter revives
constexpr const char* kDoubleReward = "doubleReward";                ///< the match reward doubled
constexpr const char* kDoubleDailyReward = "doubleDailyReward";      ///< the day's reward again
constexpr const char* kRefreshPlaytime = "refreshPlaytime";          ///< four new playtime rewards
constexpr const char* kSkipWait = "adlark_rewarded_menu_waittime";   ///< 300 s of playtime
constexpr const char* kStoreUnlock = "adlark_rewarded_gamestore_item";  ///< one advert toward an unlock

}  // namespace rb::placement

namespace rb::reward {

constexpr const char* kAllyAdd = "allyAdd";
constexpr const char* kTrySkin = "trySkin";
constexpr const char* kTryWeapon = "tryWeapon";
constexpr const char* kFreeItems = "freeItems";

}  // namespace rb::reward
