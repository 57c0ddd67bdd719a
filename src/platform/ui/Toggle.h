#pragma once
// An on/off switch: each click flips isOn, shows its check graphic while on, and tells the
// listeners. A change of isOn made by data or a scenario is shown and told at the next layout.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"
#include "platform/ui/UiEvent.h"

namespace rb {

class Toggle : public Selectable {
 public:
  static constexpr const char* kTypeName = "Toggle";

  bool isOn = true;
  /// Shown while on (the check mark).
  Ref<Graphic> graphic;
  std::vector<UiCall> onValueChangedCalls;
  std::string clickSound = "sounds/button_click";

  /// Code listeners, called with the new state.
  UiEvent<bool> onValueChanged;

  /// Sets the state; with `notify`, listeners hear of a change.
  void SetIsOn(bool on, bool notify = true);
  /// Flips the state as a click would (only when usable).
  void Flip();

  void OnPointerClick(const PointerEvent&) override { Flip(); }
  void OnSubmit() override { Flip(); }
  void BeforeLayout() override;
  void OnCreate() override { shown_ = isOn; }

  static void Reflect(Fields<Toggle>& f) {
    f.Inherit<Selectable>();
    f("isOn", &Toggle::isOn)("graphic", &Toggle::graphic)("onValueChangedCalls", &Toggle::onValueChangedCalls)(
        "clickSound", &Toggle::clickSound);
    f.Op("Flip", &Toggle::Flip);
  }

 private:
  void Notify();
  bool shown_ = true;
};

}  // namespace rb
