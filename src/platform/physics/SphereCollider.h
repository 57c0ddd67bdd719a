#pragma once
// A sphere collider; the object's largest scale factor scales its radius.
#include "platform/physics/Collider.h"

namespace rb {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";

  /// Radius (m) before scale.
  float radius = 0.5f;

  bool FillShape(ColliderDef& def, std::string& error) const override;

  static void Reflect(Fields<SphereCollider>& f) {
    f.Inherit<Collider>()("radius", &SphereCollider::radius).Bounds(0, kMaxColliderSize);
  }
};

}  // namespace rb
