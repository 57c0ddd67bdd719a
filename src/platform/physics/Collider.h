#pragma once
// The common part of every collider component: trigger flag, centre, material, layer (the
// object's) and the body it belongs to. A collider joins the nearest Rigidbody on its object or an
// ancestor (so colliders on a body's children form a compound with it); without one it is static.
// The shape is scaled with the object's lossy scale. Disabling the component or deactivating the
// object takes the collider out of the simulation; its pairs end in the next step.
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"

namespace rb {

class PhysicsSystem;
class Rigidbody;

/// Friction (combined by average, static while the surfaces stick) and bounciness (0..1).
struct ColliderMaterial {
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  float bounciness = 0.0f;

  static void Reflect(Fields<ColliderMaterial>& f) {
    f("staticFriction", &ColliderMaterial::staticFriction)("dynamicFriction", &ColliderMaterial::dynamicFriction)(
        "bounciness", &ColliderMaterial::bounciness);
  }
  friend bool operator==(const ColliderMaterial&, const ColliderMaterial&) = default;
};

class Collider : public Component {
 public:
  /// True: no contact response, trigger calls only.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space (scaled with the object).
  Vec3 center{0.0f};
  ColliderMaterial material;

  /// World-space bounding box as the simulation sees it (empty box at the origin before the
  /// collider takes part in a step).
  Aabb Bounds() const;
  /// The body this collider belongs to: the nearest enabled Rigidbody on its object or an
  /// ancestor; null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// The world's handle (unset while not in the simulation).
  ColliderId Id() const { return id_; }

  /// Fills the shape kind and its unscaled dimensions (and mesh data for meshes) into `def`;
  /// false with `error` when the shape cannot be made (a degenerate mesh).
  virtual bool FillShape(ColliderDef& def, std::string& error) const = 0;
  /// Bumped by shapes whose data changes other than through their plain fields (meshes).
  virtual uint64_t ShapeVersion() const { return 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Collider>& f) {
    f("isTrigger", &Collider::isTrigger)("center", &Collider::center).Bounds(-kMaxColliderSize, kMaxColliderSize)(
        "material", &Collider::material);
  }

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  ColliderId id_;
  /// What the world holds, to see what the game changed since.
  struct Shadow {
    Ref<Rigidbody> body;
    bool isTrigger = false;
    uint32_t layer = 0;
    ColliderMaterial material;
    ColliderDef shape;  // shape kind and dimensions only
    uint64_t shapeVersion = 0;
    Vec3 poseCenter{0.0f};
    Quat poseRotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
  } shadow_;
  bool reportedError_ = false;
};

}  // namespace rb
