/*
 * Runs the main menu on top of the long-lived game state: the first frame refreshes that state,
 * binds the buttons and starts two routines, one swapping the promotion buttons and one choosing a
 * notice. The notice routine asks the pure rules in MenuNoticeRules for a decision, then shows the
 * panel, updates the counters in GameData and saves. popupDone is the flag that keeps a pass from
 * showing a second notice. Panels are scene objects that get switched on, and a missing one is
 * skipped by the Ref helpers.
 */
#include "ui/menu/MainMenuCanvas.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/MusicControl.h"
#include "ui/menu/MenuNoticeRules.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/PanelTabs.h"
#include "ui/menu/UnlockedPanel.h"

namespace rb {

void MainMenuCanvas::Reflect(Fields<MainMenuCanvas>& f) {
  using M = MainMenuCanvas;
  f("weaponPanel", &M::weaponPanel)("skinPanel", &M::skinPanel)("itemPanel", &M::itemPanel)(
      "stagePanel", &M::stagePanel)("stagePanel2", &M::stagePanel2)("shopPanel", &M::shopPanel)(
      "settingPanel", &M::settingPanel)("mainCanvas", &M::mainCanvas)("rewardPanel", &M::rewardPanel)(
      "questPanel", &M::questPanel)("feedbackPanel", &M::feedbackPanel)("tutorialPanel", &M::tutorialPanel)(
      "aboutPanel", &M::aboutPanel)("rankPanel", &M::rankPanel)("unlockedPanel", &M::unlockedPanel)(
      "gameData", &M::gameData)("weaponBtn", &M::weaponBtn)("skinBtn", &M::skinBtn)("itemBtn", &M::itemBtn)(
      "stageBtn", &M::stageBtn)("stageBtn2", &M::stageBtn2)("rewardBtn", &M::rewardBtn)("questBtn", &M::questBtn)(
      "tutorialBtn", &M::tutorialBtn)("freeGemsBtn", &M::freeGemsBtn)("settingBtn", &M::settingBtn)(
      "playTutorialBtn", &M::playTutorialBtn)("promoBtn1", &M::promoBtn1)("promoBtn2", &M::promoBtn2)(
      "playerRankTxt", &M::playerRankTxt)("playerName", &M::playerName)("popupDone", &M::popupDone);
  // The operations listed here take no argument. RewardPanel() and ShopPanel() need a tab number
  // and are called directly from C++.
  f.Op("WeaponPanel", &M::WeaponPanel)
      .Op("SkinPanel", &M::SkinPanel)
      .Op("ItemPanel", &M::ItemPanel)
      .Op("StagePanel", &M::StagePanel)
      .Op("StagePanel2", &M::StagePanel2)
      .Op("QuestPanel", &M::QuestPanel)
      .Op("TutorialPanel", &M::TutorialPanel)
      .Op("FreeGems", &M::FreeGems)
      .Op("SettingPanel", &M::SettingPanel)
      .Op("PlayTutorial", &M::PlayTutorial)
      .Op("FeedbackPanel", &M::FeedbackPanel)
      .Op("AboutPanel", &M::AboutPanel)
      .Op("RankPanel", &M::RankPanel)
      .Op("CheckPopup", &M::CheckPopup)
      .Op("ChangeName", &M::ChangeName);
}

void MainMenuCanvas::OnFirstFrame() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  GameData* g = gameData.Get();
  if (g) {
    ++g->startupCount;
    // The match's track must not run on into the menu, or the next match would continue it.
    if (MusicControl* music = g->Music()) music->StopMusic();
    // The rank is updated before its label is written, so the label shows the new value. The name
    // is filled in before Bind() adds the end-edit handler, so this write cannot reach
    // ChangeName() and cause a save.
    g->UpdateData();
    g->UpdateRank();
    g->UpdateQuests();
    if (Text* t = playerRankTxt.Get()) t->SetText("RANK " + std::to_string(g->playerRank));
    if (InputField* field = playerName.Get(); field && !g->playerName.empty()) field->SetText(g->playerName);
  }
  Bind();
  // An empty list or a first entry of -1 means no quests are drawn yet. A list that already starts
  // with a real index is kept, so reopening the menu does not draw again.
  if (g && (g->questIndex.empty() || g->questIndex[0] == -1)) {
    g->UpdateQuests();
    g->DrawDailyQuests();
  }
  StartRoutine(Promotion());
  // The handle is kept so that CheckPopup() can stop this pass before starting another; the
  // promotion routine is never restarted here and needs none.
  popupRoutine_ = StartRoutine(CheckNewPopup());
}

// Handlers are added, not replaced, so this must run once per menu: a second call would make one
// click open a panel or request an advert twice.
void MainMenuCanvas::Bind() {
  OnClickOf(weaponBtn, [this] { WeaponPanel(); });
  OnClickOf(skinBtn, [this] { SkinPanel(); });
  OnClickOf(itemBtn, [this] { ItemPanel(); });
  OnClickOf(stageBtn, [this] { StagePanel(); });
  OnClickOf(stageBtn2, [this] { StagePanel2(); });
  OnClickOf(rewardBtn, [this] { RewardPanel(1); });
  OnClickOf(questBtn, [this] { QuestPanel(); });
  OnClickOf(tutorialBtn, [this] { TutorialPanel(); });
  OnClickOf(freeGemsBtn, [this] { FreeGems(); });
  OnClickOf(settingBtn, [this] { SettingPanel(); });
  OnClickOf(playTutorialBtn, [this] { PlayTutorial(); });
  if (InputField* field = playerName.Get()) field->onEndEdit.Add([this](const std::string&) { ChangeName(); });
}

void MainMenuCanvas::OnFrame() {
  GameData* g = gameData.Get();
  if (!g) return;
  const GameObject* shop = shopPanel.Get();
  // Advert readiness can change while the shop is open, so it is polled each frame, but only while
  // the shop is visible. A missing ads manager counts as not ready, which disables the button and
  // shows its mark.
  if (shop && shop->ActiveInHierarchy()) {
    const AdsManager* ads = g->adsManager.Get();
    const bool ready = ads && ads->rewardAdsAvailable;
    if (Button* b = freeGemsBtn.Get()) {
      b->interactable = ready;
      if (GameObject* mark = b->gameObject().Child(2)) mark->SetActive(!ready);
    }
  }
  // With one reward claimed the wait is 900 seconds. Past the table the rule returns -1, which
  // must not be stored, so the last valid time stays.
  if (const int next = NextPlaytimeRewardSeconds(g->playtimeRewardClaimed); next > 0) g->nextPlaytimeRewardTime = next;
}

void MainMenuCanvas::WeaponPanel() {
  // The weapon, skin and item panels replace the menu page, so it is hidden first. The other
  // panels open over it and leave mainCanvas alone.
  ShowObject(mainCanvas, false);
  ShowObject(weaponPanel, true);
}

void MainMenuCanvas::SkinPanel() {
  ShowObject(mainCanvas, false);
  ShowObject(skinPanel, true);
}

void MainMenuCanvas::ItemPanel() {
  ShowObject(mainCanvas, false);
  ShowObject(itemPanel, true);
}

void MainMenuCanvas::StagePanel() { ShowObject(stagePanel, true); }
void MainMenuCanvas::StagePanel2() { ShowObject(stagePanel2, true); }

void MainMenuCanvas::RewardPanel(int tab) {
  ShowObject(rewardPanel, true);
  if (GameObject* panel = rewardPanel.Get()) OpenPanelTab(*panel, tab);
}

void MainMenuCanvas::QuestPanel() {
  // Without a quest panel in the scene the button still answers, with a notice on the game state's
  // canvas.
  if (questPanel) {
    ShowObject(questPanel, true);
  } else if (const GameData* g = gameData.Get()) {
    NotifyPlayer(*g, kQuestsSoonText);
  }
}

void MainMenuCanvas::TutorialPanel() { ShowObject(tutorialPanel, true); }

void MainMenuCanvas::FreeGems() {
  if (GameData* g = gameData.Get()) {
    // This only requests the advert; no gems are added here.
    if (AdsManager* ads = g->adsManager.Get()) ads->ShowRewarded(placement::kFreeGems);
  }
}

void MainMenuCanvas::SettingPanel() { ShowObject(settingPanel, true); }

void MainMenuCanvas::PlayTutorial() {
  // The mode is set before the load is requested because the tutorial shares its scene name with a
  // stage, and the mode is carried over in the game state.
  if (GameData* g = gameData.Get()) g->selectedMode = 0;
  world().RequestSceneLoad(kTutorialScene);
}

void MainMenuCanvas::ShopPanel(int tab) {
  ShowObject(shopPanel, true);
  if (GameObject* panel = shopPanel.Get()) OpenPanelTab(*panel, tab);
}

void MainMenuCanvas::FeedbackPanel() { ShowObject(feedbackPanel, true); }
void MainMenuCanvas::AboutPanel() { ShowObject(aboutPanel, true); }
void MainMenuCanvas::RankPanel() { ShowObject(rankPanel, true); }

void MainMenuCanvas::CheckPopup() {
  // Stopping the earlier pass first keeps two from consuming the same unlock lists. popupDone is
  // not cleared here, so if it is still true the new pass shows no notice and just checks the day
  // and saves.
  StopRoutine(popupRoutine_);
  popupRoutine_ = StartRoutine(CheckNewPopup());
}

void MainMenuCanvas::ChangeName() {
  GameData* g = gameData.Get();
  const InputField* field = playerName.Get();
  if (!g || !field) return;
  g->playerName = field->text;
  g->SaveGame();
}

Routine MainMenuCanvas::Promotion() {
  const WaitSeconds tenSeconds{10.0f};
  for (;;) {
    // Exactly one of the two is meant to be visible at a time, each for ten seconds; the loop has
    // no exit of its own.
    ShowObject(promoBtn1, true);
    ShowObject(promoBtn2, false);
    co_await tenSeconds;
    ShowObject(promoBtn1, false);
    ShowObject(promoBtn2, true);
    co_await tenSeconds;
  }
}

// `list` is the game state's own queue, so dropping the entry changes what the next start will
// show: with 4 and 7 waiting, this start shows 4 and the next finds 7. `kind` (0 item, 1 skin,
// otherwise weapon) is read only when `stage` is false.
void MainMenuCanvas::ShowUnlock(std::vector<int>& list, const char* header, bool stage, int kind) {
  GameData* g = gameData.Get();
  if (!g || list.empty()) return;
  const int i = list.front();
  // The index was copied out above, since erasing invalidates references into the vector. The
  // removal reaches the save through SaveGame() at the end of CheckNewPopup().
  list.erase(list.begin());
  std::string title;
  GameData::Picture picture;
  auto pick = [&](const std::vector<Ref<GameObject>>& templates, const std::vector<GameData::Picture>& sprites) {
    // Name and picture are bounds-checked apart because the two arrays may differ in length. An
    // index outside both leaves an empty title and a default picture, and the notice still
    // appears.
    if (i < 0) return;
    const auto at = static_cast<size_t>(i);
    if (at < templates.size()) {
      if (const GameObject* t = templates[at].Get()) title = t->Name();
    }
    if (at < sprites.size()) picture = sprites[at];
  };
  if (stage) {
    if (i >= 0 && static_cast<size_t>(i) < g->stageName.size()) title = g->stageName[static_cast<size_t>(i)];
    if (i >= 0 && static_cast<size_t>(i) < g->stageSprites.size()) picture = g->stageSprites[static_cast<size_t>(i)];
  } else if (kind == 0) {
    pick(g->item, g->itemSprites);
  } else if (kind == 1) {
    pick(g->skin, g->skinSprites);
  } else {
    pick(g->weapon, g->weaponSprites);
  }
  PlayRewardSound(*g);
  if (GameObject* o = unlockedPanel.Get()) {
    if (UnlockedPanel* panel = o->GetComponent<UnlockedPanel>()) {
      if (Text* t = panel->headerTxt.Get()) t->SetText(header);
      if (Text* t = panel->titleTxt.Get()) t->SetText(title);
      if (ImageGraphic* img = panel->img.Get()) img->sprite = picture;
    }
    o->SetActive(true);
  }
}

Routine MainMenuCanvas::CheckNewPopup() {
  co_await WaitSeconds{0.1f};
  GameData* g = gameData.Get();
  if (!g) co_return;
  // A rerun after a shown notice skips the choice, so no counter moves and no unlock is consumed
  // unseen.
  if (!popupDone) {
    const PendingUnlocks pending{!g->stageNotification.empty(), !g->itemNotification.empty(),
                                 !g->skinNotification.empty(), !g->weaponNotification.empty()};
    switch (ChooseMenuNotice(g->aboutSent, pending)) {
      case MenuNotice::About:
        ShowObject(aboutPanel, true);
        // This count drives the introduction: 0 shows the about page, 1 the rank page on a later
        // start, and from 2 on the unlock lists get their turn.
        ++g->aboutSent;
        popupDone = true;
        break;
      case MenuNotice::Rank:
        ShowObject(rankPanel, true);
        ++g->aboutSent;
        popupDone = true;
        break;
      case MenuNotice::StageUnlocked:
        ShowUnlock(g->stageNotification, "PVP MODE UNLOCKED!", true, 0);
        popupDone = true;
        break;
      case MenuNotice::ItemUnlocked:
        ShowUnlock(g->itemNotification, "NEW ITEM UNLOCKED!", false, 0);
        popupDone = true;
        break;
      case MenuNotice::SkinUnlocked:
        ShowUnlock(g->skinNotification, "NEW SKIN UNLOCKED!", false, 1);
        popupDone = true;
        break;
      case MenuNotice::WeaponUnlocked:
        ShowUnlock(g->weaponNotification, "NEW WEAPON UNLOCKED!", false, 2);
        popupDone = true;
        break;
      case MenuNotice::None:
        break;
    }
  }
  // The day is checked even when a notice is already up. On a first start with a new day the about
  // page wins, the reward panel stays closed, and the day change is still saved.
  const bool dayChanged = g->CheckDayChange();
  if (dayChanged && !popupDone) {
    RewardPanel(1);
    popupDone = true;
  }
  bool shown = popupDone;
  // The rating prompt comes last: it needs a start with no notice and no day change.
  if (!dayChanged && !popupDone) {
    const bool thirdStageOpen = g->stageUnlock.size() > 2 && g->stageUnlock[2] == 1;
    const FeedbackPrompt prompt = CountFeedbackPrompts(g->feedbackSent, thirdStageOpen, g->playerLvl);
    // The rule raises the count only together with `show`, so a changed count always leads to the
    // save below.
    g->feedbackSent = prompt.feedbackSent;
    if (prompt.show) {
      ShowObject(feedbackPanel, true);
      popupDone = true;
      shown = true;
    }
  }
  if (shown || dayChanged) g->SaveGame();
}

}  // namespace rb
