/*
 * Samples one frame's length at a time instead of averaging, colours the label by the result and
 * counts the slow samples. Enough of them on a first run lead to LowerGraphic, which changes the
 * game data and the orbit camera together.
 */
#include "camera/FPSCounter.h"

#include <cmath>
#include <string>

#include "camera/CameraController2.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {

namespace {
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kSmooth = 30.0f;
constexpr float kSlow = 20.0f;
constexpr int kFirstLoweringCount = 15;
constexpr int kLastLoweringCount = 98;
constexpr int kLowered = 999;
}  // namespace

void FPSCounter::OnCreate() {
  if (gameData) return;
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
}

void FPSCounter::OnFrame() {
  // Unscaled time keeps slow motion from stretching the sample interval or distorting the rate.
  const float dt = engine().time().UnscaledDeltaTime();
  tempTime += dt;
  if (tempTime <= kSampleSeconds) return;
  tempTime = 0.0f;
  // Written before the new measurement, so the number shown is one sample behind its colour.
  if (Text* label = txt.Get()) label->SetText(std::to_string(static_cast<long long>(current)) + " FPS");
  // A frame of no length measures nothing; the last rate stands.
  // Rounded: a steady 60 frames a second measures 59.99998.
  if (dt > 0.0f) current = std::round(1.0f / dt);
  if (current >= kSmooth) {
    if (Text* label = txt.Get()) label->color = kWhite;
    return;
  }
  // From 20 up to 30 the label keeps its earlier colour, but the sample still counts as slow.
  if (current < kSlow) {
    if (Text* label = txt.Get()) label->color = kRed;
  }
  GameData* data = gameData.Get();
  if (!data || data->startupCount != 0) return;
  const int before = redCount++;
  // Fast samples do not reset the count, so the 16th slow one (`before` is 15) triggers this. The
  // 999 set there lies above the upper bound and prevents a repeat.
  if (before >= kFirstLoweringCount && before <= kLastLoweringCount) LowerGraphic();
}

void FPSCounter::LowerGraphic() {
  redCount = kLowered;
  GameData* data = gameData.Get();
  // Set ahead of CheckGraphics and SaveGame so that both work with the new setting.
  if (data) data->graphicSetting = 1;
  if (CameraController2* orbit = camController2.Get()) orbit->LowerGraphic();
  if (data) {
    data->CheckGraphics();
    data->SaveGame();
  }
}

void FPSCounter::Reflect(Fields<FPSCounter>& f) {
  using C = FPSCounter;
  f("current", &C::current)("txt", &C::txt)("redCount", &C::redCount)("gameData", &C::gameData)(
      "camController2", &C::camController2)("tempTime", &C::tempTime);
  f.Op("LowerGraphic", &C::LowerGraphic);
}

}  // namespace rb
