#pragma once
// Where the match is heard from. The listening object turns with the active camera, so left and
// right in the mix are left and right in the picture, and (while `followTarget`) stands on the
// watched fighter, so a punch is as loud as the fighter would hear it whichever camera shows it.
// With `followTarget` off another component places it; it still turns with the camera.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class MainScript;

class CameraListener : public Component {
 public:
  static constexpr const char* kTypeName = "CameraListener";

  Ref<MainScript> mainScript;
  bool followTarget = true;

  void OnFirstFrame() override;
  void OnLateFrame() override;

  static void Reflect(Fields<CameraListener>& f) {
    f("mainScript", &CameraListener::mainScript)("followTarget", &CameraListener::followTarget);
  }
};

}  // namespace rb
