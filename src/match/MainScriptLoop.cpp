// The match loop and the small operations around it: revive, healing, the ally button, the camera
// switch, the inventory and the control buttons.
#include <algorithm>

#include "ads/AdsManager.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/MatchRules.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"

namespace rb {

using director::ObjectOf;
using director::SetLabel;
using director::SetShown;

namespace {
// The counter grows by frame time, so this is 100 seconds of game time for each free ally.
constexpr float kFreeAllyAt = 100.0f;
constexpr int kHealAmount = 15;
}  // namespace

void MainScript::OnFrame() {
  if (!isSetUp_) return;
  Engine& e = engine();
  const float dt = e.time().DeltaTime();
  if (!endGame) endSequenceStart_ = -1.0;
  // The ally button asks for an advert when no free ally is left: it follows the advert poll.
  if (const bool ready = AdvertReady(); ready != advertReady_) {
    advertReady_ = ready;
    CheckAllyButton();
  }

  // 1. Space alternates between the second camera with time running and the first with time stopped.
  const InputState* input = e.Service<InputState>();
  if (input && input->GetKeyDown(Key::Space)) {
    ToggleCamera();
    const float scale = e.time().TimeScale();
    const SceneCamera* cam = mainCamera.Get();
    if ((cam && cam == camera2.Get() && scale == 0.0f) || (cam && cam == camera1.Get() && scale == 1.0f)) StopMode();
  }
  // On a desktop Escape is the stop-time button (pressed as a click would, so a hidden or disabled
  // button stays so).
  if (input && input->GetKeyDown(Key::Escape)) {
    if (GameCanvas* canvas = gameCanvas.Get()) {
      if (Button* stop = canvas->stopTimeBtn.Get()) stop->Press();
    }
  }

  // 2. While the user is dead the cameras watch another fighter; a tap switches to the next one.
  // A click counts as a tap, so a player with a mouse can switch too.
  if (tempTarget) {
    bool tapped = false;
    if (input && !IsPointerOverUIObject()) {
      const std::optional<Touch> first = input->GetTouch(0);
      tapped = (first && first->phase == TouchPhase::Began) || input->GetMouseButtonDown(MouseButton::Left);
    }
    if (tapped || !camTarget) TempTarget();
    if (const RagdollPlayer* user = mainRP.Get(); user && !user->isDead) tempTarget = false;
  }

  LoopUserButtons(dt);
  LoopClock(dt);
  LoopStreaks(dt);

  // 6. The notification panel stays up while its timer runs.
  const bool notiShown = notiTimer > 0.0f;
  if (notiShown) notiTimer -= dt;
  if (gameCanvas) SetShown(gameCanvas->notiPanel, notiShown);

  // 7. The end of a campaign or daily quest: the user is down or every enemy is beaten.
  const int mode = SelectedMode();
  if ((mode == 1 || mode == 4) && startGame && !endGame) {
    const RagdollPlayer* user = mainRP.Get();
    if ((user && user->isDead) || enemyDeathCount == stageLength) StartRoutine(EndGame());
  }
}

void MainScript::LoopUserButtons(float dt) {
  RagdollPlayer* user = mainRP.Get();
  GameCanvas* canvas = gameCanvas.Get();
  if (!user || !user->isReady || !canvas) return;
  const RagdollHand* l = user->fistL.Get();
  const RagdollHand* r = user->fistR.Get();
  // A missing hand counts as empty and able to grab, so it never blocks the buttons.
  const bool emptyHands = (!l || !l->pickedItem) && (!r || !r->pickedItem);
  const bool mayGrab = (!l || l->enableGrab) && (!r || r->enableGrab);
  if (Button* weapon = canvas->weaponBtn.Get()) {
    const bool usable = emptyHands && mayGrab && static_cast<bool>(user->weaponMainInfo);
    if (weapon->interactable != usable) weapon->interactable = usable;
  }
  if (ImageGraphic* pick = canvas->PickBtnImage.Get(); pick && canvas->PickBtnImages.size() >= 2) {
    // Image 0 is for empty hands and image 1 for a held item, hence the size check of two above.
    const AssetRef<Sprite>& want = canvas->PickBtnImages[emptyHands ? 0 : 1];
    if (pick->sprite.path != want.path) pick->sprite = want;
  }
  if (SelectedMode() != 1) return;
  if (Slider* slider = canvas->allySlider.Get(); slider && slider->value != freeAllyCounter) slider->SetValue(freeAllyCounter, false);
  if (freeAllyCounter < kFreeAllyAt) {
    freeAllyCounter += dt;
  } else {
    freeAlly += 1;
    // Subtracting instead of zeroing keeps the overshoot: a counter of 100.02 leaves 0.02 towards
    // the next ally.
    freeAllyCounter -= kFreeAllyAt;
    CheckAllyButton();
  }
}

void MainScript::LoopClock(float dt) {
  // Once stopRankData is set the clock stands still, and with it the score line below.
  if ((currentMode != "battle" && currentMode != "team") || !startGame || stopRankData) return;
  GameCanvas* canvas = gameCanvas.Get();
  Text* timer = canvas ? canvas->timerTxt.Get() : nullptr;
  const bool ranOut = TickClock(timerMinute, timerSecond, dt);
  SetLabel(timer, ClockText(timerMinute, timerSecond));
  const RagdollPlayer* user = mainRP.Get();
  // playerScore remembers the last score shown, so the line is rebuilt only when the fighter's
  // score moves.
  if (!IsFirstLaunch() && user && user->score != playerScore) {
    playerScore = user->score;
    if (canvas) SetLabel(canvas->infoTxt.Get(), ScoreLine(playerScore, gameData->playerRank, gameData->playerLvl));
  }
  if (ranOut) {
    // Set before the routine starts, so the test at the top keeps later frames from ticking the
    // clock or starting EndGame a second time.
    stopRankData = true;
    SetLabel(timer, "0:00");
    StartRoutine(EndGame());
  }
}

// Each streak lasts as long as its counter is above zero. With 0.01 s left and a frame of 0.02 s
// the counter falls to -0.01, and the next frame clears the label and the count. The count being
// zero afterwards keeps the reset from repeating.
void MainScript::LoopStreaks(float dt) {
  GameCanvas* canvas = gameCanvas.Get();
  if (combatComboCounter > 0.0f) {
    combatComboCounter -= dt;
  } else if (combatCombo != 0) {
    SetLabel(canvas ? canvas->combatComboTxt.Get() : nullptr, "");
    combatCombo = 0;
  }
  if (killsComboCounter > 0.0f) {
    killsComboCounter -= dt;
  } else if (killsCombo != 0) {
    SetLabel(canvas ? canvas->killsComboTxt.Get() : nullptr, "");
    killsCombo = 0;
  }
}

void MainScript::Revive() {
  engine().time().SetTimeScale(1.0f);
  GameCanvas* canvas = gameCanvas.Get();
  if (canvas) SetShown(canvas->mainCanvas, true);
  haveRevived = true;
  // The dead fighter is still mainRP here and serves as the source of skin, weapon, team and
  // score; RespawnPlayer then replaces mainRP with the copy.
  if (RagdollPlayer* user = mainRP.Get()) RespawnPlayer(*user);
  if (canvas) SetShown(canvas->deathCanvas, false);
}

void MainScript::Heal15(RagdollPlayer& rpp) {
  // With a maximum of 100, health 95 rises to 100 and not 110. The inner max keeps the upper bound
  // from falling below 0, since std::clamp requires ordered bounds.
  rpp.health = std::clamp(rpp.health + kHealAmount, 0, std::max(rpp.maxHealth, 0));
  const GameData* g = gameData.Get();
  if (g && g->healPar) world().Copy(*g->healPar.Get(), &rpp.gameObject());
}

bool MainScript::AdvertReady() const {
  const GameData* g = gameData.Get();
  const AdsManager* ads = g ? g->adsManager.Get() : nullptr;
  return ads && ads->rewardAdsAvailable;
}

void MainScript::CheckAllyButton() {
  GameCanvas* canvas = gameCanvas.Get();
  Button* button = canvas ? canvas->allyBtn.Get() : nullptr;
  if (!button) return;
  const AllyButtonLook look =
      AllyButtonFor(allyCount, freeAlly, gameData && gameData->autoAddAlly == 1, AdvertReady());
  GameObject& o = button->gameObject();
  GameObject* advert = o.Child(0);
  GameObject* badge = o.Child(1);
  GameObject* caption = o.Child(2);
  if (badge && badge->Child(0)) SetLabel(badge->Child(0)->GetComponent<Text>(), std::to_string(freeAlly));
  if (button->interactable != look.interactable) button->interactable = look.interactable;
  if (caption) SetLabel(caption->GetComponent<Text>(), look.caption);
  SetShown(advert, look.advertShown);
  SetShown(badge, look.badgeShown);
}

// The saved cameraMode is 0 for the second camera and 1 for the first. The old camera's object is
// hidden before the new one is shown, so the two are not active together during the switch.
void MainScript::ToggleCamera() {
  GameData* g = gameData.Get();
  SceneCamera* one = camera1.Get();
  SceneCamera* two = camera2.Get();
  // Without a second camera there is nothing to switch to.
  if (mainCamera && mainCamera.Get() == one && two) {
    if (g) g->cameraMode = 0;
    mainCamera = two;
    SetShown(&one->gameObject(), false);
    SetShown(&two->gameObject(), true);
  } else if (mainCamera && mainCamera.Get() == two && one) {
    if (g) g->cameraMode = 1;
    mainCamera = one;
    SetShown(&two->gameObject(), false);
    SetShown(&one->gameObject(), true);
  }
  // Runs even when no switch took place, so each call writes a save.
  if (g) g->SaveGame();
}

void MainScript::OpenInventory() {
  if (!startGame) return;
  const GameCanvas* canvas = gameCanvas.Get();
  if (GameObject* panel = canvas ? canvas->inventoryPanel.Get() : nullptr) panel->SetActive(!panel->ActiveSelf());
}

bool MainScript::IsPointerOverUIObject() const {
  const UiSystem* ui = UiSystem::Of(engine());
  const InputState* input = engine().Service<InputState>();
  if (!ui || !input) return false;
  return !ui->Events().RaycastAll(input->MousePosition()).empty();
}

void MainScript::Jump() {
  // Presses before the match starts are dropped, not queued; Weapon and Pick follow the same rule.
  if (!startGame) return;
  if (RagdollPlayer* user = mainRP.Get()) user->Jump();
}

void MainScript::Weapon() {
  if (!startGame) return;
  // Run on the fighter, so the arming stops with it if it goes while arming.
  if (RagdollPlayer* user = mainRP.Get()) user->StartRoutine(user->SpawnWeapon());
}

void MainScript::Pick() {
  if (!startGame) return;
  if (RagdollPlayer* user = mainRP.Get()) user->PickDrop();
}

}  // namespace rb
