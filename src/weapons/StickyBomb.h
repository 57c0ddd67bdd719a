#pragma once
// A bomb that sticks: when it is not held and strikes another body faster than `stickSpeed`, it
// welds itself to that body and rides along (its thrower's body only from `spareThrowerSeconds`
// after the throw on). When what it stuck to goes, it comes loose again.
// Going off is the bomb's own behaviour beside it.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/FixedJoint.h"

namespace rb {

class StickyBomb : public Component {
 public:
  static constexpr const char* kTypeName = "StickyBomb";

  float stickSpeed = 2.0f;
  float spareThrowerSeconds = 0.5f;
  Ref<FixedJoint> joint;
  Ref<GameObject> stuckTo;
  /// The fighter (root) that held it last, and the seconds since it let go.
  Ref<GameObject> thrownBy;
  float sinceThrow = 0.0f;

  void OnFrame() override;
  void OnCollisionBegin(const Collision& c) override;

  static void Reflect(Fields<StickyBomb>& f) {
    f("stickSpeed", &StickyBomb::stickSpeed)("spareThrowerSeconds", &StickyBomb::spareThrowerSeconds)(
        "joint", &StickyBomb::joint)("stuckTo", &StickyBomb::stuckTo)("thrownBy", &StickyBomb::thrownBy)(
        "sinceThrow", &StickyBomb::sinceThrow);
  }
};

}  // namespace rb
