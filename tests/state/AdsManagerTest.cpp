// The advert manager before the advertising service exists, and with a stand-in service.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "ads/AdsManager.h"
#include "ads/RewardedAdService.h"

namespace rb {
namespace {

// Readiness is set by the test, and each placement asked for is recorded in order instead of
// showing anything.
class FakeAdService : public RewardedAdService {
 public:
  bool IsRewardedReady() const override { return ready; }
  void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
  bool ready = false;
  std::vector<std::string> shown;
};

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData& g = test::MakeSmallGameData(engine);
    ads = &g.gameObject().AddComponent<AdsManager>();
    g.adsManager = ads;
  }
  // Runs whole frames of 1/60 s, so 3.5 seconds is 210 frames; a remaining part of a frame is cut
  // off.
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  Engine engine;
  AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, WithNoAdvertReadyARequestDoesNothing) {
  // Long enough to pass the three-second poll, here with no service registered at all.
  RunSeconds(3.5f);
  EXPECT_FALSE(ads->rewardAdsAvailable);
  ASSERT_TRUE(ads->gameData);
  // A value already in place makes a dropped request visible: a wrongly accepted one would
  // overwrite it.
  ads->rewardID = "revive";
  ads->ShowRewarded("freeGems");
  EXPECT_EQ(ads->rewardID, "revive") << "the request is dropped, the pending placement stays";

  FakeAdService service;  // registered, but nothing loaded
  engine.SetService<RewardedAdService>(&service);
  ads->ShowRewarded("freeGems");
  EXPECT_EQ(ads->rewardID, "revive");
  EXPECT_TRUE(service.shown.empty());
}

TEST_F(AdsManagerTest, AReadyAdvertIsShownAndRemembered) {
  FakeAdService service;
  service.ready = true;
  engine.SetService<RewardedAdService>(&service);
  // No frame has run since the service was registered, so the request has to succeed on the
  // service's own answer without waiting for the poll.
  ads->ShowRewarded("freeGems");
  EXPECT_EQ(ads->rewardID, "freeGems");
  EXPECT_EQ(service.shown, (std::vector<std::string>{"freeGems"}));
}

TEST_F(AdsManagerTest, AvailabilityIsPolledEveryThreeRealSeconds) {
  FakeAdService service;
  service.ready = true;
  engine.SetService<RewardedAdService>(&service);
  engine.time().SetTimeScale(0);  // polling goes on while the game is paused
  // 174 frames stop just short of the poll; the next 12 bring the total to 3.1 seconds and past
  // it.
  RunSeconds(2.9f);
  EXPECT_FALSE(ads->rewardAdsAvailable);
  RunSeconds(0.2f);
  EXPECT_TRUE(ads->rewardAdsAvailable);
  service.ready = false;
  // Losing the advert is also noticed only by a poll, so this runs for one more full interval.
  RunSeconds(3.1f);
  EXPECT_FALSE(ads->rewardAdsAvailable);
}

}  // namespace
}  // namespace rb
