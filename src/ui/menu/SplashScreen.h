#pragma once
// The first scene's loading screen: a bar that fills in uneven spurts and a "LOADING..." label.
// Once the bar is full it opens the main menu, or, for someone who has never played, waits for
// a tap and opens the first stage, where the tutorial runs.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class GameData;
class Slider;
class Text;

class SplashScreen : public Component {
 public:
  static constexpr const char* kTypeName = "SplashScreen";
  static constexpr const char* kMenuScene = "MainMenu";
  static constexpr const char* kTutorialScene = "Stage1";
  static constexpr const char* kTapText = "( TAP SCREEN TO CONTINUE )";

  Ref<GameData> gameData;
  Ref<Slider> loadingSlider;  ///< its maximum (100) is the scene's
  float loadingVal = 0.0f;    ///< added to the bar each frame: 0, or 1 to 3 during a spurt
  Ref<Text> loadingTxt;
  bool completed = false;

  /// True once the bar has reached its maximum; a scene without a bar counts as loaded.
  [[nodiscard]] bool BarFull() const;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<SplashScreen>& f);

 private:
  Routine LoadingBar();
  Routine LoadingText();
  [[nodiscard]] bool TappedThisFrame() const;
  void Open(const char* scene);
};

}  // namespace rb
