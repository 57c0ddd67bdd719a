/*
 * Paints the level grid from the game state and turns a tap into the selected level. Refresh()
 * reads the finished count and the length of stage tempStage1 and sets each button by its index. A
 * tap runs Select(), which records the stage and hands over to AutoSelect(); Refresh() calls
 * AutoSelect() too, to restore the highlight. Both classes work on the panel's gameData, looked up
 * in OnCreate(), and change nothing while it is null.
 */
#include "ui/menu/LevelPanel.h"

#include <string>

#include "match/MatchRules.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/StagePanel.h"

namespace rb {
namespace {

// The float divisor matters: 150 / 255 in integers would give 0.
constexpr Color kNextLevelColor{150 / 255.0f, 205 / 255.0f, 1.0f, 1.0f};
constexpr Color kLevelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void LevelPanel::Reflect(Fields<LevelPanel>& f) {
  using L = LevelPanel;
  f("levelSelector", &L::levelSelector)("gameData", &L::gameData)("levelBtn", &L::levelBtn)(
      "stagePanel", &L::stagePanel)("tempCampaignStage", &L::tempCampaignStage);
  f.Op("Refresh", &L::Refresh);
}

void LevelPanel::OnCreate() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  if (const GameData* g = gameData.Get()) tempCampaignStage = g->tempStage1;
}

void LevelPanel::Refresh() {
  const GameData* g = gameData.Get();
  if (!g) return;
  // At() gives 0 for a stage outside the arrays, so such a stage has length 0 and the whole grid
  // is hidden.
  const int finished = At(g->stageComplete, g->tempStage1);
  const int length = At(g->stageLength, g->tempStage1);
  for (size_t k = 0; k < levelBtn.size(); ++k) {
    Button* b = levelBtn[k].Get();
    if (!b) continue;
    const int at = static_cast<int>(k);
    GameObject& o = b->gameObject();
    if (at >= length) {
      o.SetActive(false);
      continue;
    }
    o.SetActive(true);
    // With 3 of 5 levels finished, indices 0 to 2 are open and white, index 3 is open and blue,
    // index 4 is locked, and buttons from index 5 on are hidden.
    const bool locked = at > finished;
    b->interactable = !locked;
    if (GameObject* lock = o.FindChild("Lock")) lock->SetActive(locked);
    if (GameObject* number = o.FindChild("Number")) number->SetActive(!locked);
    if (ImageGraphic* img = o.GetComponent<ImageGraphic>()) img->color = at == finished ? kNextLevelColor : kLevelColor;
    if (locked) continue;
    // The stage test keeps a selected level 2 of one stage from lighting up level 2 of another.
    if (LevelButton* lb = o.GetComponent<LevelButton>();
        lb && lb->level == g->selectedLevel && tempCampaignStage == g->tempStage1) {
      lb->AutoSelect();
    }
  }
}

void LevelButton::Reflect(Fields<LevelButton>& f) {
  using B = LevelButton;
  f("level", &B::level)("levelPanel", &B::levelPanel)("btn", &B::btn);
  f.Op("Select", &B::Select).Op("AutoSelect", &B::AutoSelect);
}

void LevelButton::OnFirstFrame() { OnClickOf(btn, [this] { Select(); }); }

void LevelButton::Select() {
  LevelPanel* panel = levelPanel.Get();
  const GameData* g = panel ? panel->gameData.Get() : nullptr;
  if (!g) return;
  panel->tempCampaignStage = g->selectedStage;
  AutoSelect();
}

void LevelButton::AutoSelect() {
  LevelPanel* panel = levelPanel.Get();
  GameData* g = panel ? panel->gameData.Get() : nullptr;
  if (!g) return;
  g->selectedLevel = level;
  if (GameObject* selector = panel->levelSelector.Get()) {
    // The frame becomes the button's first child, behind the lock and number. Refresh() finds
    // those by name, so the shifted child order does not mislead it.
    MoveOnto(*selector, gameObject(), true);
    selector->SetActive(true);
  }
  if (StagePanel* stages = panel->stagePanel.Get()) {
    ShowOwner(stages->btn1, true);
    SetUsable(stages->btn1, stages->btn1_lock, true);
    SetLabel(stages->btn1_txt, "C" + std::to_string(g->selectedStage) + "-" + std::to_string(g->selectedLevel) +
                                   " : " + std::to_string(CampaignLengthFor(g->selectedLevel).stageLength));
  }
}

}  // namespace rb
