/*
 * Builds a panel's stage list and starts the chosen mode. On enabling, a finished list is only
 * scrolled, a locked versus panel shows its cover, and otherwise BuildList copies the entries,
 * makes sure an open one is selected and hands over to ResetScroll. The picker's active flag and
 * parent carry the selection from StageItem::Select to these routines. The first three modes set
 * selectedMode and then call LoadLevel.
 */
#include "ui/menu/StagePanel.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/ScrollIntoView.h"
#include "ui/menu/LevelPanel.h"
#include "ui/menu/StageItem.h"

namespace rb {

void StagePanel::Reflect(Fields<StagePanel>& f) {
  using P = StagePanel;
  f("isPvpPanel", &P::isPvpPanel)("gameData", &P::gameData)("stageContent", &P::stageContent)(
      "stagePicker", &P::stagePicker)("stageHeader", &P::stageHeader)("btn1_txt", &P::btn1_txt)(
      "btn2_txt", &P::btn2_txt)("btn3_txt", &P::btn3_txt)("btn1", &P::btn1)("btn2", &P::btn2)("btn3", &P::btn3)(
      "btn4", &P::btn4)("btn1_lock", &P::btn1_lock)("btn2_lock", &P::btn2_lock)("btn3_lock", &P::btn3_lock)(
      "btn4_lock", &P::btn4_lock)("locker", &P::locker)("footer", &P::footer)("pvpTxt", &P::pvpTxt)(
      "levelPanel", &P::levelPanel)("simulatorPanel", &P::simulatorPanel)("isReady", &P::isReady)(
      "scrollRect", &P::scrollRect)("loadingBg", &P::loadingBg);
  f.Op("Mode1", &P::Mode1).Op("Mode2", &P::Mode2).Op("Mode3", &P::Mode3).Op("Mode4", &P::Mode4);
}

void StagePanel::OnCreate() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
}

bool StagePanel::IsStageFinished(int s) const {
  const GameData* g = gameData.Get();
  if (!g || s < 0) return false;
  const auto i = static_cast<size_t>(s);
  // The test is for equality: 20 of 20 levels counts as finished, 19 of 20 does not. An index
  // missing from either list counts as unfinished.
  return i < g->stageComplete.size() && i < g->stageLength.size() && g->stageComplete[i] == g->stageLength[i];
}

void StagePanel::Bind() {
  // OnEnable calls this on several showings, and the handlers must be added only once.
  if (bound_) return;
  bound_ = true;
  OnClickOf(btn1, [this] { Mode1(); });
  OnClickOf(btn2, [this] { Mode2(); });
  OnClickOf(btn3, [this] { Mode3(); });
  OnClickOf(btn4, [this] { Mode4(); });
}

void StagePanel::OnEnable() {
  ShowObject(loadingBg, true);
  // A locked versus panel never gets here, as isReady is set only by ResetScroll; each showing
  // therefore checks the first stage again.
  if (isReady) {
    StartRoutine(ResetScroll());
    return;
  }
  // BuildList takes a hidden picker to mean that nothing is selected, so it is cleared before the
  // build.
  ShowObject(stagePicker, false);
  const GameData* g = gameData.Get();
  if (g) {
    // Progress is rounded to the nearest whole number: 41.6 shows as 42%.
    SetLabel(pvpTxt, "<color=#A0FF80>LVL :</color> " + std::to_string(g->playerLvl) +
                         "     <color=#FF8180>PROGRESS :</color> " +
                         std::to_string(static_cast<int>(std::lround(g->playerLvlProgress))) + "%");
  }
  Bind();
  if (!isPvpPanel) {
    SetUsable(btn1, btn1_lock, false);
    // Showing the panel again during a build must not start another, which would list the stages
    // twice.
    if (!building_) StartRoutine(BuildList());
    return;
  }
  ShowObject(footer, false);
  SetUsable(btn2, btn2_lock, false);
  SetUsable(btn3, btn3_lock, false);
  SetUsable(btn4, btn4_lock, false);
  if (IsStageFinished(1)) {
    ShowObject(locker, false);
    if (!building_) StartRoutine(BuildList());
    return;
  }
  // No list is built while locked, so ResetScroll will not run to lift the loading cover.
  ShowObject(loadingBg, false);
  for (const Ref<Button>* b : {&btn2, &btn3, &btn4}) {
    if (Button* button = b->Get()) {
      if (ImageGraphic* img = button->gameObject().GetComponent<ImageGraphic>()) img->color = Color{1, 1, 1, 0.5f};
    }
  }
  if (g) {
    SetLabel(btn2_txt, "BEST: " + std::to_string(g->bestRecord1));
    SetLabel(btn3_txt, "BEST: " + std::to_string(g->bestRecord2));
  }
  SetLabel(stageHeader, "(PVP) MODES | LOCKED");
  ShowObject(locker, true);
}

Routine StagePanel::BuildList() {
  building_ = true;
  const GameData* g = gameData.Get();
  GameObject* content = stageContent.Get();
  const GameObject* entryTemplate = g ? g->stageButton.Get() : nullptr;
  if (g && content && entryTemplate) {
    const int stages = static_cast<int>(g->stageUnlock.size());
    for (int i = 0; i < stages; ++i) {
      // With stages 0 to 3 and only stage 1 finished, the versus panel lists 1, while the campaign
      // panel lists 1, 2 and 3. Stage 0 never appears in the campaign.
      if (isPvpPanel ? !IsStageFinished(i) : i == 0) continue;
      GameObject& entry = world().Copy(*entryTemplate, content);
      if (StageItem* item = entry.GetComponent<StageItem>()) {
        // The fields are filled before the wait below, so they are in place when the entry's first
        // frame reads them.
        item->stagePanel = Ref<StagePanel>(this);
        item->dataIndex = i;
        if (ImageGraphic* img = item->Image.Get(); img && static_cast<size_t>(i) < g->stageSprites.size()) {
          img->sprite = g->stageSprites[static_cast<size_t>(i)];
        }
        SetLabel(item->stageNumber, std::to_string(i));
        if (static_cast<size_t>(i) < g->stageName.size()) {
          SetLabel(item->nameTxt, i == 0 ? std::string("RANDOM ARENA") : g->stageName[static_cast<size_t>(i)]);
        }
        // Only the value 1 means open; anything else locks the entry.
        item->isLocked = static_cast<size_t>(i) >= g->stageUnlock.size() || g->stageUnlock[static_cast<size_t>(i)] != 1;
        item->isCompleted = IsStageFinished(i);
      }
      // One entry per frame spreads the cost of copying, with the loading cover up meanwhile.
      co_await EndOfFrame{};
    }
  }
  building_ = false;
  // A remembered stage that is not in this list (an old save's 0 on the campaign panel, an arena
  // no longer finished) would leave nothing picked: the first open entry stands in for it.
  co_await EndOfFrame{};
  // The wait above gives the last entry its first frame too, in which a remembered open stage
  // selects itself and shows the picker. If the picker is still hidden, none did.
  const GameObject* picker = stagePicker.Get();
  if (content && picker && !picker->ActiveSelf()) {
    for (StageItem* item : content->GetComponentsInChildren<StageItem>()) {
      if (!item->isLocked) {
        item->Select();
        break;
      }
    }
  }
  StartRoutine(ResetScroll());
}

Routine StagePanel::ResetScroll() {
  co_await EndOfFrame{};
  const GameObject* picker = stagePicker.Get();
  // The picker sits on the selected entry; while nothing is selected it is hidden.
  GameObject* holder = picker && picker->ActiveSelf() ? picker->Parent() : nullptr;
  if (ScrollRect* view = scrollRect.Get()) ScrollIntoView(*view, holder ? holder->GetComponent<RectTransform>() : nullptr);
  // From here on OnEnable reuses the list instead of building it.
  isReady = true;
  co_await WaitSeconds{0.1f};
  ShowObject(loadingBg, false);
}

void StagePanel::Mode1() {
  if (GameData* g = gameData.Get()) {
    // LoadLevel takes no argument, so the mode must be in the game state before the call.
    g->selectedMode = 1;
    g->LoadLevel();
  }
}

void StagePanel::Mode2() {
  if (GameData* g = gameData.Get()) {
    g->selectedMode = 2;
    g->LoadLevel();
  }
}

void StagePanel::Mode3() {
  if (GameData* g = gameData.Get()) {
    g->selectedMode = 3;
    g->LoadLevel();
  }
}

// Neither changes selectedMode nor loads a level.
void StagePanel::Mode4() { ShowObject(simulatorPanel, true); }

}  // namespace rb
