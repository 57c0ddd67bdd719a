#pragma once
// A box collider: `size` is the full extent along the object's local axes, before its scale.
#include "platform/physics/Collider.h"

namespace rb {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";

  /// Full extents (m) in local space.
  Vec3 size{1.0f};

  bool FillShape(ColliderDef& def, std::string& error) const override;

  static void Reflect(Fields<BoxCollider>& f) {
    f.Inherit<Collider>()("size", &BoxCollider::size).Bounds(0, kMaxColliderSize);
  }
};

}  // namespace rb
