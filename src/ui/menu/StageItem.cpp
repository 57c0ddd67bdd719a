/*
 * Runs one entry of a StagePanel's list. The panel fills in the index, lock and completion right
 * after copying the entry, and the first frame turns them into the lock, tick and button state.
 * Select writes the choice to GameData and redraws the panel's header, buttons and picker. Each
 * panel remembers its own stage, but both write the same selectedStage.
 */
#include "ui/menu/StageItem.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "ui/menu/LevelPanel.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/StagePanel.h"

namespace rb {

void StageItem::Reflect(Fields<StageItem>& f) {
  using S = StageItem;
  f("dataIndex", &S::dataIndex)("stagePanel", &S::stagePanel)("stageNumber", &S::stageNumber)("nameTxt", &S::nameTxt)(
      "isLocked", &S::isLocked)("isCompleted", &S::isCompleted)("btn", &S::btn)("lockedImage", &S::lockedImage)(
      "selectedImage", &S::selectedImage)("tickImage", &S::tickImage)("Image", &S::Image)("started", &S::started);
  f.Op("Select", &S::Select);
}

bool StageItem::IsRemembered() const {
  const StagePanel* panel = stagePanel.Get();
  const GameData* g = panel ? panel->gameData.Get() : nullptr;
  if (!g) return false;
  return dataIndex == (panel->isPvpPanel ? g->tempStage2 : g->tempStage1);
}

void StageItem::OnFirstFrame() {
  OnClickOf(btn, [this] { Select(); });
  ShowObject(selectedImage, false);
  // Replaces the "0" that BuildList wrote for the random arena.
  if (dataIndex == 0) SetLabel(stageNumber, "?");
  ShowObject(lockedImage, isLocked);
  if (Button* b = btn.Get()) b->interactable = !isLocked;
  const StagePanel* panel = stagePanel.Get();
  ShowObject(tickImage, isCompleted && panel && !panel->isPvpPanel);
  if (IsRemembered() && !isLocked) Select();
  started = true;
}

void StageItem::OnEnable() {
  // Before the first frame has run, OnFirstFrame does this instead. Later enablings select again
  // so that selectedStage, which the other panel may have changed, holds this panel's stage.
  if (started && IsRemembered() && !isLocked) Select();
}

void StageItem::OnFrame() {
  const StagePanel* panel = stagePanel.Get();
  if (!panel || panel->isPvpPanel) return;
  const LevelPanel* levels = panel->levelPanel.Get();
  // This mark follows the level panel's tempCampaignStage, not the picker, so the two can sit on
  // different entries.
  ShowObject(selectedImage, levels && dataIndex == levels->tempCampaignStage);
}

void StageItem::Select() {
  StagePanel* panel = stagePanel.Get();
  GameData* g = panel ? panel->gameData.Get() : nullptr;
  if (!g || isLocked) return;
  g->selectedStage = dataIndex;
  if (GameObject* picker = panel->stagePicker.Get()) MoveOnto(*picker, gameObject(), false);
  const auto i = static_cast<size_t>(dataIndex);
  // An index past the end of the names gives an empty name; a negative one turns into a huge
  // size_t and ends up here too.
  const std::string name = i < g->stageName.size() ? g->stageName[i] : std::string();
  if (panel->isPvpPanel) {
    g->tempStage2 = dataIndex;
    SetLabel(panel->btn2_txt, "BEST: " + std::to_string(g->bestRecord1));
    SetLabel(panel->btn3_txt, "BEST: " + std::to_string(g->bestRecord2));
    // The random arena draws among the finished arenas; with none finished it could not start.
    const bool playable = dataIndex != 0 || !g->unlockedPVPStage.empty();
    SetLabel(panel->stageHeader, playable ? "PVP MODE | " + (dataIndex == 0 ? std::string("RANDOM ARENA") : name)
                                          : std::string("PVP MODE | FINISH A STAGE FIRST"));
    SetUsable(panel->btn2, panel->btn2_lock, playable);
    SetUsable(panel->btn3, panel->btn3_lock, playable);
    SetUsable(panel->btn4, panel->btn4_lock, true);
  } else {
    g->tempStage1 = dataIndex;
    // Stage 3 gives "C3-X : ?".
    SetLabel(panel->btn1_txt, "C" + std::to_string(g->selectedStage) + "-X : ?");
    SetLabel(panel->stageHeader, I18n::Translate("CAMPAIGN") + " " + std::to_string(dataIndex) + " | " + name);
    ShowOwner(panel->btn1, false);
    if (LevelPanel* levels = panel->levelPanel.Get()) {
      if (GameObject* selector = levels->levelSelector.Get()) {
        // Takes the selector off whatever level it sat on before Refresh runs, so the previous
        // stage's level does not stay marked.
        selector->SetParent(&levels->gameObject(), false);
        selector->SetActive(false);
      }
      levels->Refresh();
    }
  }
  // An active picker also tells StagePanel that something is selected: BuildList and ResetScroll
  // both test it.
  ShowObject(panel->stagePicker, true);
}

}  // namespace rb
