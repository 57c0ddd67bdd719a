// The house advertising service: the order of its events, its countdown on real time, the
// reload after each advert, the outcomes tests ask for, and the consent question.
#include <gtest/gtest.h>

#include <set>

#include "ads/HouseShowcase.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/prefs/PreferencesStore.h"
#include "state/StateTestSupport.h"

namespace rb {
namespace {

// Plays house adverts through by hand-stepped time and compares the event names they leave in
// `events`, in order. The fixture configures the service and sets a handler that writes each event
// as its name, with any error text after a colon. Run moves the engine and the service on
// together, and Loaded brings the service to its first ready advert. Times are built from the
// service's own constants with small margins, so the tests follow if a duration changes. The last
// test needs no service: it checks which locked things an advert chooses to show.
class HouseAdServiceTest : public ::testing::Test {
 protected:
  HouseAdServiceTest() {
    engine.SetService(&store);
    house.Configure(AdServiceConfig{.privacyConsentDialog = true});
    house.SetRewardedHandler([this](RewardedAdEvent e, const AdError& error) {
      events.emplace_back(RewardedAdEventName(e));
      if (!error.message.empty()) events.back() += ": " + error.message;
    });
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      engine.RunFrame(1.0f / 60.0f);
      // The service gets its own step, which the engine's time scale does not touch; this is how
      // the countdown goes on under a paused game.
      house.AfterFrameCalls(1.0f / 60.0f);
    }
  }
  /// Initialises and waits for the first advert to load.
  void Loaded() {
    house.Initialize();
    Run(HouseAdService::kReloadSeconds + 0.1f);
    // ASSERT leaves only this helper, so the calling test still runs on after a failure here.
    ASSERT_TRUE(house.IsRewardedLoaded());
  }
  PreferencesStore store = PreferencesStore::OpenInMemory();
  Engine engine;
  // Built from the engine, so it has to be declared after it.
  HouseAdService house{engine, true};
  std::vector<std::string> events;
};

TEST_F(HouseAdServiceTest, AWatchedAdvertIsShownThenRewardedWhenTheCountdownEndsThenCloses) {
  EXPECT_FALSE(house.IsRewardedLoaded()) << "nothing before the first initialise";
  Loaded();
  house.ShowRewarded("freeGems");
  EXPECT_FALSE(house.IsRewardedLoaded());
  ASSERT_NE(house.Current(), nullptr);
  EXPECT_EQ(house.Current()->placement, "freeGems");
  engine.time().SetTimeScale(0);  // counts on real time, also under a paused game
  // Stops 0.2 s before the end; the 0.3 s below then passes it by about 0.1 s, and the reward must
  // come without the close.
  Run(HouseAdService::kCountdownSeconds - 0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown"}));
  EXPECT_GT(house.Current()->secondsLeft, 0.0f);
  Run(0.3f);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown", "RewardEarned"}));
  Run(HouseAdService::kLingerSeconds);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown", "RewardEarned", "Closed"}));
  EXPECT_EQ(house.Current(), nullptr);
  // About 0.1 s of the reload has already passed since the close, so this ends just short of it
  // and the next 0.3 s completes it.
  Run(HouseAdService::kReloadSeconds - 0.2f);
  EXPECT_FALSE(house.IsRewardedLoaded());
  Run(0.3f);
  EXPECT_TRUE(house.IsRewardedLoaded()) << "loaded again a couple of seconds after the show";
}

TEST_F(HouseAdServiceTest, ClosingEarlyEndsWithoutAReward) {
  Loaded();
  house.ShowRewarded("revive");
  // Two seconds is inside the countdown. Running a whole countdown after the close shows that no
  // reward follows late.
  Run(2);
  house.Close();
  Run(HouseAdService::kCountdownSeconds);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown", "Closed"}));
}

TEST_F(HouseAdServiceTest, TheOutcomesTestsAskForApplyToTheNextAdvertOnly) {
  Loaded();
  house.SetNextOutcome(HouseAdService::Outcome::Error);
  house.ShowRewarded("freeGems");
  // No frame is run between the request and this check, so the error must come from within
  // ShowRewarded.
  EXPECT_EQ(events, (std::vector<std::string>{"Error: the house advert failed to start"}));
  EXPECT_EQ(house.Current(), nullptr);
  events.clear();

  // A failed start uses up the advert too, so a reload is waited for before the next request.
  Run(HouseAdService::kReloadSeconds + 0.1f);
  house.SetNextOutcome(HouseAdService::Outcome::RewardAfterClose);
  house.ShowRewarded("freeGems");
  Run(HouseAdService::kCountdownSeconds + 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown", "Closed", "RewardEarned"}));
  events.clear();

  Run(HouseAdService::kReloadSeconds + 0.1f);
  // No outcome is set this time, and the usual order returns: the reward, then the close.
  house.ShowRewarded("freeGems");
  Run(HouseAdService::kCountdownSeconds + HouseAdService::kLingerSeconds + 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"Shown", "RewardEarned", "Closed"}));
}

TEST_F(HouseAdServiceTest, ShowingWithoutALoadedAdvertReportsAnError) {
  house.Initialize();
  // Initialising only starts the load; with no frame run, nothing is ready yet.
  house.ShowRewarded("freeGems");
  EXPECT_EQ(events, (std::vector<std::string>{"Error: no advert is loaded"}));
}

TEST_F(HouseAdServiceTest, TheConsentQuestionIsAskedOncePerProfileAndTheAnswerKept) {
  house.Initialize();
  EXPECT_TRUE(house.ConsentPending());
  house.AnswerConsent(false);
  EXPECT_FALSE(house.ConsentPending());
  // The answer is stored as a number, and 2 stands for declined.
  EXPECT_EQ(store.GetInt(HouseAdService::kConsentKey), 2);
  EXPECT_EQ(house.ConsentGiven(), HouseAdService::Consent::Declined);
  Run(HouseAdService::kReloadSeconds + 0.1f);
  EXPECT_TRUE(house.IsRewardedLoaded()) << "declining still allows house adverts";

  // It reads the same store as the first service, so the kept answer means the question is not put
  // again.
  HouseAdService again(engine, true);  // the next start of the same profile
  again.Configure(AdServiceConfig{.privacyConsentDialog = true});
  again.Initialize();
  EXPECT_FALSE(again.ConsentPending());

  // An empty store removes the earlier answer, so the two services below stay quiet for their own
  // reasons: one has nobody to ask, the other was never told to ask.
  PreferencesStore fresh = PreferencesStore::OpenInMemory();
  engine.SetService(&fresh);
  HouseAdService headless(engine, false);  // nobody there to answer
  headless.Configure(AdServiceConfig{.privacyConsentDialog = true});
  headless.Initialize();
  EXPECT_FALSE(headless.ConsentPending());
  HouseAdService unconfigured(engine, true);
  unconfigured.Initialize();
  EXPECT_FALSE(unconfigured.ConsentPending());
}

TEST(HouseShowcaseTest, AdvertsTakeTurnsAmongWhatIsStillLocked) {
  Engine engine;
  GameData& g = test::MakeSmallGameData(engine);
  // The small catalogue: skins 1 and 2, the sword and the pistol locked, stages 2 and 3 closed.
  std::set<std::string> kinds;
  // Six turns are enough for each of the three kinds to come up; the set leaves their order open.
  for (int serial = 1; serial <= 6; ++serial) {
    const Showcase s = ChooseShowcase(g, serial);
    kinds.insert(s.kind);
    EXPECT_FALSE(s.name.empty()) << serial;
    EXPECT_FALSE(s.howToUnlock.empty()) << serial;
  }
  EXPECT_TRUE(kinds.count("NEW SKIN"));
  EXPECT_TRUE(kinds.count("NEW WEAPON"));
  EXPECT_TRUE(kinds.count("NEW ARENA"));

  // With every skin, weapon and stage unlocked there is no candidate left, and an empty `kind` is
  // the sign of that.
  std::fill(g.skinUnlock.begin(), g.skinUnlock.end(), 1);
  std::fill(g.weaponUnlock.begin(), g.weaponUnlock.end(), 1);
  std::fill(g.stageUnlock.begin(), g.stageUnlock.end(), 1);
  const Showcase all = ChooseShowcase(g, 4);
  EXPECT_TRUE(all.kind.empty()) << "nothing left to show: the game's own thank-you";
}

}  // namespace
}  // namespace rb
