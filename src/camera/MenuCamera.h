#pragma once
// The main menu's camera: it keeps the preview fighter framed, backing away and rising for a
// skin bigger than normal, and rests closer on a canvas shorter than 1080 units (a wide phone), so
// the fighter fills the same share of the screen on every shape.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace rb {

class GameData;

class MenuCamera : public Component {
 public:
  static constexpr const char* kTypeName = "MenuCamera";

  Ref<GameData> gameData;
  Ref<GameObject> ragdollStatic;  ///< the preview fighter
  /// The resting local position: (0, 0, GameData.screenMultiplier) from the first frame on.
  Vec3 screenMultiplier2{0.0f};

  /// Where the camera heads for a preview of local scale `s`, resting at `rest`.
  [[nodiscard]] static Vec3 Target(const Vec3& rest, const Vec3& s);

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<MenuCamera>& f) {
    f("gameData", &MenuCamera::gameData)("ragdollStatic", &MenuCamera::ragdollStatic)(
        "screenMultiplier2", &MenuCamera::screenMultiplier2);
  }
};

}  // namespace rb
