// The shipped main menu: the notices of its starts, the day change, the stage panels, the stores
// and the keyboard's reach, each on the real scene with every component the game registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputState.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/MusicControl.h"
#include "state/SkinMainInfo.h"
#include "ui/menu/LevelPanel.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/PanelStack.h"
#include "ui/menu/RagdollStatic.h"
#include "ui/menu/StageItem.h"
#include "ui/menu/StagePanel.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StorePanel.h"

namespace rb::menu_test {
namespace {

// Climbs the parent chain from o itself, so root counts as being inside root, and an object whose
// chain ends without meeting root gives false. The arrow-key search uses it to tell the controls
// of the open panel from those behind it.
bool Inside(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->Parent()) {
    if (p == &root) return true;
  }
  return false;
}

// Fixture for tests on the MainMenu scene. Saved values go into the store before the first
// OpenMenu if the menu's start is to see them; the live state is changed through State() after it.
// A further OpenMenu loads the scene again, so pointers to panels, entries and buttons must be
// fetched again, while the game state carries over.
class MainMenu : public GameFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the saves of a returning player. A SetInt or SetText in a
    // test body runs later still and so overrides a seeded value.
    GameFixture::SetUp();
    // Unless a test says otherwise.
    SeedReturningPlayer();
  }
  /// Loads the menu again; the game state survives, as after a match.
  void OpenMenu() {
    // Fatal assertions return from the function they stand in, so they can be used here because
    // the helper is void. The canvas is looked up by its tag after the scene has loaded and two
    // frames have run.
    ASSERT_TRUE(Load("MainMenu"));
    Frames(2);
    GameObject* o = engine.world().FindWithTag(MainMenuCanvas::kTag);
    ASSERT_NE(o, nullptr);
    menu = o->GetComponent<MainMenuCanvas>();
    ASSERT_NE(menu, nullptr);
  }
  GameObject& Named(const std::string& name) {
    GameObject* o = FindNamed(engine.world(), name);
    // A function that returns a reference cannot hold a fatal assertion, so a missing object is
    // reported with EXPECT, along with the name that was looked for.
    EXPECT_NE(o, nullptr) << name;
    static GameObject* none = nullptr;
    return o ? *o : *none;
  }
  // Searches the stage items under stageContent by stage number. Null is a real answer as well:
  // the versus test uses it to show that an unfinished stage is not listed. Callers let frames run
  // after opening the panel before they ask.
  StageItem* Entry(StagePanel& panel, int stage) {
    for (StageItem* e : panel.stageContent->GetComponentsInChildren<StageItem>()) {
      if (e->dataIndex == stage) return e;
    }
    return nullptr;
  }
  // Matches on dataIndex, the index into the state's skin or weapon arrays, and not on the place
  // in the list, which follows the sort order. Callers let frames run first, and for a gun they
  // open its tab.
  StoreItem* Listing(StorePanel& panel, int index) {
    for (StoreItem* i : panel.gameObject().GetComponentsInChildren<StoreItem>()) {
      if (i->dataIndex == index) return i;
    }
    return nullptr;
  }
  /// The open panels, by the order the menu draws them.
  std::vector<std::string> OpenPanels() {
    std::vector<std::string> open;
    // The stack sits on the same object as the menu canvas, and its list sets the order of the
    // result: with the shop opened over the skin store the answer is SkinPanel, then ShopPanel,
    // the topmost last.
    PanelStack* stack = menu->gameObject().GetComponent<PanelStack>();
    for (const Ref<GameObject>& p : stack->panels) {
      // The reference is tested before it is followed, so an empty slot in the list is skipped.
      if (p && p->ActiveSelf()) open.push_back(p->Name());
    }
    return open;
  }
  // Null until OpenMenu has run; a second OpenMenu points it at the new scene's canvas.
  MainMenuCanvas* menu = nullptr;
};

// Five menu starts share one test because each start depends on what the one before it left in the
// state.
TEST_F(MainMenu, EachStartShowsTheNextNoticeInItsOrderAndSavesIt) {
  // Sets the notice counter back to its beginning. It has to be in the store before the first
  // OpenMenu.
  ASSERT_TRUE(store.SetInt("aboutSent", 0));
  struct Visit {
    const char* what;
    const char* panel;
    const char* header;  // the unlock notice's header, when the panel is the unlock notice
  };
  const Visit visits[] = {
      {"the introduction first", "AboutPanel", nullptr},
      {"then the rank page", "RankPanel", nullptr},
      {"then one unlock a start: arenas before skins", "UnlockedPanel", "PVP MODE UNLOCKED!"},
      {"the skin waits its turn", "UnlockedPanel", "NEW SKIN UNLOCKED!"},
      {"nothing left", nullptr, nullptr},
  };
  // The pending lists are filled on the first visit only. Filling them on every visit would bring
  // the unlock notices back, and the last start would never find nothing left.
  bool first = true;
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    OpenMenu();
    GameData* g = State();
    if (first) {
      // Pending unlocks survive in the long-lived state across menu starts.
      g->stageNotification = {2};
      g->skinNotification = {3};
      first = false;
    }
    Frames(12);
    const std::vector<std::string> open = OpenPanels();
    if (!v.panel) {
      // The message is streamed only when the check fails, and then the list has at least one
      // entry, so front() is valid.
      EXPECT_TRUE(open.empty()) << open.front();
      continue;
    }
    // Guards open[0] below, and shows that a start does not stack the next notice on top of the
    // first.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], v.panel);
    EXPECT_TRUE(menu->popupDone);
    if (v.header) {
      // Both unlock visits open the same UnlockedPanel, so the header is what tells the arena
      // notice from the skin notice.
      EXPECT_EQ(On<Text>("HeaderTxt")->text, v.header);
      EXPECT_FALSE(On<Text>("TitleTxt")->text.empty());
    }
    EXPECT_EQ(store.GetInt("aboutSent"), g->aboutSent) << "a notice is saved at once";
  }
  // Four notices were shown, yet the counter ends at 2, so it does not go up with every notice;
  // the pending unlocks have their own two lists.
  EXPECT_EQ(State()->aboutSent, 2);
}

TEST_F(MainMenu, ANewDayRollsOverOnceDrawsQuestsOpensTheDailyRewardAndSaves) {
  // A date long past differs from today's whenever the test runs, so this start is a new day. The
  // reward day then goes from 1 to 2 and the day count from 7 to 8.
  ASSERT_TRUE(store.SetText("date", "01/01/1999"));
  ASSERT_TRUE(store.SetInt("rewardDay", 1));
  ASSERT_TRUE(store.SetInt("dayCount", 7));
  OpenMenu();
  Frames(12);
  GameData* g = State();
  EXPECT_EQ(g->date, AppServices::TodayShortDate());
  EXPECT_EQ(g->rewardDay, 2);
  EXPECT_EQ(g->dayCount, 8);
  EXPECT_EQ(store.GetText("date"), AppServices::TodayShortDate()) << "the roll-over is saved";
  EXPECT_EQ(store.GetInt("dayCount"), 8);
  // Checks the range and not the values: whichever quests were drawn, no slot may hold a negative
  // index.
  for (int q : g->questIndex) EXPECT_GE(q, 0);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"RewardPanel"});
  // The next start of the same day does not roll over again.
  OpenMenu();
  Frames(12);
  // The saved date now equals today's, so the count stays at 8 and the reward panel does not come
  // up again.
  EXPECT_EQ(State()->dayCount, 8);
  EXPECT_TRUE(OpenPanels().empty());
}

// The first OpenMenu brings up the game state, the track is then started by hand as a match would
// leave it, and the second OpenMenu is the one under test.
TEST_F(MainMenu, TheMatchMusicStopsWhenTheMenuOpens) {
  OpenMenu();
  GameData* g = State();
  // The music source is on the second child of the state object. That object outlives the scene
  // change, so source can still be read after the second OpenMenu.
  GameObject* music = g->gameObject().Child(1);
  ASSERT_NE(music, nullptr);
  AudioSource* source = music->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  g->musicMute = 0;
  MusicControl* player = g->Music();
  ASSERT_NE(player, nullptr);
  player->PlayMusic();
  Frames(1);
  // Without this check the last line would also pass for a track that had never started.
  ASSERT_TRUE(source->IsPlaying());
  OpenMenu();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MainMenu, CampaignPanelOpensLevelsUpToTheNextOneAndPlaysTheChosenLevel) {
  ASSERT_TRUE(store.SetInt("stageUnlock3", 1));
  // Two levels of stage 3 are finished, which opens levels 1 to 3: the two done and the next one.
  ASSERT_TRUE(store.SetInt("stageComplete3", 2));
  OpenMenu();
  menu->StagePanel();
  Frames(20);
  StagePanel* panel = On<StagePanel>("StagePanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isReady);
  // A locked stage cannot be picked.
  StageItem* locked = Entry(*panel, 5);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->isLocked);
  EXPECT_FALSE(locked->btn->interactable);
  // Called directly, past the button that cannot be pressed, so Select itself has to refuse the
  // locked stage.
  locked->Select();
  EXPECT_NE(State()->selectedStage, 5);

  StageItem* three = Entry(*panel, 3);
  ASSERT_NE(three, nullptr);
  three->btn->Press();
  EXPECT_EQ(State()->selectedStage, 3);
  // The question mark stands where the level number goes; once level 3 is pressed the same label
  // begins with C3-3.
  EXPECT_EQ(panel->btn1_txt->text, "C3-X : ?");
  EXPECT_FALSE(panel->btn1->gameObject().ActiveSelf()) << "no level picked yet";
  LevelPanel* levels = panel->levelPanel.Get();
  ASSERT_NE(levels, nullptr);
  struct Cell {
    int k;
    bool open;
  };
  // levelBtn counts from 0 and levels from 1. With two levels finished, k = 2 is level 3 and open,
  // while k = 3 is level 4 and closed; 0 and 14 check further out on both sides.
  for (const Cell c : {Cell{0, true}, Cell{2, true}, Cell{3, false}, Cell{14, false}}) {
    EXPECT_EQ(levels->levelBtn[static_cast<size_t>(c.k)]->interactable, c.open) << "level " << c.k + 1;
  }
  levels->levelBtn[2]->Press();
  EXPECT_EQ(State()->selectedLevel, 3);
  EXPECT_EQ(panel->btn1_txt->text, "C3-3 : 14");
  ASSERT_TRUE(panel->btn1->IsUsable());
  panel->btn1->Press();
  Frames(2);
  EXPECT_EQ(engine.world().CurrentSceneName(), "Stage3");
  // Read after the scene change: the choices live in the state, which crosses over into Stage3.
  EXPECT_EQ(State()->selectedMode, 1);
  EXPECT_EQ(State()->selectedLevel, 3);
}

TEST_F(MainMenu, VersusModesStayLockedUntilTheFirstStageIsFinishedThenStartOnTheArena) {
  OpenMenu();
  menu->StagePanel2();
  Frames(10);
  StagePanel* panel = On<StagePanel>("StagePanel2");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->stageHeader->text, "(PVP) MODES | LOCKED");
  EXPECT_TRUE(panel->locker->ActiveSelf());
  EXPECT_FALSE(panel->btn2->interactable);
  EXPECT_EQ(panel->stageContent->ChildCount(), 0);

  GameData* g = State();
  // A stage is finished when its completed levels equal its length. Finishing stage 1 lifts the
  // lock, and stage 2 has to be finished as well to be listed as an arena.
  g->stageComplete[1] = g->stageLength[1];
  g->stageComplete[2] = g->stageLength[2];
  OpenMenu();
  menu->StagePanel2();
  Frames(20);
  // Fetched again, because the earlier pointer belongs to the scene that was replaced.
  panel = On<StagePanel>("StagePanel2");
  EXPECT_FALSE(panel->locker->ActiveSelf());
  StageItem* two = Entry(*panel, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(Entry(*panel, 4), nullptr) << "unfinished stages are no arenas";
  two->btn->Press();
  // An arena has to be picked before the start button is checked. btn3 then starts mode 3 on it,
  // where btn1 of the campaign panel started mode 1.
  ASSERT_TRUE(panel->btn3->IsUsable());
  panel->btn3->Press();
  Frames(2);
  EXPECT_EQ(engine.world().CurrentSceneName(), "Stage2");
  EXPECT_EQ(State()->selectedMode, 3);
}

TEST_F(MainMenu, BuyingASkinOwnsItPaysAndSavesWhileTooFewGemsChangeNothing) {
  ASSERT_TRUE(store.SetInt("gemCount", 100));
  // The same 10 is the level bound in the search below, so the two must be changed together.
  ASSERT_TRUE(store.SetInt("playerLvl", 10));
  OpenMenu();
  menu->SkinPanel();
  Frames(40);
  StorePanel* skins = On<StorePanel>("SkinPanel");
  ASSERT_NE(skins, nullptr);
  GameData* g = State();
  // A skin open by level and not owned, on the first tab.
  int skin = -1;
  // Takes the first skin that gems alone can buy: on tab 1, not owned, not tied to an advert or a
  // stage (-1), and open at level 10. Skin 0 is left out. If none fits, skin stays -1 and the
  // assertion after the loop stops the test.
  for (size_t i = 1; i < g->skin.size(); ++i) {
    if (g->skinTab[i] == 1 && g->skinUnlock[i] == 0 && g->skinAdUnlock[i] == 0 && g->skinUnlockStage[i] == -1 &&
        g->skinUnlockLvl[i] <= 10) {
      skin = static_cast<int>(i);
      break;
    }
  }
  ASSERT_GE(skin, 0);
  StoreItem* listing = Listing(*skins, skin);
  ASSERT_NE(listing, nullptr);
  listing->btn->Press();
  EXPECT_EQ(skins->page, skin);
  const int price = g->skinGemCost1[static_cast<size_t>(skin)];
  ASSERT_GT(price, 100) << "the test needs a skin the 100 gems cannot pay";
  ASSERT_TRUE(skins->buyBtn1->gameObject().ActiveSelf());
  skins->buyBtn1->Press();
  // A refused purchase must leave both the gems and the ownership as they were.
  EXPECT_EQ(g->gemCount, 100);
  EXPECT_EQ(g->skinUnlock[static_cast<size_t>(skin)], 0);
  EXPECT_TRUE(Named("ShopPanel").ActiveSelf()) << "the currency shop opens";

  // Seven gems over the price make the payment exact to check: at a price of 500 the player would
  // hold 507 and must end with 7.
  g->gemCount = price + 7;
  skins->buyBtn1->Press();
  EXPECT_EQ(g->gemCount, 7);
  EXPECT_EQ(g->skinUnlock[static_cast<size_t>(skin)], 1);
  EXPECT_EQ(store.GetInt("gemCount"), 7) << "saved at once";
  EXPECT_EQ(store.GetInt("skinUnlock" + std::to_string(skin)), 1);
  // Buying and wearing are two steps: the purchase brings up the select button, and pressing that
  // stores selectedSkin.
  EXPECT_TRUE(skins->selectBtn->gameObject().ActiveSelf());
  skins->selectBtn->Press();
  EXPECT_EQ(g->selectedSkin, skin);
  EXPECT_EQ(store.GetInt("selectedSkin"), skin);
}

TEST_F(MainMenu, AGunChosenInTheStoreIsWhatTheNextMatchHandsOver) {
  // The gun is owned from the start, so the test is about choosing it and not about buying it.
  ASSERT_TRUE(store.SetInt("weaponUnlock10", 1));
  OpenMenu();
  menu->WeaponPanel();
  Frames(10);
  StorePanel* weapons = On<StorePanel>("WeaponPanel");
  ASSERT_NE(weapons, nullptr);
  // The gun's tab is read from the state and opened first, so that its listing is there after the
  // frames that follow.
  weapons->OpenTab(State()->weaponTab[10]);
  Frames(40);
  StoreItem* listing = Listing(*weapons, 10);
  ASSERT_NE(listing, nullptr);
  listing->btn->Press();
  ASSERT_TRUE(weapons->selectBtn->IsUsable());
  weapons->selectBtn->Press();
  EXPECT_EQ(State()->selectedWeapon, 10);
  EXPECT_EQ(store.GetInt("selectedWeapon"), 10);
  ASSERT_TRUE(weapons->closeBtn);
  weapons->closeBtn->Press();
  EXPECT_TRUE(FindNamed(engine.world(), "Main")->ActiveSelf());
}

// Index 0 is the bare fists, and it has to head the list of tab 1 for the sort types 0 to 4.
TEST_F(MainMenu, WeaponTabOneStartsWithBareFistsInEveryOrder) {
  for (int order = 0; order < 5; ++order) {
    SCOPED_TRACE(order);
    ASSERT_TRUE(store.SetInt("weaponStoreSortType", order));
    OpenMenu();
    menu->WeaponPanel();
    Frames(4);
    StoreContent* tab1 = nullptr;
    // The content is found by its tab number, not by its place among the children.
    for (StoreContent* c : Named("WeaponPanel").GetComponentsInChildren<StoreContent>(true)) {
      if (c->tab == 1) tab1 = c;
    }
    ASSERT_NE(tab1, nullptr);
    // front() on an empty vector is undefined, so the list is checked first.
    ASSERT_FALSE(tab1->sortedList.empty());
    EXPECT_EQ(tab1->sortedList.front(), 0);
  }
}

// Opens the shop over the skin store and presses Escape three times: the shop goes, then the
// store, and with nothing left open the third press brings up the quit question.
TEST_F(MainMenu, EscapeClosesTheTopmostPanelAndOnTheMainPageAsksToQuit) {
  OpenMenu();
  menu->SkinPanel();
  Frames(2);
  menu->ShopPanel(1);
  Frames(2);
  InputState* input = engine.Service<InputState>();
  ASSERT_NE(input, nullptr);
  // One full key stroke: the key is let go and a frame passes, so the next call is a new press and
  // not the same key still held.
  auto escape = [&] {
    input->OnKey(Key::Escape, true);
    Frames(1);
    input->OnKey(Key::Escape, false);
    Frames(1);
  };
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments; a
  // list of one name does not need them.
  EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"SkinPanel", "ShopPanel"}));
  escape();
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"SkinPanel"});
  escape();
  EXPECT_TRUE(OpenPanels().empty());
  EXPECT_TRUE(FindNamed(engine.world(), "Main")->ActiveSelf()) << "the store's own close brings the page back";
  escape();
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"QuitPanel"});
}

TEST_F(MainMenu, ThePreviewRisesForBigSkinsAndLeavesNoOldCopiesBehind) {
  OpenMenu();
  Frames(3);
  GameObject& preview = Named("Preview");
  RagdollStatic* fighter = preview.GetComponent<RagdollStatic>();
  ASSERT_NE(fighter, nullptr);
  GameData* g = State();
  int big = -1;
  for (size_t i = 0; i < g->skin.size(); ++i) {
    const SkinMainInfo* info = g->skin[i]->GetComponent<SkinMainInfo>();
    // There is no break, so the last skin with a scale above 1.05 is kept.
    if (info && info->scale > 1.05f) big = static_cast<int>(i);
  }
  ASSERT_GE(big, 0);
  const float k = g->skin[static_cast<size_t>(big)]->GetComponent<SkinMainInfo>()->scale;
  // Even turns show the big skin and odd turns skin 0, with no frame between the swaps, so
  // replaced copies pile up. The call after the loop leaves the big skin standing.
  for (int i = 0; i < 6; ++i) fighter->PreviewSkin(i % 2 == 0 ? big : 0);
  fighter->PreviewSkin(big);
  // The fighter is lifted by 1.4 for each whole unit of scale above 1: a scale of 1.5 would give
  // 0.5 * 1.4 = 0.7 above defPos.
  EXPECT_NEAR(preview.transform().Position().y - fighter->defPos.y, (k - 1.0f) * 1.4f, 1e-4f);
  Frames(75);
  int skins = 0;
  // A direct child with a SkinMainInfo counts as a skin copy. The 75 frames before this give the
  // replaced copies time to go.
  for (GameObject* child : preview.Children()) skins += child->GetComponent<SkinMainInfo>() ? 1 : 0;
  EXPECT_EQ(skins, 1) << "each replaced copy is gone within a second";
  // Change returns from the preview to what the state has selected, so the height goes back to
  // defPos.
  fighter->Change();
  EXPECT_NEAR(preview.transform().Position().y, fighter->defPos.y, 1e-4f) << "a normal skin stands at its place";
  // A weapon reaches the preview's right hand a frame later.
  g->selectedWeapon = 2;
  fighter->Change();
  Frames(3);
  ASSERT_TRUE(fighter->weaponRight);
  EXPECT_TRUE(fighter->weaponRight->IsChildOf(*fighter->fistR));
  fighter->PreviewWeapon(0);
  Frames(3);
  EXPECT_FALSE(fighter->weaponRight) << "bare fists: empty hands";
}

TEST_F(MainMenu, APadAloneOpensAPanelAndBacksOutOfIt) {
  OpenMenu();
  Frames(12);
  InputState* input = engine.Service<InputState>();
  UiSystem* ui = UiSystem::Of(engine);
  input->OnGamepadConnected(0, "test pad");
  // Press and release each get a frame, so two calls in a row are two strokes.
  auto pad = [&](GamepadButton b) {
    input->OnGamepadButton(0, b, true);
    Frames(1);
    input->OnGamepadButton(0, b, false);
    Frames(1);
  };
  // The cross walks the focus to the campaign button, heading for it the way a player would.
  Button* campaign = Named("StageBtn").GetComponent<Button>();
  const Vec2 goal = campaign->gameObject().GetComponent<RectTransform>()->WorldRect().Center();
  // The first press is spent on giving the focus to some control; the loop then steers from there.
  pad(GamepadButton::DpadRight);
  // Sixteen steps are the limit, so a focus that runs in circles ends in a failed check and not in
  // an endless loop.
  for (int i = 0; i < 16 && ui->Events().Selected() != campaign; ++i) {
    const Selectable* at = ui->Events().Selected();
    ASSERT_NE(at, nullptr) << "the cross gives the focus to a control";
    const Vec2 d = goal - at->gameObject().GetComponent<RectTransform>()->WorldRect().Center();
    // Steps along the longer axis, with y pointing up: an offset of (300, -120) gives right and
    // (-50, -200) gives down. Equal lengths take the vertical branch.
    pad(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? GamepadButton::DpadRight : GamepadButton::DpadLeft)
                                      : (d.y > 0 ? GamepadButton::DpadUp : GamepadButton::DpadDown));
  }
  ASSERT_EQ(ui->Events().Selected(), campaign);
  pad(GamepadButton::South);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"StagePanel"});
  pad(GamepadButton::East);
  EXPECT_TRUE(OpenPanels().empty());
  pad(GamepadButton::East);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"QuitPanel"}) << "B on the main page asks whether to quit";
}

// Every button of the menu is reached by the arrows alone, on the main page and in each panel
// (the currencies' bar belongs to the main page and the stores), and nothing behind the topmost
// panel takes the focus: a search over what each arrow leads to from each control reached.
TEST_F(MainMenu, ArrowKeysReachEveryButtonOfEachPanelAndNothingBehindIt) {
  // Both are set anew for each page once its menu is open; press captures by reference and so uses
  // the current one.
  InputState* input = nullptr;
  UiSystem* ui = nullptr;
  auto press = [&](Key k) {
    input->OnKey(k, true);
    Frames(1);
    input->OnKey(k, false);
    Frames(1);
  };
  // A null open means that the test switches the panel's object on directly. withWallet lets the
  // focus enter the Wallet bar as well as the page itself.
  struct Page {
    const char* name;
    void (MainMenuCanvas::*open)();
    bool withWallet;
  };
  const Page pages[] = {{"Main", nullptr, true},
                        {"StagePanel", &MainMenuCanvas::StagePanel, false},
                        {"StagePanel2", &MainMenuCanvas::StagePanel2, false},
                        {"SkinPanel", &MainMenuCanvas::SkinPanel, true},
                        {"WeaponPanel", &MainMenuCanvas::WeaponPanel, true},
                        {"ItemPanel", &MainMenuCanvas::ItemPanel, true},
                        {"RewardPanel", nullptr, false},
                        {"QuestPanel", &MainMenuCanvas::QuestPanel, false},
                        {"SettingPanel", &MainMenuCanvas::SettingPanel, false},
                        {"RankPanel", &MainMenuCanvas::RankPanel, false},
                        {"TeamPanel", nullptr, false},
                        {"SimulatorPanel", nullptr, false}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    // Each page gets a newly loaded menu, so that a panel opened for one row does not cover the
    // next.
    OpenMenu();
    input = engine.Service<InputState>();
    ui = UiSystem::Of(engine);
    ASSERT_NE(ui, nullptr);
    if (p.open) {
      (menu->*p.open)();
    } else {
      Named(p.name).SetActive(true);
    }
    Frames(40);
    GameObject& root = Named(p.name);
    GameObject& wallet = Named("Wallet");
    // The wallet widens where the focus may go, but the buttons that must be reached are gathered
    // from the page's own tree.
    auto allowed = [&](const Selectable& s) {
      return Inside(s.gameObject(), root) || (p.withWallet && Inside(s.gameObject(), wallet));
    };
    std::set<Selectable*> want;
    for (Button* b : root.GetComponentsInChildren<Button>()) {
      if (b->IsUsable()) want.insert(b);
    }
    ASSERT_FALSE(want.empty());
    // Gives the focus to a first control. If none takes it, the queue stays empty and the checks
    // at the end fail for every wanted button.
    press(Key::Right);
    std::vector<Selectable*> queue;
    std::set<Selectable*> reached;
    if (Selectable* first = ui->Events().Selected()) {
      queue.push_back(first);
      reached.insert(first);
    }
    while (!queue.empty()) {
      // Taken from the back, so the walk goes deep first. The order does not matter to the checks,
      // because each control found is tried once with all four keys.
      Selectable* from = queue.back();
      queue.pop_back();
      for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        // The key before may have moved the focus, so it is put back; otherwise Down would be
        // tried from wherever Up had led.
        ui->Events().SetSelected(from);
        press(k);
        Selectable* to = ui->Events().Selected();
        // When an arrow leaves the focus on from, that control is already in reached. Skipping
        // known controls is also what ends the search.
        if (!to || reached.count(to)) continue;
        // EXPECT lets the test go on, so a control behind the panel is reported and still followed
        // to others like it.
        EXPECT_TRUE(allowed(*to)) << to->gameObject().Name() << " is behind the open panel";
        reached.insert(to);
        queue.push_back(to);
      }
    }
    // The check runs one way: reached may also hold selectables that are not in want.
    for (Selectable* s : want) {
      EXPECT_TRUE(reached.count(s)) << s->gameObject().Name() << " in " << s->gameObject().Parent()->Name();
    }
  }
}

}  // namespace
}  // namespace rb::menu_test
