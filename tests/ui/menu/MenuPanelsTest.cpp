// The reward, quest, settings, rating, rank and team panels of the shipped main menu, driven as a
// player would through their buttons, with every component the game registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "ads/AdsManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/MusicControl.h"
#include "ui/match/MessageCanvas.h"
#include "ui/menu/FeedbackPanel.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/MiniNotiIcon.h"
#include "ui/menu/QuestPanel.h"
#include "ui/menu/RankPanel.h"
#include "ui/menu/RewardPanel.h"
#include "ui/menu/SelectorPanel.h"
#include "ui/menu/SettingPanel.h"
#include "ui/menu/StorePanel.h"
#include "ui/menu/TeamPanel.h"

namespace rb::menu_test {
namespace {

// Fixture for the menu's smaller panels. Web links go to a launcher that records them in opened,
// and OpenMenu passes through the splash scene first. Tests mostly set the live state after
// OpenMenu, open a panel, let frames run, then press its buttons and compare the state with the
// store.
class MenuPanels : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SeedReturningPlayer();
    if (AppServices* app = engine.Service<AppServices>()) {
      // Stands in for the system's browser: the address is noted, and true reports that it was
      // opened. One test replaces it with a launcher that returns false.
      app->SetUrlLauncher([this](const std::string& url) {
        opened.push_back(url);
        return true;
      });
    }
  }
  /// The menu as the game reaches it: after the first scene, whose notice canvas stays on.
  void OpenMenu() {
    // The splash is loaded only while there is no game state. A later OpenMenu in the same test
    // goes straight to the menu and keeps the state.
    if (!State()) {
      ASSERT_TRUE(Load("Splash"));
      Frames(1);
    }
    ASSERT_TRUE(Load("MainMenu"));
    Frames(2);
    GameObject* o = engine.world().FindWithTag(MainMenuCanvas::kTag);
    ASSERT_NE(o, nullptr);
    menu = o->GetComponent<MainMenuCanvas>();
    ASSERT_NE(menu, nullptr);
  }
  // Reads the text on the button's first child. An empty reference, a missing child or a child
  // without a Text gives an empty string, so a failed lookup shows up as a wrong caption and not
  // as a crash.
  static std::string Caption(const Ref<Button>& b) {
    GameObject* label = b ? b->gameObject().Child(0) : nullptr;
    const Text* t = label ? label->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  // False for an empty button or a missing child as well as for a hidden one.
  static bool ChildShown(const Ref<Button>& b, int i) {
    const GameObject* c = b ? b->gameObject().Child(i) : nullptr;
    return c && c->ActiveSelf();
  }
  // Follows the state's msgCanvas to its label, and gives an empty string when a step on the way
  // is missing. Tests let a frame run between the press and this call.
  std::string Notice() {
    const GameObject* o = State()->msgCanvas.Get();
    const MessageCanvas* m = o ? o->GetComponent<MessageCanvas>() : nullptr;
    const Text* t = m ? m->Label() : nullptr;
    return t ? t->text : "";
  }
  // Sets the manager's flag by hand, so no real advert is needed. Panels are read a frame later.
  void SetAdvertReady(bool ready) {
    if (AdsManager* ads = State()->adsManager.Get()) {
      ads->rewardAdsAvailable = ready;
      ads->tempTime = 0;
    }
  }
  MainMenuCanvas* menu = nullptr;
  std::vector<std::string> opened;
};

TEST_F(MenuPanels, TheDailyRewardPaysTheDayOnceLocksBothButtonsAndIsSavedAtOnce) {
  OpenMenu();
  GameData* g = State();
  // The reward day counts from 0: day 2 is the third tile, so tile 1 is yesterday and tile 3
  // tomorrow.
  g->rewardDay = 2;
  g->dailyRewardClaimed = 0;
  g->gemCount = 10;
  g->weekCount = 2;
  menu->RewardPanel(1);
  Frames(2);
  RewardPanel* panel = On<RewardPanel>("RewardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleTxt->text, "DAILY REWARDS");
  // Week 2 numbers its days 11 to 15; today's tile stands out.
  for (int k = 0; k < 5; ++k) {
    const Text* day = panel->dailyItem[static_cast<size_t>(k)]->Child(1)->Child(0)->GetComponent<Text>();
    // Two full weeks of five days come before it, so the first tile is 2 * 5 + 1 = 11 and the last
    // is 15.
    EXPECT_EQ(day->text, "DAY " + std::to_string(11 + k));
  }
  EXPECT_FLOAT_EQ(panel->dailyItem[2]->transform().LocalScale().x, 1.1f);
  EXPECT_FLOAT_EQ(panel->dailyItem[3]->transform().LocalScale().x, 1.0f);
  EXPECT_TRUE(panel->dailyItem[1]->Child(2)->ActiveSelf()) << "yesterday is marked claimed";
  EXPECT_FALSE(panel->dailyItem[3]->Child(2)->ActiveSelf());

  // The flag is set both ways to show that the second button follows it; a frame has to pass after
  // each change.
  SetAdvertReady(false);
  Frames(1);
  EXPECT_FALSE(panel->btn2->IsUsable()) << "no advert ready, no doubling";
  SetAdvertReady(true);
  Frames(1);
  EXPECT_TRUE(panel->btn2->IsUsable());

  panel->btn1->Press();
  // Day 2 pays 500 on top of the 10 gems held.
  EXPECT_EQ(g->gemCount, 510);
  EXPECT_EQ(g->dailyRewardClaimed, 1);
  EXPECT_EQ(store.GetInt("gemCount"), 510);
  EXPECT_EQ(store.GetInt("dailyRewardClaimed"), 1);
  Frames(1);
  EXPECT_FALSE(panel->btn1->IsUsable());
  EXPECT_FALSE(panel->btn2->IsUsable()) << "even with an advert ready";
  EXPECT_TRUE(panel->dailyItem[2]->Child(2)->ActiveSelf());
  // Called directly, past the locked button, so Collect itself has to refuse a second payment.
  panel->Collect();
  EXPECT_EQ(g->gemCount, 510) << "a second collect the same day pays nothing";
}

TEST_F(MenuPanels, PlaytimeRewardsCountDownThenClaimAndAfterFourOnlyRefresh) {
  OpenMenu();
  GameData* g = State();
  g->playtimeRewardClaimed = 0;
  g->playtimeTime = 599.5f;
  g->playtimeRewardType = {0, 0, 0, 0};
  // The first reward has type 0 and number 1, and claiming it raises itemAmount[1]; the count
  // before is kept to compare with.
  g->playtimeRewardNo = {1, 1, 2, 3};
  const int before = g->itemAmount[1];
  menu->RewardPanel(2);
  Frames(1);
  // Set again because frames have run since. The reward is due at 600, so 599.5 leaves it just
  // short of its time.
  g->playtimeTime = 599.5f;
  Frames(1);
  RewardPanel* panel = On<RewardPanel>("RewardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleTxt->text, "PLAYTIME REWARDS");
  EXPECT_TRUE(panel->btn2_1->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->btn1_1->gameObject().ActiveSelf());
  EXPECT_EQ(panel->playtimeItem[0]->Child(0)->Child(1)->Child(0)->GetComponent<Text>()->text, "5");
  panel->RefreshPlaytime();
  panel->RefreshPlaytime();
  // Three multiplications would give about 1.33, so 1.1 shows that the scale is set and not
  // multiplied on each refresh.
  EXPECT_FLOAT_EQ(panel->playtimeItem[0]->transform().LocalScale().x, 1.1f) << "refreshing never grows it further";

  // The claim is refused before its time, whoever asks.
  panel->Claim();
  EXPECT_EQ(g->playtimeRewardClaimed, 0);
  // Just past the 600 mark, so the same reward can now be claimed.
  g->playtimeTime = 600.1f;
  Frames(1);
  EXPECT_EQ(panel->nextRewardPlaytimeTxt->text, "<color=#A0FF80>NOW</color>");
  ASSERT_TRUE(panel->btn1_1->IsUsable());
  EXPECT_FALSE(panel->playtimeItem[0]->Child(3)->ActiveSelf()) << "no longer waiting";
  MiniNotiIcon* badge = On<MiniNotiIcon>("RewardBtn");
  ASSERT_NE(badge, nullptr);
  // Makes the daily reward open too, so that the badge has one of each kind to count: 1 + 1 = 2.
  g->dailyRewardClaimed = 0;
  Frames(1);
  EXPECT_TRUE(badge->miniNotiIcon->ActiveSelf());
  EXPECT_EQ(badge->miniNotiTxt->text, "2") << "the daily reward and the playtime reward";

  panel->btn1_1->Press();
  EXPECT_EQ(g->itemAmount[1], before + 5);
  EXPECT_EQ(store.GetInt("itemAmount1"), before + 5);
  EXPECT_EQ(store.GetInt("playtimeRewardClaimed"), 1);
  // A claim starts the clock again for the next reward, and the larger tile moves from the first
  // to the second.
  EXPECT_FLOAT_EQ(g->playtimeTime, 0.0f);
  EXPECT_TRUE(panel->playtimeItem[0]->Child(2)->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->playtimeItem[1]->transform().LocalScale().x, 1.1f);

  // With four claimed no reward is left, so even a very long playtime must not bring the claim
  // button back. The daily reward is set as claimed too, or the badge would still show it.
  g->playtimeRewardClaimed = 4;
  g->playtimeTime = 99999;
  g->dailyRewardClaimed = 1;
  Frames(1);
  EXPECT_EQ(panel->nextRewardPlaytimeTxt->text, "<color=#A0FF80>ALL CLAIMED</color>");
  EXPECT_TRUE(panel->btn3_1->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->btn1_1->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->btn2_1->gameObject().ActiveSelf());
  EXPECT_FALSE(badge->miniNotiIcon->ActiveSelf()) << "nothing left, however long the play";
}

TEST_F(MenuPanels, SettingsTakeEffectAtOnceAndSave) {
  OpenMenu();
  GameData* g = State();
  // Fixed starting values, so that the captions and saved numbers below do not depend on the
  // seeded saves.
  g->graphicSetting = 0;
  g->audioMute = 0;
  g->musicMute = 0;
  g->joystickSetting = 0;
  menu->SettingPanel();
  Frames(2);
  SettingPanel* panel = On<SettingPanel>("SettingPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleTxt->text, "SETTINGS - MAIN");
  RenderSystem* render = RenderSystem::Of(engine);
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->QualityLevel(), 1);
  panel->graphicBtn->Press();
  // The setting and the quality level run opposite ways: setting 0 is level 1, and setting 1 is
  // level 0, captioned LOW.
  EXPECT_EQ(render->QualityLevel(), 0) << "low graphics at once";
  EXPECT_EQ(Caption(panel->graphicBtn), "GRAPHICS : LOW");
  EXPECT_EQ(store.GetInt("graphicSetting"), 1);

  // Three presses go once round the joystick kinds, starting from 0, so the last caption, DYNAMIC,
  // belongs to 0 again and that is what the store holds.
  for (const char* label : {"JOYSTICK : FIXED", "JOYSTICK : FLOAT", "JOYSTICK : DYNAMIC"}) {
    panel->joystickBtn->Press();
    EXPECT_EQ(Caption(panel->joystickBtn), label);
  }
  EXPECT_EQ(store.GetInt("joystickSetting"), 0);

  // A match's track is playing; muting all sound silences the listener and stops the music.
  GameObject* musicObject = g->gameObject().Child(1);
  ASSERT_NE(musicObject, nullptr);
  MusicControl* music = g->Music();
  ASSERT_NE(music, nullptr);
  music->PlayMusic();
  Frames(1);
  AudioSource* track = musicObject->GetComponent<AudioSource>();
  // The track must really be playing, or the silence checked after the mute would prove nothing.
  ASSERT_TRUE(track->IsPlaying());
  panel->audioBtn->Press();
  EXPECT_EQ(g->audioMute, 1);
  // Muting all sound takes the music with it and locks the music button until sound returns.
  EXPECT_EQ(g->musicMute, 1);
  EXPECT_FLOAT_EQ(AudioEngine::Of(engine)->ListenerVolume(), 0.0f);
  EXPECT_FALSE(track->IsPlaying());
  EXPECT_TRUE(ChildShown(panel->audioBtn, 1));
  EXPECT_TRUE(ChildShown(panel->musicBtn, 1));
  EXPECT_TRUE(ChildShown(panel->musicBtn, 2));
  EXPECT_FALSE(panel->musicBtn->IsUsable());
  // Called directly, past the locked button: MuteMusic itself must leave the setting at 1.
  panel->MuteMusic();
  EXPECT_EQ(g->musicMute, 1) << "blocked while all sound is off";
  panel->audioBtn->Press();
  // Turning the sound back on clears the music mute as well, without a press on the music button.
  EXPECT_EQ(g->musicMute, 0);
  EXPECT_FLOAT_EQ(AudioEngine::Of(engine)->ListenerVolume(), 1.0f);
  EXPECT_EQ(store.GetInt("audioMute"), 0);
  EXPECT_TRUE(panel->musicBtn->IsUsable());

  panel->tabBtn2->Press();
  EXPECT_EQ(panel->titleTxt->text, "SETTING - GAMEPLAY");
  g->autoAttacker = 0;
  panel->autoAttackerBtn->Press();
  EXPECT_EQ(Caption(panel->autoAttackerBtn), "\"AUTO-SLASH\"");
  EXPECT_EQ(store.GetInt("autoAttacker"), 1);
}

TEST_F(MenuPanels, LinksOpenTheirWebPagesOnADesktopAndTheSupportNoticeNamesTheAddress) {
  OpenMenu();
  menu->SettingPanel();
  Frames(2);
  SettingPanel* panel = On<SettingPanel>("SettingPanel");
  ASSERT_NE(panel, nullptr);
  const LinkSettings& links = engine.Service<AppServices>()->Links();
  // The links have to be loaded, or the comparisons below would have no real addresses to match.
  ASSERT_FALSE(links.socialAccountWeb.empty()) << "assets/settings/links.json is read at start";
  panel->igBtn->Press();
  panel->fbBtn->Press();
  panel->policyBtn->Press();
  // The launcher records in the order of the presses, and the whole list is compared, so an extra
  // or a missing page fails too.
  EXPECT_EQ(opened, (std::vector<std::string>{links.socialAccountWeb, links.socialPageWeb, links.privacyUrl}));
  panel->feedbackBtn->Press();
  Frames(1);
  EXPECT_EQ(Notice(), std::string(SettingPanel::kFeedbackText) + links.supportEmail);

  // On a phone the app comes first; when nothing can be opened the player is told.
  engine.Service<AppServices>()->SetDevice(AppServices::DeviceType::Handheld);
  // The desktop presses are cleared away, so the list holds just what the phone opens.
  opened.clear();
  panel->fbBtn->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"fb://page/" + links.socialPageId});
  // Replaces the recording launcher with one that fails each time, which leads to the notice for a
  // link that cannot be opened.
  engine.Service<AppServices>()->SetUrlLauncher([](const std::string&) { return false; });
  panel->policyBtn->Press();
  Frames(1);
  EXPECT_EQ(Notice(), SettingPanel::kNoLinkText);
}

TEST_F(MenuPanels, FourStarsThankFiveStarsOpenTheStoreAndEitherEndsThePrompts) {
  // opened lists the pages expected at the launcher, empty for four stars; a null notice means
  // that no notice text is compared.
  struct Case {
    int stars;
    std::vector<std::string> opened;
    const char* notice;
  };
  OpenMenu();
  const LinkSettings& links = engine.Service<AppServices>()->Links();
  const Case cases[] = {{4, {}, FeedbackPanel::kThanksText},
                        // A desktop has no store app: "market://" is refused and the web page opens.
                        {5, {links.androidStoreWeb}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    OpenMenu();
    opened.clear();
    // Each case ends with feedbackSent at kRated, which locks the rate button, so it is set back
    // before the next one.
    State()->feedbackSent = 10;
    menu->SettingPanel();
    Frames(2);
    SettingPanel* settings = On<SettingPanel>("SettingPanel");
    ASSERT_TRUE(settings->rateGameBtn->IsUsable()) << "10 prompts still allow rating";
    settings->rateGameBtn->Press();
    Frames(2);
    FeedbackPanel* prompt = On<FeedbackPanel>("FeedbackPanel");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->rateBtn->gameObject().ActiveSelf()) << "a star first";
    // The array lets the case pick its star by number: four stars are stars[3], which is star4.
    const Ref<Button>* stars[] = {&prompt->star1, &prompt->star2, &prompt->star3, &prompt->star4, &prompt->star5};
    (*stars[c.stars - 1])->Press();
    EXPECT_TRUE(prompt->rateBtn->gameObject().ActiveSelf());
    const ImageGraphic* lastLit = (*stars[c.stars - 1])->gameObject().GetComponent<ImageGraphic>();
    const ImageGraphic* fifth = prompt->star5->gameObject().GetComponent<ImageGraphic>();
    EXPECT_FLOAT_EQ(lastLit->color.r, 1.0f);
    // With four stars the fifth must stay darker. With five the fifth is the chosen star itself,
    // so there is nothing to compare.
    if (c.stars < 5) {
      EXPECT_LT(fifth->color.r, 1.0f);
    }
    prompt->rateBtn->Press();
    Frames(1);
    // For five stars the list holds the web page alone: the refused market address never came to
    // the launcher.
    EXPECT_EQ(opened, c.opened);
    if (c.notice) {
      EXPECT_EQ(Notice(), c.notice);
    }
    EXPECT_EQ(State()->feedbackSent, FeedbackPanel::kRated);
    EXPECT_EQ(store.GetInt("feedbackSent"), FeedbackPanel::kRated);
    EXPECT_FALSE(prompt->gameObject().ActiveSelf());
    EXPECT_FALSE(settings->rateGameBtn->IsUsable());
  }
}

TEST_F(MenuPanels, DoneQuestsListLastUnderTheirCoverAndANewDrawOpensAllTenAndSaves) {
  OpenMenu();
  GameData* g = State();
  ASSERT_EQ(g->questCompleted.size(), 10u);
  // All ten are cleared first, so that quests 1 and 4 are the only ones done whatever the seeded
  // saves held.
  for (int& c : g->questCompleted) c = 0;
  g->questCompleted[1] = 1;
  g->questCompleted[4] = 1;
  menu->QuestPanel();
  Frames(20);
  QuestPanel* panel = On<QuestPanel>("QuestPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->infoTxt->text, "COMPLETED TODAY (2/10)");
  std::vector<int> order;
  // The items come in the order of the tree, which is what the order check below relies on.
  for (QuestItem* item : panel->gameObject().GetComponentsInChildren<QuestItem>()) {
    order.push_back(item->questIndex);
    EXPECT_EQ(item->completedPanel->ActiveSelf(), item->isCompleted) << item->questIndex;
    EXPECT_EQ(item->startBtn->IsUsable(), !item->isCompleted) << item->questIndex;
    if (!item->isCompleted) {
      EXPECT_EQ(item->btnTxt->text, "QUEST " + std::to_string(item->questIndex + 1));
    }
    if (item->isCompleted) {
      EXPECT_EQ(item->btnTxt->text, "");
    }
  }
  // The open quests come first by index, then the done ones, 1 and 4, also by index.
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5, 6, 7, 8, 9, 1, 4}));

  panel->tabBtn2->Press();
  Frames(20);
  EXPECT_EQ(panel->infoTxt->text, "COMPLETED TODAY (0/10)");
  for (int k = 0; k < 10; ++k) EXPECT_EQ(store.GetInt("questCompleted" + std::to_string(k)), 0);
  // Listings left over from before the draw would make this more than ten.
  EXPECT_EQ(panel->gameObject().GetComponentsInChildren<QuestItem>().size(), 10u) << "the old listings are gone";
}

TEST_F(MenuPanels, TeamSlotsOpenByLevelAndAssignTheBrowsedEntry) {
  // Level 4 is just below the first slot's level 5, and level 20 has all four slots open, so the
  // two runs cover both sides.
  for (const int level : {4, 20}) {
    SCOPED_TRACE(level);
    OpenMenu();
    GameData* g = State();
    g->playerLvl = level;
    g->teamSkin = {3, 3, 3, 3};
    // Skin 3 is marked as owned, so at level 20 the slots keep it; at level 4 the locked slots are
    // emptied to -1.
    g->skinUnlock[3] = 1;
    // The team panel is opened from the skin store, because the store's page is the entry that a
    // slot takes.
    menu->SkinPanel();
    Frames(30);
    StorePanel* skins = On<StorePanel>("SkinPanel");
    ASSERT_NE(skins, nullptr);
    skins->TeamPanel();
    Frames(2);
    TeamPanel* team = On<TeamPanel>("TeamPanel");
    ASSERT_NE(team, nullptr);
    const Ref<Button>* slots[] = {&team->team1Btn, &team->team2Btn, &team->team3Btn, &team->team4Btn};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ((*slots[k])->IsUsable(), level >= 20) << k;
      EXPECT_EQ(State()->teamSkin[static_cast<size_t>(k)], level >= 20 ? 3 : -1) << k;
    }
    if (level == 4) {
      EXPECT_EQ(Caption(team->team1Btn), "LVL 5");
    }
    // The slots are locked in the low run, so there is nothing to assign.
    if (level < 20) continue;
    // Sets the browsed entry directly. The second button fills index 1, since the slots count from
    // 0.
    skins->page = 5;
    team->team2Btn->Press();
    EXPECT_EQ(State()->teamSkin[1], 5);
    EXPECT_EQ(store.GetInt("teamSkin1"), 5);
    EXPECT_FALSE(team->gameObject().ActiveSelf());
    // Assigning a slot closes the panel, so it is opened again for the reset.
    skins->TeamPanel();
    Frames(2);
    team->resetTeamBtn->Press();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(store.GetInt("teamSkin" + std::to_string(k)), -1) << k;
  }
}

TEST_F(MenuPanels, TheRankPageAtLevelFiftyEntersTheSecondTier) {
  ASSERT_TRUE(store.SetInt("playerLvl", 50));
  OpenMenu();
  menu->RankPanel();
  Frames(2);
  RankPanel* panel = On<RankPanel>("RankPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->headerTxt->text, "(PRO) RANK " + std::to_string(State()->playerRank));
  // At level 50 the second tier's texts take the yellow shades and the first tier's go gray.
  EXPECT_EQ(panel->Text2->color, panel->yellow3);
  EXPECT_EQ(panel->Text1->color, panel->gray);
  EXPECT_EQ(panel->Text33->color, panel->gray);
  EXPECT_EQ(panel->Text22->color, panel->yellow1);
  EXPECT_FALSE(panel->rankSlider->handleRect->gameObject().ActiveSelf()) << "the tier was just entered";
  for (int k = 0; k < 10; ++k) {
    // The comparison is true for a lit mark, so marks 0 to 3 must be lit and 4 to 9 must not.
    EXPECT_EQ(panel->anchors[static_cast<size_t>(k)]->color == panel->yellow1, k < 4) << "mark " << k;
  }
}

TEST_F(MenuPanels, TheSimulatorsSelectorListsUnlockedSkinsOnceAndItsChoicesSave) {
  OpenMenu();
  GameData* g = State();
  // Starts from no skins at all, so the list can hold just the two unlocked next.
  for (int& u : g->skinUnlock) u = 0;
  g->skinUnlock[0] = 1;
  g->skinUnlock[2] = 1;
  FindNamed(engine.world(), "SimulatorPanel")->SetActive(true);
  Frames(2);
  SimulatorPanel* sim = On<SimulatorPanel>("SimulatorPanel");
  ASSERT_NE(sim, nullptr);
  sim->addButton->Press();
  Frames(5);
  SelectorPanel* selector = On<SelectorPanel>("SelectorPanel");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->addedItem, (std::vector<int>{0, 2}));
  // Closed and opened again after another unlock: only the new one is added.
  selector->gameObject().SetActive(false);
  g->skinUnlock[1] = 1;
  Frames(2);
  sim->addButton->Press();
  Frames(5);
  // The new skin goes to the end and is not sorted in: 1 stands after 2, and the two listed before
  // are not added again.
  EXPECT_EQ(selector->addedItem, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(selector->gameObject().GetComponentsInChildren<SelectorItem>().size(), 3u);
  // The third item on screen must be the third entry of addedItem, skin 1, and show that skin's
  // sprite.
  const SelectorItem* third = selector->gameObject().GetComponentsInChildren<SelectorItem>()[2];
  EXPECT_EQ(third->itemImg->sprite.path, g->skinSprites[1].path);

  CustomizePanel* customize = sim->gameObject().GetComponentInChildren<CustomizePanel>();
  ASSERT_NE(customize, nullptr);
  // The gem count serves as a mark: it is changed in the live state alone, so finding 4321 in the
  // store shows that the change of choice wrote the state out.
  g->gemCount = 4321;
  customize->grounddd->SetValue(1);
  EXPECT_EQ(store.GetInt("gemCount"), 4321) << "a change of choice saves";
}

}  // namespace
}  // namespace rb::menu_test
