/*
 * Derives world poses by walking up the parent chain on each call; just local values are stored,
 * so moving a parent needs no update of its children. The world setters convert into the parent's
 * space and store the result. Points are scaled, rotated, then translated at each level, and the
 * inverse undoes this from the root down.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rb {

namespace {
const Transform* ParentOf(const Transform& t) {
  const GameObject* p = t.Owner().Parent();
  return p ? &p->transform() : nullptr;
}
}  // namespace

Vec3 Transform::Position() const {
  const Transform* p = ParentOf(*this);
  if (!p) return localPosition_;
  return p->TransformPoint(localPosition_);
}

Quat Transform::Rotation() const {
  const Transform* p = ParentOf(*this);
  if (!p) return localRotation_;
  // Normalized at each level so rounding errors do not build up along a deep chain.
  return glm::normalize(p->Rotation() * localRotation_);
}

Vec3 Transform::LossyScale() const {
  const Transform* p = ParentOf(*this);
  if (!p) return localScale_;
  return p->LossyScale() * localScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = ParentOf(*this);
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = ParentOf(*this);
  // Chosen so that the parent's rotation times the stored one gives the requested world rotation.
  localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  const Transform* p = ParentOf(*this);
  return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  // With scale 2, no rotation and position x = 1, local x = 3 becomes 7; the inverse gives (7 - 1)
  // / 2 = 3.
  Vec3 v = localRotation_ * (localScale_ * local) + localPosition_;
  const Transform* p = ParentOf(*this);
  return p ? p->TransformPoint(v) : v;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* p = ParentOf(*this);
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to 0 has lost its coordinate, so it reads as 0 instead of dividing by zero.
  return Vec3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
              localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
              localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

}  // namespace rb
