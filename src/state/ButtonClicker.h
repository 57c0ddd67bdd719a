#pragma once
// Plays the menu click sound on the game state's audio source each time its button is clicked.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "state/GameData.h"

namespace rb {

class ButtonClicker : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonClicker";

  Ref<Button> btn;
  Ref<AudioSource> au;
  Ref<GameData> gameData;

  void OnCreate() override;
  void OnDestroy() override;

  static void Reflect(Fields<ButtonClicker>& f) {
    f("btn", &ButtonClicker::btn)("au", &ButtonClicker::au)("gameData", &ButtonClicker::gameData);
  }

 private:
  void Click();
  int listener_ = 0;
};

}  // namespace rb
