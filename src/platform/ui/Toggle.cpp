/*
 * Keeps isOn, the check graphic and the listeners in step. Clicks, submits and direct writes to
 * isOn all end in SetIsOn, which compares with shown_, the last state applied, rather than with
 * isOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace rb {

void Toggle::Notify() {
  onValueChanged.Invoke(isOn);
  RunUiCalls(onValueChangedCalls, *this);
}

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != shown_;
  isOn = on;
  // Stored before Notify, so a listener that calls SetIsOn again is compared with the new state.
  shown_ = on;
  if (Graphic* g = graphic.Get(); g && g->Enabled() != on) g->SetEnabled(on);
  if (changed && notify) Notify();
}

void Toggle::Flip() {
  if (!IsUsable()) return;
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Events().PlayPressSound(clickSound);
  SetIsOn(!isOn);
}

void Toggle::BeforeLayout() {
  if (isOn != shown_) {
    SetIsOn(isOn);
  } else if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn) {
    g->SetEnabled(isOn);
  }
}

}  // namespace rb
