/*
 * Checks arguments for physics calls and turns a bad one into a PhysicsStatus whose text names the
 * call, the argument and its value. The Check functions test with IsFinite first, format the value
 * through Describe and build the refusal through Refuse; good input yields Ok. They hold no state,
 * so callers can return a failed status before changing anything.
 */
#pragma once
// Platform-private: the refusals every physics call shares, with messages that name the call
// and the value.
#include <cstdio>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsStatus.h"

namespace rb::physics_detail {

// %g keeps six significant digits, so the text is for messages, not for restoring the value. Its
// longest float output fits easily in 32 characters.
inline std::string Describe(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
inline std::string Describe(const glm::vec3& v) {
  return "(" + Describe(v.x) + ", " + Describe(v.y) + ", " + Describe(v.z) + ")";
}
// Printed with w first, so the identity rotation reads (1, 0, 0, 0).
inline std::string Describe(const glm::quat& q) {
  return "(" + Describe(q.w) + ", " + Describe(q.x) + ", " + Describe(q.y) + ", " +
         Describe(q.z) + ")";
}

inline PhysicsStatus Refuse(PhysicsError error, const char* call, const std::string& what) {
  return PhysicsStatus(error, std::string(call) + ": " + what);
}
inline PhysicsStatus InvalidHandle(const char* call) {
  return Refuse(PhysicsError::InvalidHandle, call, "the handle is unset or was removed");
}

// T needs overloads of both IsFinite and Describe.
template <class T>
PhysicsStatus CheckFinite(const char* call, const char* what, const T& value) {
  if (IsFinite(value)) return PhysicsStatus::Ok();
  return Refuse(PhysicsError::NonFinite, call, std::string(what) + " is not finite " +
                                                   Describe(value));
}

/// A finite number that is zero or more.
inline PhysicsStatus CheckNonNegative(const char* call, const char* what, float value) {
  // Must come before the sign test: positive infinity would pass `>= 0`, and NaN would be reported
  // as negative.
  if (!IsFinite(value)) return CheckFinite(call, what, value);
  if (value >= 0) return PhysicsStatus::Ok();
  return Refuse(PhysicsError::InvalidValue, call, std::string(what) + " is negative (" +
                                                      Describe(value) + ")");
}

/// A rotation that can be normalised; `out` receives the unit quaternion.
inline PhysicsStatus CheckRotation(const char* call, const char* what, const glm::quat& q,
                                   glm::quat& out) {
  if (!IsFinite(q)) return CheckFinite(call, what, q);
  const float length = glm::length(q);
  // Dividing by a length near zero would give a meaningless rotation. `out` is written only on
  // success: (2, 0, 0, 0) has length 2 and becomes (1, 0, 0, 0).
  if (!(length > 1e-6f)) {
    return Refuse(PhysicsError::InvalidValue, call,
                  std::string(what) + " has no direction (zero quaternion)");
  }
  out = q / length;
  return PhysicsStatus::Ok();
}

}  // namespace rb::physics_detail
