#include "ads/AdsManager.h"

#include "ads/RewardedAdService.h"
#include "platform/core/Engine.h"
#include "state/GameData.h"

namespace rb {

void AdsManager::Reflect(Fields<AdsManager>& f) {
  f("gameData", &AdsManager::gameData)("rewardID", &AdsManager::rewardID)("isPaused", &AdsManager::isPaused)(
      "rewardAdsAvailable", &AdsManager::rewardAdsAvailable)("tempTime", &AdsManager::tempTime);
  f.Op("ShowRewarded", &AdsManager::ShowRewarded);
}

void AdsManager::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
}

void AdsManager::OnFrame() {
  tempTime += engine().time().UnscaledDeltaTime();
  if (tempTime > kPollSeconds) {
    tempTime = 0;
    const RewardedAdService* service = Service();
    rewardAdsAvailable = service && service->IsRewardedReady();
  }
}

void AdsManager::ShowRewarded(std::string_view id) {
  RewardedAdService* service = Service();
  if (!service || !service->IsRewardedReady()) return;  // no advert ready: the request is dropped
  rewardID = std::string(id);
  service->ShowRewarded(id);
}

RewardedAdService* AdsManager::Service() const { return engine().Service<RewardedAdService>(); }

}  // namespace rb
