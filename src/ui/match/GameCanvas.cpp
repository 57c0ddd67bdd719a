/*
 * Prepares and animates the match's on-screen controls. The first frame finds the game data if
 * none is set, chooses the move stick's type, arranges panels and counter icons by the selected
 * mode and, in the tutorial, starts the hint routine. After that OnFrame only keeps the attack
 * stick's look in step with its input, while MoveStick and AttackStick give bounded values to
 * their callers.
 */
#include "ui/match/GameCanvas.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/InventoryPanel.h"

namespace rb {
namespace {
// A missing stick or a non-finite reading counts as no input; clamping alone would not reliably
// remove a NaN. The axes are limited one by one, so (1.4, -0.3) becomes (1, -0.3) and a full
// diagonal (1, 1) keeps its length of about 1.41.
Vec2 ValueOf(const Joystick* stick) {
  if (!stick) return Vec2(0.0f);
  const Vec2 v = stick->Direction();
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
  return glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
}

StickType StickTypeFor(int joystickSetting) {
  switch (joystickSetting) {
    case 0: return StickType::Dynamic;
    case 1: return StickType::Fixed;
    // Any other setting, 2 or a negative number alike, gives the floating stick.
    default: return StickType::Floating;
  }
}

// Accepts null, and leaves an object alone if its own active flag already matches.
void Show(GameObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Team battle and daily quests recolour a counter icon to its label's colour, which the scene
// gives per team.
void Recolour(ImageGraphic* icon, const AssetRef<Sprite>& sprite, const Text* label) {
  if (!icon) return;
  icon->sprite = sprite;
  if (label) icon->color = label->color;
}
}  // namespace

Vec2 GameCanvas::MoveStick() const { return ValueOf(vj.Get()); }
Vec2 GameCanvas::AttackStick() const { return ValueOf(vj3.Get()); }

void GameCanvas::OnFirstFrame() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  const GameData* g = gameData.Get();
  // Without game data the set-up ends here: stick, panels, icons and inventory button stay as the
  // scene has them.
  if (!g) return;
  if (Joystick* stick = vj.Get()) stick->SetType(StickTypeFor(g->joystickSetting));

  switch (g->selectedMode) {
    case 0:
      // The first launch leads on to the demo battle, so the tutorial cannot be left by hand.
      if (g->startupCount == 0 && exitBtn) exitBtn->interactable = false;
      Show(winsPanel.Get(), false);
      Show(killsPanel.Get(), false);
      Show(infoPanel.Get(), false);
      Show(tutorialPanel.Get(), true);
      StartRoutine(TutorialHint());
      break;
    case 3:
      Recolour(winCountImage.Get(), mode3TeamImage, winCountTxt.Get());
      Recolour(killCountImage.Get(), mode3TeamImage, killCountTxt.Get());
      break;
    case 4:
      Recolour(winCountImage.Get(), mode4Sprite, winCountTxt.Get());
      break;
    // Modes without a case keep the scene's panels and icons; the clock and inventory steps below
    // still apply to them.
    default:
      break;
  }

  // Only death match and team battle run a clock; the others leave a placeholder in its label.
  if (Text* clock = timerTxt.Get()) Show(&clock->gameObject(), g->selectedMode == 2 || g->selectedMode == 3);

  // In every mode the inventory button is up; the panel decides whether it can be pressed.
  if (Button* b = inventoryBtn.Get()) Show(&b->gameObject(), true);
  if (InventoryPanel* panel = inventoryPanel ? inventoryPanel->GetComponent<InventoryPanel>() : nullptr) panel->CheckButton();
}

// The background is to be active exactly while the stick rests, so equal flags mean a change is
// due. A push with the background up hides it and sets the alpha to 100/255, about 0.39; letting
// go shows it again at 200/255, about 0.78. If the background starts active, the image keeps its
// own alpha until the first push.
void GameCanvas::OnFrame() {
  Joystick* stick = vj3.Get();
  GameObject* bg = vj3Bg.Get();
  if (!stick || !bg) return;
  const bool pushed = glm::length(stick->Direction()) != 0.0f;
  if (pushed != bg->ActiveSelf()) return;  // already showing the right state
  bg->SetActive(!pushed);
  if (ImageGraphic* image = stick->gameObject().GetComponent<ImageGraphic>()) {
    image->color = Color(1.0f, 1.0f, 1.0f, (pushed ? kPushedAlpha : kRestingAlpha) / 255.0f);
  }
}

Routine GameCanvas::TutorialHint() {
  if (Text* t = tutorialTxt.Get()) t->SetText(kPracticeHint);
  co_await WaitSeconds{30.0f};
  // Read only after the wait, since the reference may have emptied in those 30 s; without game
  // data the exit hint is shown.
  const GameData* g = gameData.Get();
  const bool firstLaunch = g && g->startupCount == 0;
  if (Text* t = tutorialTxt.Get()) t->SetText(firstLaunch ? kBattleNowHint : kExitHint);
  // On the first launch OnFirstFrame has disabled the exit button, so this button is the way on.
  if (firstLaunch && battleNowBtn) Show(&battleNowBtn->gameObject(), true);
}

void GameCanvas::Reflect(Fields<GameCanvas>& f) {
  using G = GameCanvas;
  f("vj", &G::vj)("vj3", &G::vj3)("vj3Bg", &G::vj3Bg)("mainCanvas", &G::mainCanvas)("rankCanvas", &G::rankCanvas)("endCanvas", &G::endCanvas)("deathCanvas", &G::deathCanvas)("demoCanvas", &G::demoCanvas)("autoAllyPanel", &G::autoAllyPanel)("autoAttackerPanel", &G::autoAttackerPanel)("inventoryPanel", &G::inventoryPanel)("winsPanel", &G::winsPanel)("killsPanel", &G::killsPanel)("infoPanel", &G::infoPanel)("tutorialPanel", &G::tutorialPanel)("respawnCanvas", &G::respawnCanvas)("notiPanel", &G::notiPanel)("battleNowBtn", &G::battleNowBtn)("jumpBtn", &G::jumpBtn)("weaponBtn", &G::weaponBtn)("pickBtn", &G::pickBtn)("inventoryBtn", &G::inventoryBtn)("exitBtn", &G::exitBtn)("cameraBtn", &G::cameraBtn)("stopTimeBtn", &G::stopTimeBtn)("allyBtn", &G::allyBtn)("allySlider", &G::allySlider)("combatComboTxt", &G::combatComboTxt)("killsComboTxt", &G::killsComboTxt)("tutorialTxt", &G::tutorialTxt)("infoTitleTxt", &G::infoTitleTxt)("infoTxt", &G::infoTxt)("startCounterTxt", &G::startCounterTxt)("killCountTxt", &G::killCountTxt)("winCountTxt", &G::winCountTxt)("notificationTxt", &G::notificationTxt)("timerTxt", &G::timerTxt)("trialModeTxt", &G::trialModeTxt)("PickBtnImage", &G::PickBtnImage)("winCountImage", &G::winCountImage)("killCountImage", &G::killCountImage)("PickBtnImages", &G::PickBtnImages)("mode3TeamImage", &G::mode3TeamImage)("mode4Sprite", &G::mode4Sprite)("vj4", &G::vj4)("gameData", &G::gameData);
}

}  // namespace rb
