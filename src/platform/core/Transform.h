#pragma once
// The pose of a scene object: local position, rotation and scale relative to its parent.
#include "platform/core/MathTypes.h"

namespace rb {

class GameObject;

/// Part of every GameObject. World values are derived through the parent chain on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  // ---- Local pose (relative to the parent; world pose for a root) ----
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(const Vec3& s) { localScale_ = s; }
  /// Local Euler angles in degrees (see EulerToQuat / QuatToEuler).
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

  // ---- World pose ----
  Vec3 Position() const;
  Quat Rotation() const;
  /// The product of the scales down the chain (exact for unrotated or uniformly scaled chains).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  /// Local +z, +x, +y in world space.
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  /// Local-to-world matrix, and conversions of points and directions.
  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

  /// Moves by `delta` in world space.
  void Translate(const Vec3& delta) { SetPosition(Position() + delta); }
  /// Turns about a world-space axis by degrees.
  void RotateAround(const Vec3& axis, float degrees) { SetRotation(AngleAxis(degrees, axis) * Rotation()); }

  GameObject& Owner() const { return *owner_; }

 private:
  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace rb
