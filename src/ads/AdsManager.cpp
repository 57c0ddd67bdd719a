/*
 * Requests rewarded adverts and pays out what they earn. ShowRewarded keeps the request's id in
 * rewardID, the service answers through OnRewardedEvent, and an earned reward reaches
 * ClaimRewards, which picks the payout by that id, saves the game and clears the id. The id is the
 * only link between request and payout, so a reward has to arrive before the Closed event, which
 * clears it too. Payouts write straight into GameData and then refresh the open screens by name
 * through links.
 */
#include "ads/AdsManager.h"

#include "ads/Placements.h"
#include "ads/SceneLinks.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "state/GameData.h"

namespace rb {

namespace {

constexpr const char* kLogTag = "ads";
// Tags and names of the screens a claim reaches (see SceneLinks.h for why by name).
constexpr const char* kDirectorTag = "_MainScript";
constexpr const char* kMenuTag = "_MainMenuCanvas";

struct DailyPay {
  int gems = 0;
  int golds = 0;
  const char* notice = "";
};

/// What "doubleDailyReward" pays again on each day of the five-day cycle.
DailyPay DailyRewardOf(int day) {
  // A day outside 0 to 4 yields zero pay, which ClaimDailyReward takes as nothing to announce or
  // add.
  switch (day) {
    case 0: return {500, 0, "RECEIVED 500 GEMS!"};
    case 1: return {0, 4, "RECEIVED 4 GOLDS!"};
    case 2: return {1000, 0, "RECEIVED 1000 GEMS!"};
    case 3: return {0, 10, "RECEIVED 10 GOLDS!"};
    case 4: return {1500, 0, "RECEIVED 1500 GEMS!"};
    default: return {};
  }
}

// A null pointer or a component that is not a Button fails the cast and is ignored, so callers can
// pass lookup results unchecked.
void SetClickable(Component* button, bool on) {
  if (auto* b = dynamic_cast<Button*>(button)) b->interactable = on;
}

/// One advert fewer toward unlocking `page`; owned once no advert is left.
void StepAdUnlock(std::vector<int>& adUnlock, std::vector<int>& unlock, int page) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge index.
  if (page < 0 || static_cast<size_t>(page) >= adUnlock.size()) return;
  adUnlock[page] -= 1;
  // With 2 adverts left, the first call leaves 1 and the page stays locked; the second leaves 0
  // and sets its unlock entry to 1.
  if (adUnlock[page] < 1 && static_cast<size_t>(page) < unlock.size()) unlock[page] = 1;
}

}  // namespace

void AdsManager::Reflect(Fields<AdsManager>& f) {
  f("gameData", &AdsManager::gameData)("rewardID", &AdsManager::rewardID)("isPaused", &AdsManager::isPaused)(
      "rewardAdsAvailable", &AdsManager::rewardAdsAvailable)("tempTime", &AdsManager::tempTime);
  f.Op("ShowRewarded", &AdsManager::ShowRewarded);
  f.Op("ClaimRewards", &AdsManager::ClaimRewards);
}

void AdsManager::OnCreate() {
  if (RewardedAdService* service = Service()) service->Configure(AdServiceConfig{.privacyConsentDialog = true});
}

void AdsManager::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  RewardedAdService* service = Service();
  if (!service) return;
  service->Initialize();
  // Captures a Ref, not a bare this, so an event that arrives after the component is gone finds
  // null and does nothing.
  service->SetRewardedHandler([self = Ref<AdsManager>(this)](RewardedAdEvent event, const AdError& error) {
    if (AdsManager* ads = self.Get()) ads->OnRewardedEvent(event, error);
  });
}

void AdsManager::OnFrame() {
  // Unscaled time keeps the polling going while an advert holds the time scale at 0.
  tempTime += engine().time().UnscaledDeltaTime();
  if (tempTime > kPollSeconds) {
    tempTime = 0;
    const RewardedAdService* service = Service();
    // Can be out of date by one polling interval, which is why ShowRewarded asks the service
    // again.
    rewardAdsAvailable = service && service->IsRewardedLoaded();
  }
}

void AdsManager::ShowRewarded(std::string_view id) {
  RewardedAdService* service = Service();
  if (!service || !service->IsRewardedLoaded()) return;  // no advert ready: the request is dropped
  // Stored before the service is called, so an event raised during that call already finds the id.
  rewardID = std::string(id);
  service->ShowRewarded(id);
}

void AdsManager::OnRewardedEvent(RewardedAdEvent event, const AdError& error) {
  LogInfo(kLogTag, "rewarded advert " + std::string(RewardedAdEventName(event)) +
                       (error.message.empty() ? std::string() : ": " + error.message));
  const GameData* g = gameData.Get();
  const bool pauses = g && g->isIOS;  // the Android build leaves the game running under the advert
  Time& time = engine().time();
  AudioEngine* audio = engine().Service<AudioEngine>();
  switch (event) {
    case RewardedAdEvent::Shown:
      // Stops time only from normal speed, and isPaused records that the stop was made here. If
      // the game already stood at 0, isPaused stays false and Closed leaves the scale at 0.
      if (pauses && time.TimeScale() == 1.0f && !isPaused) {
        time.SetTimeScale(0);
        isPaused = true;
      }
      if (pauses && audio) audio->SetListenerPaused(true);
      break;
    case RewardedAdEvent::Closed:
      if (pauses && isPaused) {
        time.SetTimeScale(1);
        isPaused = false;
      }
      if (pauses && audio) audio->SetListenerPaused(false);
      rewardID.clear();
      break;
    case RewardedAdEvent::RewardEarned: ClaimRewards(); break;
    case RewardedAdEvent::Error:
      LogWarning(kLogTag, "rewarded advert failed: " + error.message);
      rewardID.clear();
      break;
  }
}

void AdsManager::ClaimRewards() {
  if (rewardID.empty()) return;
  GameData* g = gameData.Get();
  if (!g) return;
  // The sound is optional: with no AudioSource or fewer than three notification clips, the claim
  // still goes ahead.
  if (AudioSource* source = g->gameObject().GetComponent<AudioSource>(); source && g->notification.size() > 2)
    source->PlayOneShot(g->notification[2]);
  // A reference, not a copy, so rewardID must stay untouched until the whole chain has run.
  const std::string& id = rewardID;
  if (id == placement::kRewardedVideo) {
    ClaimMatchReward(*g);
  } else if (id == placement::kFreeGems) {
    // The amount is spelled out in the text, so it has to change together with kFreeGems.
    Notice(*g, "RECEIVED 250 GEMS!\nTHANK YOU!");
    g->gemCount += kFreeGems;
  } else if (id == placement::kRevive) {
    links::Call(links::Tagged(world(), kDirectorTag, "MainScript"), "Revive");
  } else if (id == placement::kDoubleReward) {
    Component* director = links::Tagged(world(), kDirectorTag, "MainScript");
    links::Call(links::On(links::ObjectField(director, "rankCanvas"), "RankingCanvas"), "EnableDoubleReward");
  } else if (id == placement::kDoubleDailyReward) {
    ClaimDailyReward(*g);
  } else if (id == placement::kRefreshPlaytime) {
    ClaimPlaytimeRefresh(*g);
  } else if (id == placement::kSkipWait) {
    g->playtimeTime += kSkipWaitSeconds;
  } else if (id == placement::kStoreUnlock) {
    ClaimStoreUnlock(*g);
  }
  // One save after the chain covers whichever payout ran, even when a claim method returned early.
  g->SaveGame();
  rewardID.clear();
}

void AdsManager::ClaimMatchReward(GameData& g) {
  Component* director = links::Tagged(world(), kDirectorTag, "MainScript");
  // An ally joins the running match at once; the other rewards are stored in GameData and then
  // marked as claimed on the end screen.
  if (g.pendingReward == reward::kAllyAdd) {
    links::Call(director, "SpawnAdvertAlly");
  } else {
    // tempNo is read according to pendingReward: a skin, a weapon or an index into itemAmount.
    if (g.pendingReward == reward::kTrySkin) {
      g.tempSkin = g.tempNo;
    } else if (g.pendingReward == reward::kTryWeapon) {
      g.tempWeapon = g.tempNo;
    } else if (g.pendingReward == reward::kFreeItems && g.tempNo >= 0 &&
               static_cast<size_t>(g.tempNo) < g.itemAmount.size()) {
      g.itemAmount[g.tempNo] += kFreeItemCount;
    }
    // The end screen's own operation also keeps its bonus locked on later frames; without it
    // the two buttons and the claimed mark are set here.
    Component* gameCanvas = links::ComponentField(director, "gameCanvas");
    Component* end = links::On(links::ObjectField(gameCanvas, "endCanvas"), "EndCanvas");
    if (!links::Call(end, "BonusClaimed") && end) {
      SetClickable(links::ComponentField(end, "endButton"), false);
      Component* bonus = links::ComponentField(end, "bonusButton");
      SetClickable(bonus, false);
      // The claimed mark is found by position alone, so reordering the bonus button's children
      // would activate the wrong object.
      if (GameObject* mark = bonus ? bonus->gameObject().Child(4) : nullptr) mark->SetActive(true);
    }
  }
  // Cleared whichever branch ran, so a later match claim cannot pay the same reward again.
  g.pendingReward.clear();
}

void AdsManager::ClaimDailyReward(GameData& g) {
  const DailyPay pay = DailyRewardOf(g.rewardDay);
  if (pay.gems > 0 || pay.golds > 0) {
    Notice(g, pay.notice);
    g.gemCount += pay.gems;
    g.goldCount += pay.golds;
  }
  // Set even when the day paid nothing, and before RefreshDaily so the panel sees the claimed
  // state.
  g.dailyRewardClaimed = 1;
  Component* menu = links::Tagged(world(), kMenuTag, "MainMenuCanvas");
  links::Call(links::On(links::ObjectField(menu, "rewardPanel"), "RewardPanel"), "RefreshDaily");
}

void AdsManager::ClaimPlaytimeRefresh(GameData& g) {
  g.playtimeTime = 0;
  g.playtimeRewardClaimed = 0;
  // Runs after both resets so that it works from the cleared time and claim mark, and before the
  // panel is refreshed.
  g.UpdatePlaytimeRewards();
  Component* menu = links::Tagged(world(), kMenuTag, "MainMenuCanvas");
  links::Call(links::On(links::ObjectField(menu, "rewardPanel"), "RewardPanel"), "RefreshPlaytime");
}

void AdsManager::ClaimStoreUnlock(GameData& g) {
  Component* menu = links::Tagged(world(), kMenuTag, "MainMenuCanvas");
  GameObject* skins = links::ObjectField(menu, "skinPanel");
  GameObject* weapons = links::ObjectField(menu, "weaponPanel");
  Component* store = nullptr;
  // The visible panel decides which lists are stepped; skins win if both are active. With neither
  // open, store stays null and no counter changes.
  if (skins && skins->ActiveInHierarchy()) {
    store = links::On(skins, "StorePanel");
    if (const int* page = links::IntField(store, "page")) StepAdUnlock(g.skinAdUnlock, g.skinUnlock, *page);
  } else if (weapons && weapons->ActiveInHierarchy()) {
    store = links::On(weapons, "StorePanel");
    if (const int* page = links::IntField(store, "page")) StepAdUnlock(g.weaponAdUnlock, g.weaponUnlock, *page);
  }
  if (!store) return;
  // Redrawn only after the counters have changed, first the page and then the selected item's
  // button.
  links::Call(store, "UpdatePage");
  links::Call(links::ComponentField(store, "selectedItem"), "UpdateButton");
}

void AdsManager::Notice(GameData& g, std::string text) { g.ShowNotice(std::move(text)); }

// Looked up anew on each call; null means no advert service is installed, and callers check for
// it.
RewardedAdService* AdsManager::Service() const { return engine().Service<RewardedAdService>(); }

}  // namespace rb
