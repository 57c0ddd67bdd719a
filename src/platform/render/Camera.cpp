/*
 * Derives the rendering matrices from a camera's pose and lens, and converts points and rays
 * between world, viewport and screen. The conversions share one rule: at depth z the picture's
 * half-height is z times the tangent of half the field of view, and its half-width is that times
 * the aspect. Screen rays go through the viewport conversion first. Rotation is normalised
 * wherever it is used, so it need not be stored at unit length.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rb {
namespace {

float TanHalfFov(const Camera& c) { return std::tan(glm::radians(c.fieldOfViewDegrees) * 0.5f); }

}  // namespace

glm::mat4 Camera::WorldToLocal() const {
  // The matrix on the right applies first: a local point is rotated about the camera, then moved
  // to its position. The other order would swing the position around the world origin.
  const glm::mat4 localToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(localToWorld);
}

glm::mat4 Camera::ViewMatrix() const {
  // The mirror stands on the left so that it acts after the move to local space: a point 5 m ahead
  // has local z 5 and eye z -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * WorldToLocal();
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
}

glm::vec3 Camera::Forward() const { return glm::normalize(rotation) * glm::vec3(0, 0, 1); }
glm::vec3 Camera::Right() const { return glm::normalize(rotation) * glm::vec3(1, 0, 0); }
glm::vec3 Camera::Up() const { return glm::normalize(rotation) * glm::vec3(0, 1, 0); }

glm::vec3 Camera::WorldToViewport(const glm::vec3& world, float aspect) const {
  const glm::vec3 local = glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
  // The perspective divide is by the depth itself, so points behind flip through the centre.
  const float t = TanHalfFov(*this);
  // With a 90 degree field of view t is 1, so at aspect 2 the local point (2, 1, 2) gives ndc
  // (0.5, 0.5) and viewport (0.75, 0.75, 2).
  const glm::vec2 ndc(local.x / (local.z * t * aspect), local.y / (local.z * t));
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorld(const glm::vec3& viewport, float aspect) const {
  const float t = TanHalfFov(*this);
  // Undoes WorldToViewport: with the same lens, viewport (0.75, 0.75, 2) returns to local (2, 1,
  // 2). The z is depth along the forward axis, not distance from the camera, so points of equal z
  // lie on a plane.
  const glm::vec3 local((viewport.x * 2.0f - 1.0f) * t * aspect * viewport.z, (viewport.y * 2.0f - 1.0f) * t * viewport.z,
                        viewport.z);
  return position + glm::normalize(rotation) * local;
}

Ray Camera::ViewportToRay(const glm::vec2& viewport, float aspect) const {
  const float t = TanHalfFov(*this);
  const glm::vec3 local((viewport.x * 2.0f - 1.0f) * t * aspect, (viewport.y * 2.0f - 1.0f) * t, 1.0f);
  const glm::quat r = glm::normalize(rotation);
  // The local vector has depth 1, so scaling it by nearClip puts the origin exactly on the near
  // plane, 0.3 m deep by default. The direction is normalised separately, because the vector is
  // longer than 1 away from the centre.
  return {position + r * (local * nearClip), glm::normalize(r * local)};
}

glm::vec3 Camera::ViewportToScreen(const glm::vec3& viewport, const glm::vec2& screenSize) {
  return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

glm::vec3 Camera::ScreenToViewport(const glm::vec3& screen, const glm::vec2& screenSize) {
  return {screenSize.x > 0.0f ? screen.x / screenSize.x : 0.0f, screenSize.y > 0.0f ? screen.y / screenSize.y : 0.0f,
          screen.z};
}

Ray Camera::ScreenToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
  const glm::vec3 v = ScreenToViewport(glm::vec3(screen, 0.0f), screenSize);
  // A screen without height has no ratio, so 1 stands in and avoids a division by zero.
  const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  return ViewportToRay(glm::vec2(v), aspect);
}

std::string ValidateCamera(const Camera& c) {
  const bool finite = std::isfinite(c.position.x) && std::isfinite(c.position.y) && std::isfinite(c.position.z) &&
                      std::isfinite(c.rotation.x) && std::isfinite(c.rotation.y) && std::isfinite(c.rotation.z) &&
                      std::isfinite(c.rotation.w);
  if (!finite) return "camera pose is not finite";
  // Only a length near zero is refused, because it holds no direction to normalise; other non-unit
  // rotations pass.
  if (glm::length(c.rotation) < 1e-6f) return "camera rotation is a zero quaternion";
  // Stating the valid range and negating it also rejects NaN, since every comparison with NaN is
  // false. The clip plane test below works the same way.
  if (!(c.fieldOfViewDegrees > 0.0f && c.fieldOfViewDegrees < 180.0f)) {
    return "field of view " + std::to_string(c.fieldOfViewDegrees) + " is outside (0, 180) degrees";
  }
  if (!(c.nearClip > 0.0f && c.farClip > c.nearClip && std::isfinite(c.farClip))) {
    return "clip planes must satisfy 0 < near < far (near " + std::to_string(c.nearClip) + ", far " +
           std::to_string(c.farClip) + ")";
  }
  return {};
}

}  // namespace rb
