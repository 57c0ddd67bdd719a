#pragma once
// A push button: a click (a pointer down and up on it, or Enter / Space while it is selected)
// plays its press sound, calls the code listeners of onClick, then the data calls, as long as it
// is interactable and active in the hierarchy.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"
#include "platform/ui/UiEvent.h"

namespace rb {

class Button : public Selectable {
 public:
  static constexpr const char* kTypeName = "Button";

  /// Calls made on each click, after the code listeners.
  std::vector<UiCall> onClickCalls;
  /// The sound played on each click (empty: none), through the event system's sound hook.
  std::string clickSound = "sounds/button_click";

  /// Code listeners: button->onClick.Add([this] { ... }).
  UiEvent<> onClick;

  /// Clicks the button as a pointer would; nothing when it is not usable.
  void Press();

  void OnPointerClick(const PointerEvent&) override { Press(); }
  void OnSubmit() override { Press(); }

  static void Reflect(Fields<Button>& f) {
    f.Inherit<Selectable>();
    f("onClickCalls", &Button::onClickCalls)("clickSound", &Button::clickSound);
    f.Op("Press", &Button::Press);
  }
};

}  // namespace rb
