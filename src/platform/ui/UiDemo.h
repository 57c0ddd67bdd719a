#pragma once
// Drives the interface demo scene (assets/scenes/UiDemo.json) the way a game screen would: binds
// its controls in code on the first frame and writes its labels each frame, so every element of
// the toolkit can be tried with mouse, touch and keyboard.
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBehaviour.h"

namespace rb {


class UiDemo : public Component {
 public:
  static constexpr const char* kTypeName = "UiDemo";

  Ref<Joystick> moveStick;
  Ref<Joystick> lookStick;
  Ref<Text> stickText;
  Ref<Button> gemButton;
  Ref<Text> gemText;
  Ref<Animator> gemAnimator;
  Ref<Slider> volumeSlider;
  Ref<Text> volumeText;
  Ref<Toggle> musicToggle;
  Ref<Text> musicText;
  Ref<Dropdown> stickTypeDropdown;
  Ref<InputField> nameField;
  Ref<Text> greetingText;
  Ref<ImageGraphic> timerImage;
  Ref<Text> timerText;
  Ref<ImageGraphic> healthFill;
  /// Gems collected with the gem button.
  int gems = 120;
  /// Seconds a round of the radial timer lasts.
  float roundSeconds = 10.0f;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<UiDemo>& f) {
    f("moveStick", &UiDemo::moveStick)("lookStick", &UiDemo::lookStick)("stickText", &UiDemo::stickText)(
        "gemButton", &UiDemo::gemButton)("gemText", &UiDemo::gemText)("gemAnimator", &UiDemo::gemAnimator)(
        "volumeSlider", &UiDemo::volumeSlider)("volumeText", &UiDemo::volumeText)("musicToggle", &UiDemo::musicToggle)(
        "musicText", &UiDemo::musicText)("stickTypeDropdown", &UiDemo::stickTypeDropdown)(
        "nameField", &UiDemo::nameField)("greetingText", &UiDemo::greetingText)("timerImage", &UiDemo::timerImage)(
        "timerText", &UiDemo::timerText)("healthFill", &UiDemo::healthFill)("gems", &UiDemo::gems)(
        "roundSeconds", &UiDemo::roundSeconds);
  }

 private:
  float clock_ = 0.0f;
};

}  // namespace rb
