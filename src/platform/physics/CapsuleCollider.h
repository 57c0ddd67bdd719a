#pragma once
// A capsule collider along one local axis: `height` runs tip to tip including both caps.
#include "platform/physics/Collider.h"

namespace rb {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";

  float radius = 0.5f;  ///< m before scale
  float height = 2.0f;  ///< m tip to tip before scale; never less than two radii
  int direction = 1;    ///< local axis it lies along: 0 x, 1 y, 2 z

  bool FillShape(ColliderDef& def, std::string& error) const override;

  static void Reflect(Fields<CapsuleCollider>& f) {
    f.Inherit<Collider>()("radius", &CapsuleCollider::radius).Bounds(0, kMaxColliderSize)(
        "height", &CapsuleCollider::height).Bounds(0, kMaxColliderSize)(
        "direction", &CapsuleCollider::direction);
  }
};

}  // namespace rb
