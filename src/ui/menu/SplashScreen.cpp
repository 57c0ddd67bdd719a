/*
 * Fills a loading bar and then picks the next scene. LoadingBar only sets loadingVal; OnFrame adds
 * it to the slider and, once the bar is full, calls Open. LoadingText runs beside them and watches
 * the bar for its own end. Setting completed stops OnFrame and lets LoadingBar's loop finish.
 */
#include "ui/menu/SplashScreen.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/system/Random.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"

namespace rb {

void SplashScreen::Reflect(Fields<SplashScreen>& f) {
  using S = SplashScreen;
  f("gameData", &S::gameData)("loadingSlider", &S::loadingSlider)("loadingVal", &S::loadingVal)(
      "loadingTxt", &S::loadingTxt)("completed", &S::completed);
}

bool SplashScreen::BarFull() const {
  const Slider* bar = loadingSlider.Get();
  return !bar || bar->value >= bar->maxValue;
}

void SplashScreen::OnFirstFrame() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  StartRoutine(LoadingText());
  StartRoutine(LoadingBar());
}

void SplashScreen::OnFrame() {
  if (completed) return;
  if (!BarFull()) {
    // No null check is needed, because BarFull returns true when there is no slider.
    Slider* bar = loadingSlider.Get();
    bar->SetValue(bar->value + loadingVal);
    return;
  }
  const GameData* g = gameData.Get();
  if (g && g->hasPlayed == 1) {
    Open(kMenuScene);
  } else if (TappedThisFrame()) {
    // Someone who has never played goes straight into the tutorial (selectedMode is still 0).
    Open(kTutorialScene);
  }
}

bool SplashScreen::TappedThisFrame() const {
  const InputState* input = engine().Service<InputState>();
  if (!input) return false;
  return input->TouchCount() > 0 || input->GetMouseButtonDown(MouseButton::Left);
}

void SplashScreen::Open(const char* scene) {
  completed = true;
  world().RequestSceneLoad(scene);
}

Routine SplashScreen::LoadingBar() {
  Random& random = GlobalRandom();
  while (!completed) {
    // The amount holds for a whole spurt: 2.0 over 0.2 s at 60 frames a second adds about 24.
    loadingVal = random.Range(1.0f, 3.0f);
    co_await WaitSeconds{random.Range(0.1f, 0.3f)};
    loadingVal = 0.0f;
    co_await WaitSeconds{random.Range(0.1f, 0.3f)};
  }
}

Routine SplashScreen::LoadingText() {
  const WaitSeconds step{0.5f};
  const std::string loading = I18n::Translate("LOADING");
  auto show = [this](const std::string& s) {
    if (Text* t = loadingTxt.Get()) t->SetText(s);
  };
  static constexpr const char* kDots[] = {"", ".", "..", "..."};
  // The bar is checked once per round of four half-second steps, so the tap text can come up to
  // about two seconds after the bar fills.
  while (!BarFull()) {
    for (const char* dots : kDots) {
      show(loading + dots);
      co_await step;
    }
  }
  const GameData* g = gameData.Get();
  if (!g || g->hasPlayed == 0) show(kTapText);
}

}  // namespace rb
