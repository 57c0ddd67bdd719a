#include "platform/core/MathTypes.h"

#include <cmath>

namespace rb {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat EulerToQuat(const Vec3& d) {
  const Quat qx = glm::angleAxis(d.x * kDeg, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * kDeg, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * kDeg, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[c][r]. With R = Ry·Rx·Rz, R(1,2) = −sin x, R(0,2) = cos x sin y,
  // R(2,2) = cos x cos y, R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  const float r12 = glm::clamp(m[2][1], -1.0f, 1.0f);
  const float x = std::asin(-r12);
  float y = 0;
  float z = 0;
  if (std::abs(r12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn about the vertical into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg));
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f)) return Quat(1, 0, 0, 0);
  const Vec3 f = direction / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: pick any right vector perpendicular to it.
    r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (!(len > 1e-8f)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg, axis / len);
}

float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) / kDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle <= 1e-5f) return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace rb
