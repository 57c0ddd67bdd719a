#pragma once
// The match's frame-rate label. Five times a second it shows the last measured rate, white from
// 30 frames per second up and red below 20. On the very first run of the game a device that keeps
// drawing fewer than 30 frames is switched to low graphics once, by itself, and the orbit camera's
// look rates are raised to make up for the fewer frames.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class CameraController2;
class GameData;
class Text;

class FPSCounter : public Component {
 public:
  static constexpr const char* kTypeName = "FPSCounter";
  /// Real seconds between two samples.
  static constexpr float kSampleSeconds = 0.2f;

  float current = 0.0f;  ///< last measured frames per second, a whole number
  Ref<Text> txt;
  int redCount = 0;  ///< slow samples so far; 999 once the graphics were lowered
  Ref<GameData> gameData;
  Ref<CameraController2> camController2;
  float tempTime = 0.0f;  ///< real seconds since the last sample

  /// Low graphics from now on (saved), with the orbit camera's look rates raised to match.
  void LowerGraphic();

  void OnCreate() override;
  void OnFrame() override;

  static void Reflect(Fields<FPSCounter>& f);
};

}  // namespace rb
