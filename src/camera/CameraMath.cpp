#include "camera/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace rb {

Vec3 SlerpPosition(const Vec3& a, const Vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  constexpr float kTiny = 1e-6f;
  if (la < kTiny || lb < kTiny) return a + (b - a) * t;
  const Vec3 da = a / la;
  const Vec3 db = b / lb;
  const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
  const float length = la + (lb - la) * t;
  const float angle = std::acos(cosAngle);
  if (angle < 1e-4f) {
    // Nearly the same direction: the turn is too small for the sine form to stay accurate.
    return glm::normalize(da + (db - da) * t) * length;
  }
  Vec3 axisPart;  // the unit vector perpendicular to da in the plane of the turn
  if (cosAngle < -0.99999f) {
    // Opposite directions span no plane; turn through any perpendicular one.
    const Vec3 helper = std::abs(da.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    axisPart = glm::normalize(glm::cross(da, helper));
  } else {
    axisPart = glm::normalize(db - da * cosAngle);
  }
  const float turned = angle * t;
  return (da * std::cos(turned) + axisPart * std::sin(turned)) * length;
}

Vec3 OrbitPosition(const Vec3& focus, float yawDegrees, float pitchDegrees, float distance) {
  const float yaw = glm::radians(yawDegrees);
  const float pitch = glm::radians(pitchDegrees);
  return focus + Vec3(-distance * std::cos(pitch) * std::sin(yaw), distance * std::sin(pitch),
                      -distance * std::cos(pitch) * std::cos(yaw));
}

}  // namespace rb
