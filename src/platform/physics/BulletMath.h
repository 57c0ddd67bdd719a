/*
 * Converts vectors, quaternions and transforms between glm and Bullet, and tests values of both
 * for NaN and infinity. The helpers are inline and stateless, and the conversions don't check
 * their input, so callers test it separately.
 */
#pragma once
// Platform-private: conversions between the engine's glm types and Bullet's.
#include <LinearMath/btTransform.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rb::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// glm's constructor takes w first while Bullet's takes it last; passing them in the same order
// would yield a different rotation without a compile error.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
// The rotation must not be zero, since Bullet divides by its squared length.
inline btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool IsFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
// Bullet stores rotation as a matrix, so its three rows are tested along with the origin.
inline bool IsFinite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return IsFinite(t.getOrigin()) && IsFinite(b.getRow(0)) && IsFinite(b.getRow(1)) &&
         IsFinite(b.getRow(2));
}

}  // namespace rb::physics_detail
