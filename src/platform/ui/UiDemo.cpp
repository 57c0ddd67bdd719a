/*
 * Wires the demo's controls to its labels and images. Listeners added on the first frame handle
 * clicks, selections and finished edits, while values that can change at any moment are polled and
 * written out every frame. Each reference is tested before use, so a scene may leave some unset.
 */
#include "platform/ui/UiDemo.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rb {
namespace {

// Keeps the sign on positive values too: 0.5 gives "+0.50".
std::string Fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

void UiDemo::OnFirstFrame() {
  if (Button* b = gemButton.Get()) {
    b->onClick.Add([this] {
      // The click counts even with no label set; the animation replays only when SetText returns
      // true.
      gems += 10;
      if (Text* t = gemText.Get(); t && t->SetText(std::to_string(gems))) {
        if (Animator* a = gemAnimator.Get()) a->Replay();
      }
    });
  }
  if (Dropdown* d = stickTypeDropdown.Get()) {
    d->onValueChanged.Add([this](int v) {
      if (Joystick* j = moveStick.Get()) j->SetType(static_cast<StickType>(v));
    });
  }
  if (InputField* f = nameField.Get()) {
    f->onEndEdit.Add([this](const std::string& name) {
      if (Text* t = greetingText.Get()) t->SetText(name.empty() ? "Who are you?" : "Welcome, <color=#FFD21E>" + name + "</color>!");
    });
  }
  if (Text* t = gemText.Get()) t->SetText(std::to_string(gems));
}

void UiDemo::OnFrame() {
  clock_ += engine().time().DeltaTime();
  if (Text* t = stickText.Get()) {
    const Vec2 m = moveStick ? moveStick->Direction() : Vec2(0.0f);
    const Vec2 l = lookStick ? lookStick->Direction() : Vec2(0.0f);
    t->SetText("MOVE " + Fixed2(m.x) + " " + Fixed2(m.y) + "   LOOK " + Fixed2(l.x) + " " + Fixed2(l.y));
  }
  if (Slider* s = volumeSlider.Get(); s && volumeText) {
    // Rounds rather than truncates: 0.456 shows as 46%.
    volumeText->SetText("VOLUME " + std::to_string(static_cast<int>(std::lround(s->NormalizedValue() * 100.0f))) + "%");
  }
  if (Toggle* m = musicToggle.Get(); m && musicText) musicText->SetText(m->isOn ? "MUSIC ON" : "MUSIC OFF");
  const float round = roundSeconds > 0.0f ? roundSeconds : 10.0f;
  // fmod stays below `round`, so `left` runs from `round` down to just above 0. With clock_ at
  // 12.5 and 10-second rounds, left is 7.5: the fill is 0.75 and the label, rounded up, reads 8.
  const float left = round - std::fmod(clock_, round);
  if (ImageGraphic* timer = timerImage.Get()) timer->fillAmount = left / round;
  if (Text* t = timerText.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
  // Swings between 0.20 and 0.90, one cycle about every 7.9 seconds.
  if (ImageGraphic* h = healthFill.Get()) h->fillAmount = 0.55f + 0.35f * std::sin(clock_ * 0.8f);
}

}  // namespace rb
