#pragma once
// The demo scene's camera rig: it trails its target at a fixed world offset, easing toward it,
// and keeps looking at a point just above the target.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class DemoFollowCamera : public Component {
 public:
  static constexpr const char* kTypeName = "DemoFollowCamera";

  Ref<GameObject> target;
  Vec3 offset{0, 7, -9};        ///< World offset from the target, metres.
  Vec3 lookOffset{0, 1, 0};     ///< The point looked at, relative to the target.
  float smoothing = 5;          ///< How fast it catches up (per second; 0 snaps).

  void OnFirstFrame() override;
  void OnLateFrame() override;

  static void Reflect(Fields<DemoFollowCamera>& f) {
    f("target", &DemoFollowCamera::target)("offset", &DemoFollowCamera::offset)("lookOffset", &DemoFollowCamera::lookOffset)(
        "smoothing", &DemoFollowCamera::smoothing);
  }

 private:
  void Place(float blend);
};

}  // namespace rb
