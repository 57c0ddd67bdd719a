// The claims that change a screen reach it by type and operation name: stand-ins with the names,
// fields and operations of the match director, the end and ranking screens, and the main menu's
// panels record what the claims did to them.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "platform/ui/Button.h"
#include "state/StateTestSupport.h"

namespace rb {
namespace {

// Checks which screen operations a claim calls, using small components that carry the type names,
// fields and operation names the claims look for. Operations add to `made`, a count by name that
// reads as zero for one never called. Match and Menu build the object trees, with the tags on
// their top objects, and Watch then claims a placement in one step. The manager's own grants are
// checked here just where a screen's state decides them, as in the store test.
struct Calls : Component {
  std::map<std::string, int> made;
};

// It has both the operation and the two buttons, so the claim can be tested through either.
struct StandInEnd : Calls {
  static constexpr const char* kTypeName = "EndCanvas";
  Ref<Button> endButton, bonusButton;
  void BonusClaimed() { ++made["BonusClaimed"]; }
  static void Reflect(Fields<StandInEnd>& f) {
    f("endButton", &StandInEnd::endButton)("bonusButton", &StandInEnd::bonusButton);
    f.Op("BonusClaimed", &StandInEnd::BonusClaimed);
  }
};
// It has no operations to count and serves as a link: the director leads to this display, and the
// display to the end screen.
struct StandInCanvas : Component {
  static constexpr const char* kTypeName = "GameCanvas";
  Ref<GameObject> endCanvas;
  static void Reflect(Fields<StandInCanvas>& f) { f("endCanvas", &StandInCanvas::endCanvas); }
};
struct StandInRanking : Calls {
  static constexpr const char* kTypeName = "RankingCanvas";
  void EnableDoubleReward() { ++made["EnableDoubleReward"]; }
  static void Reflect(Fields<StandInRanking>& f) { f.Op("EnableDoubleReward", &StandInRanking::EnableDoubleReward); }
};
struct StandInDirector : Calls {
  static constexpr const char* kTypeName = "MainScript";
  Ref<StandInCanvas> gameCanvas;
  // Typed as a plain object, unlike `gameCanvas`, so the ranking component has to be looked up on
  // it.
  Ref<GameObject> rankCanvas;
  void SpawnAdvertAlly() { ++made["SpawnAdvertAlly"]; }
  void Revive() { ++made["Revive"]; }
  static void Reflect(Fields<StandInDirector>& f) {
    f("gameCanvas", &StandInDirector::gameCanvas)("rankCanvas", &StandInDirector::rankCanvas);
    f.Op("SpawnAdvertAlly", &StandInDirector::SpawnAdvertAlly).Op("Revive", &StandInDirector::Revive);
  }
};
struct StandInRewards : Calls {
  static constexpr const char* kTypeName = "RewardPanel";
  void RefreshDaily() { ++made["RefreshDaily"]; }
  void RefreshPlaytime() { ++made["RefreshPlaytime"]; }
  static void Reflect(Fields<StandInRewards>& f) {
    f.Op("RefreshDaily", &StandInRewards::RefreshDaily).Op("RefreshPlaytime", &StandInRewards::RefreshPlaytime);
  }
};
struct StandInListing : Calls {
  static constexpr const char* kTypeName = "StoreItem";
  void UpdateButton() { ++made["UpdateButton"]; }
  static void Reflect(Fields<StandInListing>& f) { f.Op("UpdateButton", &StandInListing::UpdateButton); }
};
// `page` is the index of the browsed entry, and `selectedItem` the listing whose button is
// refreshed after an unlock.
struct StandInStore : Calls {
  static constexpr const char* kTypeName = "StorePanel";
  int page = 0;
  Ref<StandInListing> selectedItem;
  void UpdatePage() { ++made["UpdatePage"]; }
  static void Reflect(Fields<StandInStore>& f) {
    f("page", &StandInStore::page)("selectedItem", &StandInStore::selectedItem);
    f.Op("UpdatePage", &StandInStore::UpdatePage);
  }
};
// The panels are plain objects, so whether one is active tells which store is being shown.
struct StandInMenu : Component {
  static constexpr const char* kTypeName = "MainMenuCanvas";
  Ref<GameObject> rewardPanel, skinPanel, weaponPanel;
  static void Reflect(Fields<StandInMenu>& f) {
    f("rewardPanel", &StandInMenu::rewardPanel)("skinPanel", &StandInMenu::skinPanel)("weaponPanel", &StandInMenu::weaponPanel);
  }
};

// An advert is ready at any time and showing it does nothing, so a request is accepted at once and
// the test delivers the reward itself.
class ReadyService : public RewardedAdService {
 public:
  void Configure(const AdServiceConfig&) override {}
  void Initialize() override {}
  void SetRewardedHandler(RewardedAdHandler h) override { handler = std::move(h); }
  bool IsRewardedLoaded() const override { return true; }
  void ShowRewarded(std::string_view) override {}
  RewardedAdHandler handler;
};

class ClaimTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = ComponentRegistry::Get();
    r.Register<StandInEnd>();
    r.Register<StandInCanvas>();
    r.Register<StandInRanking>();
    r.Register<StandInDirector>();
    r.Register<StandInRewards>();
    r.Register<StandInListing>();
    r.Register<StandInStore>();
    r.Register<StandInMenu>();
    engine.SetService<RewardedAdService>(&service);
    data = &test::MakeSmallGameData(engine);
    ads = &data->gameObject().AddComponent<AdsManager>();
    // The first frame sets the service's handler, which Watch calls without a null check.
    engine.RunFrame(1.0f / 60.0f);
  }
  GameObject& Make(const char* name) { return engine.world().CreateObject(name); }
  void Watch(const char* placement) {
    ads->ShowRewarded(placement);
    // The reward comes with no Shown before it and no Closed after it, so the claim has to work
    // from this event alone.
    service.handler(RewardedAdEvent::RewardEarned, {});
  }
  /// A match: director, display with its end screen (two buttons, the bonus with five children).
  StandInDirector& Match() {
    GameObject& d = Make("Director");
    // The tag is on the director only; the screens are reached through its fields.
    d.SetTag("_MainScript");
    auto& director = d.AddComponent<StandInDirector>();
    auto& canvas = Make("GameCanvas").AddComponent<StandInCanvas>();
    GameObject& end = Make("EndCanvas");
    canvas.endCanvas = &end;
    endScreen = &end.AddComponent<StandInEnd>();
    endScreen->endButton = &Make("EndBtn").AddComponent<Button>();
    GameObject& bonus = Make("BonusBtn");
    endScreen->bonusButton = &bonus.AddComponent<Button>();
    // The five parts have indices 0 to 4. The last is hidden at the start, so that a claim which
    // shows it can be noticed.
    for (int i = 0; i < 5; ++i) Make("Part").SetParent(&bonus);
    bonus.Child(4)->SetActive(false);
    director.gameCanvas = &canvas;
    GameObject& rank = Make("RankCanvas");
    ranking = &rank.AddComponent<StandInRanking>();
    director.rankCanvas = &rank;
    return director;
  }
  /// The main menu with the reward panel and both store panels (shown as `shown`).
  StandInMenu& Menu(const char* shown) {
    GameObject& m = Make("Menu");
    m.SetTag("_MainMenuCanvas");
    auto& menu = m.AddComponent<StandInMenu>();
    GameObject& rewards = Make("RewardPanel");
    rewardPanel = &rewards.AddComponent<StandInRewards>();
    menu.rewardPanel = &rewards;
    for (const char* name : {"SkinPanel", "WeaponPanel"}) {
      GameObject& p = Make(name);
      auto& store = p.AddComponent<StandInStore>();
      store.selectedItem = &Make("Listing").AddComponent<StandInListing>();
      // An empty `shown` matches neither name, which leaves both stores hidden.
      p.SetActive(std::string_view(shown) == name);
      (std::string_view(name) == "SkinPanel" ? menu.skinPanel : menu.weaponPanel) = &p;
      (std::string_view(name) == "SkinPanel" ? skinStore : weaponStore) = &store;
    }
    return menu;
  }
  // Declared before the engine, so it outlives the engine that holds a pointer to it.
  ReadyService service;
  Engine engine;
  GameData* data = nullptr;
  AdsManager* ads = nullptr;
  StandInEnd* endScreen = nullptr;
  StandInRanking* ranking = nullptr;
  StandInRewards* rewardPanel = nullptr;
  StandInStore* skinStore = nullptr;
  StandInStore* weaponStore = nullptr;
};

TEST_F(ClaimTargetsTest, MatchRewardsReachTheDirectorAndItsScreens) {
  StandInDirector& director = Match();
  data->pendingReward = reward::kAllyAdd;
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(director.made["SpawnAdvertAlly"], 1);
  EXPECT_EQ(endScreen->made["BonusClaimed"], 0) << "an ally is not the end screen's bonus";
  EXPECT_TRUE(data->pendingReward.empty());

  // The same end screen is used again: its count was 0 after the ally and must now be 1.
  data->pendingReward = reward::kTrySkin;
  Watch(placement::kRewardedVideo);
  EXPECT_EQ(endScreen->made["BonusClaimed"], 1);

  Watch(placement::kRevive);
  EXPECT_EQ(director.made["Revive"], 1);
  Watch(placement::kDoubleReward);
  EXPECT_EQ(ranking->made["EnableDoubleReward"], 1);
}

// Covers the other way to the same result: with no operation to call, the claim locks both buttons
// and shows the bonus button's fifth part.
TEST_F(ClaimTargetsTest, AnEndScreenWithoutTheClaimOperationHasItsButtonsLockedDirectly) {
  Match();
  // The same screen with its operation taken away for this case: its fields are what the
  // claim changes.
  auto& ops = const_cast<StructInfo*>(endScreen->Type().fields)->ops;
  // A copy, because the table belongs to the type's shared description and not to this one
  // component.
  const auto saved = ops;
  ops.erase("BonusClaimed");
  data->pendingReward = reward::kFreeItems;
  // A valid item index, so the claim goes through and reaches the end screen.
  data->tempNo = 0;
  Watch(placement::kRewardedVideo);
  // Put back before the checks: ASSERT_TRUE leaves the test on failure, and the table would
  // otherwise stay changed for later tests.
  ops = saved;
  EXPECT_EQ(endScreen->made["BonusClaimed"], 0);
  Button* end = endScreen->endButton.Get();
  Button* bonus = endScreen->bonusButton.Get();
  ASSERT_TRUE(end && bonus);
  EXPECT_FALSE(end->interactable);
  EXPECT_FALSE(bonus->interactable);
  EXPECT_TRUE(bonus->gameObject().Child(4)->ActiveSelf()) << "the claimed mark";
}

TEST_F(ClaimTargetsTest, TheDailyAndPlaytimeClaimsRefreshTheRewardPanel) {
  // With both stores hidden, the reward panel is the one to be refreshed.
  Menu("");
  Watch(placement::kDoubleDailyReward);
  EXPECT_EQ(rewardPanel->made["RefreshDaily"], 1);
  Watch(placement::kRefreshPlaytime);
  EXPECT_EQ(rewardPanel->made["RefreshPlaytime"], 1);
}

TEST_F(ClaimTargetsTest, TheStoreUnlockStepsTheBrowsedEntryOfTheShownStore) {
  struct Case {
    const char* shown;
    int count;
    int countAfter;
    int ownedAfter;
  };
  // A count of 1 drops to 0 and the entry becomes owned; 3 drops to 2 and it stays locked. With no
  // store shown, the count stays 1 and nothing is unlocked.
  const Case cases[] = {{"SkinPanel", 1, 0, 1}, {"SkinPanel", 3, 2, 0}, {"WeaponPanel", 1, 0, 1},
                        {"WeaponPanel", 2, 1, 0}, {"", 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " count " + std::to_string(c.count));
    Menu(c.shown);
    const bool weapons = std::string_view(c.shown) == "WeaponPanel";
    // The case with no store shown falls to the skin lists, which must then stay as they were set.
    std::vector<int>& adUnlock = weapons ? data->weaponAdUnlock : data->skinAdUnlock;
    std::vector<int>& unlock = weapons ? data->weaponUnlock : data->skinUnlock;
    // Both stores browse entry 1, so the active panel, not the page, decides which list changes.
    skinStore->page = weaponStore->page = 1;
    adUnlock.assign(3, 0);
    unlock.assign(3, 0);
    adUnlock[1] = c.count;
    Watch(placement::kStoreUnlock);
    EXPECT_EQ(adUnlock[1], c.countAfter);
    EXPECT_EQ(unlock[1], c.ownedAfter);
    StandInStore* store = weapons ? weaponStore : skinStore;
    // The first character of an empty string is the terminating zero, so this gives 0 refreshes
    // for the case with no store shown.
    const int refreshed = *c.shown ? 1 : 0;
    EXPECT_EQ(store->made["UpdatePage"], refreshed);
    EXPECT_EQ(store->selectedItem.Get()->made["UpdateButton"], refreshed);
    // The old menu must go before the next case makes another with the same tag, or a lookup by
    // tag could find the wrong one.
    engine.world().Destroy(*engine.world().FindWithTag("_MainMenuCanvas"));
    engine.RunFrame(1.0f / 60.0f);
  }
}

}  // namespace
}  // namespace rb
