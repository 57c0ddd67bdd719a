// The set-up of a match at the director's creation: buttons, the user's fighter, the labels of the
// selected mode, the camera, the mode's routine and the start counter.
#include <string>

#include "fighter/CombatRules.h"
#include "match/CampaignData.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/MatchRecord.h"
#include "match/MatchRules.h"
#include "platform/core/World.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "ui/match/GameCanvas.h"

namespace rb {

using director::EntryOf;
using director::ObjectOf;
using director::SetLabel;
using director::SetShown;

bool MainScript::IsFirstLaunch() const { return gameData && gameData->startupCount == 0; }

// Without a game state the answer is -1, which matches no mode, so the callers' mode tests simply
// fail.
int MainScript::SelectedMode() const { return gameData ? gameData->selectedMode : -1; }

void MainScript::SetUp() {
  // An early return for missing parts leaves isSetUp_ false, so the match loop stays idle and a
  // later call can still do the set-up. Once it has run, a second call does nothing, which keeps
  // BindButtons from adding its handlers twice.
  if (isSetUp_ || !gameData || spawners.empty()) return;
  isSetUp_ = true;
  campaignData = gameObject().GetComponent<CampaignData>();
  if (!gameObject().GetComponent<MatchRecord>()) gameObject().AddComponent<MatchRecord>();

  BindButtons();
  SpawnPlayer();

  GameCanvas* canvas = gameCanvas.Get();
  if (canvas) {
    SetShown(canvas->notiPanel, false);
    // Hidden whatever the mode is; the campaign case of PrepareModeLabels shows it again, so this
    // has to come first.
    SetShown(ObjectOf(canvas->allyBtn.Get()), false);
    SetLabel(canvas->combatComboTxt.Get(), "");
    SetLabel(canvas->killsComboTxt.Get(), "");
  }

  // The camera the user chose last time.
  SceneCamera* chosen = gameData->cameraMode == 0 ? camera2.Get() : camera1.Get();
  // A cameraMode of 0 stands for camera2 and any other value for camera1, the same coding that
  // ToggleCamera saves.
  SceneCamera* other = gameData->cameraMode == 0 ? camera1.Get() : camera2.Get();
  mainCamera = chosen;
  if (other) SetShown(&other->gameObject(), false);
  if (chosen) SetShown(&chosen->gameObject(), true);

  PrepareModeLabels();

  Text* timer = canvas ? canvas->timerTxt.Get() : nullptr;
  // The mode routine that PrepareModeLabels starts writes currentMode before its first wait, so
  // this test must follow that call. Battle and team matches get a clock of 2:00, which stands
  // still until startGame is set.
  if (currentMode == "normal") {
    SetLabel(timer, "Null");
  } else {
    timerMinute = 2.0f;
    timerSecond = 0.0f;
    SetLabel(timer, ClockText(timerMinute, timerSecond));
  }
  StartRoutine(StartCounter());
}

void MainScript::BindButtons() {
  GameCanvas* canvas = gameCanvas.Get();
  if (!canvas) return;
  const Ref<MainScript> self(this);
  // The handler holds its own copy of the Ref, since it outlives this function; a press after the
  // director is gone finds null and does nothing. Buttons the canvas lacks are skipped.
  auto bind = [&self](const Ref<Button>& button, void (MainScript::*op)()) {
    if (Button* b = button.Get()) {
      b->onClick.Add([self, op] {
        if (MainScript* m = self.Get()) (m->*op)();
      });
    }
  };
  bind(canvas->jumpBtn, &MainScript::Jump);
  bind(canvas->weaponBtn, &MainScript::Weapon);
  bind(canvas->pickBtn, &MainScript::Pick);
  bind(canvas->exitBtn, &MainScript::MainMenu);
  bind(canvas->cameraBtn, &MainScript::ToggleCamera);
  bind(canvas->inventoryBtn, &MainScript::OpenInventory);
  bind(canvas->stopTimeBtn, &MainScript::StopMode);
  bind(canvas->battleNowBtn, &MainScript::BattleDemo);
  bind(canvas->allyBtn, &MainScript::AddAlly);
}

void MainScript::PrepareModeLabels() {
  GameCanvas* canvas = gameCanvas.Get();
  Text* title = canvas ? canvas->infoTitleTxt.Get() : nullptr;
  Text* info = canvas ? canvas->infoTxt.Get() : nullptr;
  Text* wins = canvas ? canvas->winCountTxt.Get() : nullptr;
  Text* kills = canvas ? canvas->killCountTxt.Get() : nullptr;
  GameData& g = *gameData.Get();
  switch (g.selectedMode) {
    case 0:
      SetLabel(title, I18n::Translate("TUTORIAL"));
      SetLabel(canvas ? canvas->startCounterTxt.Get() : nullptr, "");
      StartRoutine(TutorialMode());
      break;
    case 1: {
      if (canvas) SetShown(ObjectOf(canvas->allyBtn.Get()), true);
      const CampaignLength length = CampaignLengthFor(g.selectedLevel);
      // Has to be known before startGame turns true: the match loop ends a campaign when
      // enemyDeathCount equals stageLength, and 0 against 0 would end it at once.
      stageLength = length.stageLength;
      isBossMode = length.isBoss;
      SetLabel(title, I18n::Translate("CAMPAIGN") + " " + std::to_string(g.selectedStage));
      SetLabel(info, I18n::Translate("Waiting for opponents..."));
      SetLabel(wins, "C" + std::to_string(g.selectedStage) + "-" + std::to_string(g.selectedLevel));
      SetLabel(kills, KillCountText(enemyDeathCount, stageLength));
      // Given before Mode1 starts, because that routine may refresh the ally button, which shows
      // this count. LoopUserButtons adds one more for each 100 s.
      freeAlly = 1;
      StartRoutine(Mode1());
      break;
    }
    case 2:
      if (IsFirstLaunch()) {
        g.selectedStage = 1;
        // The demo cannot be left by the exit button; EndGame takes the user to the main menu
        // about 10 s after the match ends, 3 s of delay and 7 s of demo screen.
        if (canvas && canvas->exitBtn) canvas->exitBtn->interactable = false;
        g.SaveGame();
      }
      SetLabel(title, "DEATH MATCH");
      SetLabel(info, I18n::Translate("Waiting for players..."));
      SetLabel(wins, "#1");
      SetLabel(kills, "0");
      StartRoutine(Mode2());
      break;
    case 3:
      SetLabel(title, "TEAM BATTLE");
      SetLabel(info, I18n::Translate("Waiting for players..."));
      SetLabel(wins, "0");
      SetLabel(kills, "0");
      StartRoutine(Mode3());
      break;
    case 4: {
      const int q = g.selectedQuestNo;
      stageLength = EntryOf(g.questEnemyCount, q, 0);
      // One more than the quest's ally count: with 2 allies the label starts as 3 / 3.
      const int allies = EntryOf(g.questAllyCount, q, 0) + 1;
      SetLabel(title, "DAILY QUESTS");
      SetLabel(info, I18n::Translate("Waiting for opponents..."));
      SetLabel(wins, std::to_string(allies) + " / " + std::to_string(allies));
      SetLabel(kills, KillCountText(enemyDeathCount, stageLength));
      StartRoutine(Mode4());
      break;
    }
    default:
      break;
  }
}

}  // namespace rb
