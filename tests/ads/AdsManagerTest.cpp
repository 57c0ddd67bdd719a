// The advert manager: requests, the availability poll, the service's events and what each
// placement's claim grants, against a stand-in service.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "platform/prefs/PreferencesStore.h"
#include "state/StateTestSupport.h"

namespace rb {
namespace {

// Runs the advert manager in a small engine against a service that records what it is told and
// reports just the events a test sends. The fixture puts the manager beside a small GameData and
// runs one frame, which initialises the service and sets its handler. From then on a test asks for
// a placement, sends events through Send, and checks the gems, items, notices and saved values.
// `ready` starts false, so a test that wants an advert shown must set it first.
class FakeAdService : public RewardedAdService {
 public:
  void Configure(const AdServiceConfig& c) override { config = c; }
  void Initialize() override { ++initialized; }
  void SetRewardedHandler(RewardedAdHandler h) override { handler = std::move(h); }
  bool IsRewardedLoaded() const override { return ready; }
  void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
  void Send(RewardedAdEvent e, std::string error = {}) {
    if (handler) handler(e, AdError{std::move(error)});
  }
  AdServiceConfig config;
  int initialized = 0;
  RewardedAdHandler handler;
  bool ready = false;
  std::vector<std::string> shown;
};

// The common ground for the tests below: `data` and `ads` point at components the engine's world
// owns, so they hold as long as `engine` does.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetService(&store);
    engine.SetService<RewardedAdService>(&service);
    GameData& g = test::MakeSmallGameData(engine);
    data = &g;
    ads = &g.gameObject().AddComponent<AdsManager>();
    // The link from the data to the manager is set by hand; the first test checks that the manager
    // has found its way back to the data.
    g.adsManager = ads;
    engine.RunFrame(1.0f / 60.0f);  // first frame: the service is initialised and handled
  }
  void RunSeconds(float seconds) {
    // Steps at 60 frames a second and drops a part frame: 2.8 s is 168 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  /// Asks for `placement` and lets the service report the reward.
  void Watch(const char* placement) {
    // With `ready` false this request is dropped, and the events after it find nothing to grant.
    ads->ShowRewarded(placement);
    service.Send(RewardedAdEvent::Shown);
    service.Send(RewardedAdEvent::RewardEarned);
    service.Send(RewardedAdEvent::Closed);
  }
  // The store and the service are declared before the engine, which holds pointers to them.
  // Members are destroyed in reverse order, so the engine goes first.
  PreferencesStore store = PreferencesStore::OpenInMemory();
  FakeAdService service;
  Engine engine;
  GameData* data = nullptr;
  AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, TheServiceIsConfiguredWithTheConsentDialogAndInitialisedOnce) {
  EXPECT_TRUE(service.config.privacyConsentDialog);
  EXPECT_EQ(service.initialized, 1);
  EXPECT_TRUE(service.handler);
  EXPECT_EQ(ads->gameData.Get(), data);
}

TEST_F(AdsManagerTest, WithNoAdvertReadyARequestLeavesEverythingAsItWas) {
  // A placement already pending shows whether the dropped request overwrites it.
  ads->rewardID = "revive";
  ads->ShowRewarded(placement::kFreeGems);
  EXPECT_EQ(ads->rewardID, "revive") << "the request is dropped, the pending placement stays";
  EXPECT_TRUE(service.shown.empty());

  engine.SetService<RewardedAdService>(nullptr);  // no service at all
  // The fake is ready but no longer registered, so it is the absent service that stops this
  // request.
  service.ready = true;
  ads->ShowRewarded(placement::kFreeGems);
  EXPECT_EQ(ads->rewardID, "revive");
}

TEST_F(AdsManagerTest, AReadyAdvertIsShownAndRemembered) {
  service.ready = true;
  ads->ShowRewarded(placement::kFreeGems);
  EXPECT_EQ(ads->rewardID, "freeGems");
  EXPECT_EQ(service.shown, (std::vector<std::string>{"freeGems"}));
}

TEST_F(AdsManagerTest, AvailabilityIsPolledEveryThreeRealSeconds) {
  service.ready = true;
  engine.time().SetTimeScale(0);  // polling goes on while the game is paused
  // About 2.8 s stays short of the first poll, and the next 0.3 s carries the clock past three
  // seconds. The last 3.1 s is longer than a whole interval, so it must contain another poll.
  RunSeconds(2.8f);
  EXPECT_FALSE(ads->rewardAdsAvailable);
  RunSeconds(0.3f);
  EXPECT_TRUE(ads->rewardAdsAvailable);
  service.ready = false;
  RunSeconds(3.1f);
  EXPECT_FALSE(ads->rewardAdsAvailable);
}

TEST_F(AdsManagerTest, FreeGemsTwiceGrantFiveHundredWithOneNoticeEachAndAreSaved) {
  service.ready = true;
  // Counts are compared with the starting value, so the test does not depend on what the small
  // data begins with.
  const int gems = data->gemCount;
  Watch(placement::kFreeGems);
  Watch(placement::kFreeGems);
  EXPECT_EQ(data->gemCount, gems + 500);
  // Taken once after both claims, so the two equal texts show that notices queue up and do not
  // replace each other.
  const std::vector<std::string> notices = data->TakeNotices();
  EXPECT_EQ(notices, (std::vector<std::string>{"RECEIVED 250 GEMS!\nTHANK YOU!", "RECEIVED 250 GEMS!\nTHANK YOU!"}));
  EXPECT_EQ(store.GetInt("gemCount"), gems + 500) << "every claim is saved";
  EXPECT_TRUE(ads->rewardID.empty());
}

TEST_F(AdsManagerTest, EachDayOfTheCyclePaysItsDailyRewardAgain) {
  struct Case {
    int day;
    int gems;
    int golds;
    const char* notice;
  };
  // Days 0, 2 and 4 pay gems, days 1 and 3 pay gold. Day 5 pays nothing and gives no notice, yet
  // the claim is still marked as made.
  const Case cases[] = {{0, 500, 0, "RECEIVED 500 GEMS!"}, {1, 0, 4, "RECEIVED 4 GOLDS!"},
                        {2, 1000, 0, "RECEIVED 1000 GEMS!"}, {3, 0, 10, "RECEIVED 10 GOLDS!"},
                        {4, 1500, 0, "RECEIVED 1500 GEMS!"}, {5, 0, 0, nullptr}};
  service.ready = true;
  for (const Case& c : cases) {
    data->rewardDay = c.day;
    // Reset for each case, so the 1 expected below must come from this case's claim.
    data->dailyRewardClaimed = 0;
    const int gems = data->gemCount, golds = data->goldCount;
    Watch(placement::kDoubleDailyReward);
    EXPECT_EQ(data->gemCount - gems, c.gems) << "day " << c.day;
    EXPECT_EQ(data->goldCount - golds, c.golds) << "day " << c.day;
    EXPECT_EQ(data->dailyRewardClaimed, 1) << "day " << c.day;
    const std::vector<std::string> notices = data->TakeNotices();
    EXPECT_EQ(notices.size(), c.notice ? 1u : 0u) << "day " << c.day;
    // EXPECT does not stop the test, so the empty check keeps `notices[0]` from reading past the
    // end when a notice is missing.
    if (c.notice && !notices.empty()) {
      EXPECT_EQ(notices[0], c.notice);
    }
  }
  EXPECT_EQ(store.GetInt("dailyRewardClaimed"), 1);
}

TEST_F(AdsManagerTest, TheMatchBonusGrantsItsPendingRewardOnceAndClearsIt) {
  service.ready = true;
  data->itemAmount = {0, 0, 1};
  data->pendingReward = reward::kFreeItems;
  // `tempNo` picks the entry: item 2 goes from 1 to 4, a grant of three.
  data->tempNo = 2;
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(data->itemAmount[2], 4);
  EXPECT_TRUE(data->pendingReward.empty());
  Watch(placement::kRewardedVideo);  // nothing pending any more
  EXPECT_EQ(data->itemAmount[2], 4);

  data->pendingReward = reward::kTrySkin;
  data->tempNo = 1;
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(data->tempSkin, 1);
  data->pendingReward = reward::kTryWeapon;
  data->tempNo = 2;
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(data->tempWeapon, 2);

  data->pendingReward = reward::kFreeItems;
  // The item list has three entries, so index 9 must change none of them, while the pending reward
  // is cleared all the same.
  data->tempNo = 9;  // not in the catalogue
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(data->itemAmount, (std::vector<int>{0, 0, 4}));
  EXPECT_TRUE(data->pendingReward.empty());
}

TEST_F(AdsManagerTest, PlaytimeAdvertsRestartOrShortenTheWait) {
  service.ready = true;
  data->playtimeTime = 100;
  Watch(placement::kSkipWait);
  // Skipping the wait moves the clock on by 300, from 100 to 400. Refreshing puts both the clock
  // and the claimed count back to zero.
  EXPECT_FLOAT_EQ(data->playtimeTime, 400);
  data->playtimeRewardClaimed = 3;
  Watch(placement::kRefreshPlaytime);
  EXPECT_FLOAT_EQ(data->playtimeTime, 0);
  EXPECT_EQ(data->playtimeRewardClaimed, 0);
}

TEST_F(AdsManagerTest, ACloseOrAnErrorBeforeTheRewardGrantsNothing) {
  service.ready = true;
  const int gems = data->gemCount;
  ads->ShowRewarded(placement::kFreeGems);
  service.Send(RewardedAdEvent::Shown);
  service.Send(RewardedAdEvent::Closed);
  // The close has already ended the request, so a late reward must not be paid.
  service.Send(RewardedAdEvent::RewardEarned);  // delivered after the close
  EXPECT_EQ(data->gemCount, gems);

  ads->ShowRewarded(placement::kFreeGems);
  service.Send(RewardedAdEvent::Error, "no fill");
  EXPECT_TRUE(ads->rewardID.empty());
  // The error emptied `rewardID`, so this reward has no placement to belong to.
  service.Send(RewardedAdEvent::RewardEarned);
  EXPECT_EQ(data->gemCount, gems);
  EXPECT_TRUE(data->TakeNotices().empty()) << "no reward, no message";
}

TEST_F(AdsManagerTest, OnlyTheIosBuildPausesTheGameUnderAnAdvert) {
  service.ready = true;
  ads->ShowRewarded(placement::kFreeGems);
  service.Send(RewardedAdEvent::Shown);
  EXPECT_EQ(engine.time().TimeScale(), 1.0f) << "the Android build keeps running";
  EXPECT_FALSE(ads->isPaused);
  // Ends the first show, so the iOS part starts with no advert open.
  service.Send(RewardedAdEvent::Closed);

  data->isIOS = true;
  ads->ShowRewarded(placement::kFreeGems);
  service.Send(RewardedAdEvent::Shown);
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  EXPECT_TRUE(ads->isPaused);
  service.Send(RewardedAdEvent::Closed);
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  EXPECT_FALSE(ads->isPaused);

  engine.time().SetTimeScale(0);  // already stopped by the stop-time button: left to it
  ads->ShowRewarded(placement::kFreeGems);
  service.Send(RewardedAdEvent::Shown);
  EXPECT_FALSE(ads->isPaused);
  service.Send(RewardedAdEvent::Closed);
  // The manager did not stop the time itself, so closing the advert must not set it running again.
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace rb
