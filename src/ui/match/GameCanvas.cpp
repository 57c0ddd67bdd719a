#include "ui/match/GameCanvas.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {
namespace {
Vec2 ValueOf(const Joystick* stick) {
  if (!stick) return Vec2(0.0f);
  const Vec2 v = stick->Direction();
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
  return glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
}
}  // namespace

Vec2 GameCanvas::MoveStick() const { return ValueOf(vj.Get()); }
Vec2 GameCanvas::AttackStick() const { return ValueOf(vj3.Get()); }

void GameCanvas::Reflect(Fields<GameCanvas>& f) {
  using G = GameCanvas;
  f("vj", &G::vj)("vj3", &G::vj3)("vj3Bg", &G::vj3Bg)("mainCanvas", &G::mainCanvas)("rankCanvas", &G::rankCanvas)("endCanvas", &G::endCanvas)("deathCanvas", &G::deathCanvas)("demoCanvas", &G::demoCanvas)("autoAllyPanel", &G::autoAllyPanel)("autoAttackerPanel", &G::autoAttackerPanel)("inventoryPanel", &G::inventoryPanel)("winsPanel", &G::winsPanel)("killsPanel", &G::killsPanel)("infoPanel", &G::infoPanel)("tutorialPanel", &G::tutorialPanel)("respawnCanvas", &G::respawnCanvas)("notiPanel", &G::notiPanel)("battleNowBtn", &G::battleNowBtn)("jumpBtn", &G::jumpBtn)("weaponBtn", &G::weaponBtn)("pickBtn", &G::pickBtn)("inventoryBtn", &G::inventoryBtn)("exitBtn", &G::exitBtn)("cameraBtn", &G::cameraBtn)("stopTimeBtn", &G::stopTimeBtn)("allyBtn", &G::allyBtn)("allySlider", &G::allySlider)("combatComboTxt", &G::combatComboTxt)("killsComboTxt", &G::killsComboTxt)("tutorialTxt", &G::tutorialTxt)("infoTitleTxt", &G::infoTitleTxt)("infoTxt", &G::infoTxt)("startCounterTxt", &G::startCounterTxt)("killCountTxt", &G::killCountTxt)("winCountTxt", &G::winCountTxt)("notificationTxt", &G::notificationTxt)("timerTxt", &G::timerTxt)("trialModeTxt", &G::trialModeTxt)("PickBtnImage", &G::PickBtnImage)("winCountImage", &G::winCountImage)("killCountImage", &G::killCountImage)("PickBtnImages", &G::PickBtnImages)("mode3TeamImage", &G::mode3TeamImage)("mode4Sprite", &G::mode4Sprite)("vj4", &G::vj4)("gameData", &G::gameData);
}

}  // namespace rb
