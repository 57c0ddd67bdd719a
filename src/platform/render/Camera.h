#pragma once
// A perspective camera. It looks along its local +z with +x to the right of the picture and +y up.
// Viewport coordinates run from (0, 0) at the bottom-left of the view to (1, 1) at the top-right,
// with z the distance in metres in front of the camera (negative behind it). Screen coordinates
// are the same in pixels of the drawn picture, origin bottom-left.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderTypes.h"

namespace rb {

/// Camera pose and lens. A plain value: copy it, change it, hand it back to the world.
struct Camera {
  float fieldOfViewDegrees = 60.0f;  ///< Vertical field of view, in (0, 180).
  float nearClip = 0.3f;             ///< Metres; nothing nearer is drawn.
  float farClip = 1000.0f;           ///< Metres; nothing farther is drawn.
  glm::vec3 position{0.0f};          ///< World position.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< World rotation; identity looks along world +z.

  /// World to camera-local (x right, y up, z forward) transform.
  [[nodiscard]] glm::mat4 WorldToLocal() const;
  /// World to the rendering eye space (the camera-local frame with z mirrored so the camera looks
  /// down −z, as the projection expects).
  [[nodiscard]] glm::mat4 ViewMatrix() const;
  /// Projection for a picture of width / height `aspect`, to clip space with depth in [−1, 1].
  [[nodiscard]] glm::mat4 ProjectionMatrix(float aspect) const;

  /// Unit forward (+z), right (+x) and up (+y) directions in world space.
  [[nodiscard]] glm::vec3 Forward() const;
  [[nodiscard]] glm::vec3 Right() const;
  [[nodiscard]] glm::vec3 Up() const;

  /// A world point in viewport coordinates. Points behind the camera come out mirrored through
  /// the view's centre with a negative z; a point in the camera's own plane gives non-finite x, y.
  [[nodiscard]] glm::vec3 WorldToViewport(const glm::vec3& world, float aspect) const;
  /// The world point at viewport (x, y) and z metres in front of the camera.
  [[nodiscard]] glm::vec3 ViewportToWorld(const glm::vec3& viewport, float aspect) const;
  /// The ray from the near plane through viewport point (x, y).
  [[nodiscard]] Ray ViewportToRay(const glm::vec2& viewport, float aspect) const;

  /// Viewport coordinates to screen pixels for a screen of `screenSize` pixels (z kept).
  [[nodiscard]] static glm::vec3 ViewportToScreen(const glm::vec3& viewport, const glm::vec2& screenSize);
  /// Screen pixels to viewport coordinates (z kept); a zero-sized screen maps everything to 0.
  [[nodiscard]] static glm::vec3 ScreenToViewport(const glm::vec3& screen, const glm::vec2& screenSize);
  /// The ray through screen pixel `screen` of a screen of `screenSize` pixels.
  [[nodiscard]] Ray ScreenToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;
};

/// Empty when the camera can be used; otherwise what is wrong (a non-finite pose, a field of view
/// outside (0, 180), clip planes not 0 < near < far).
[[nodiscard]] std::string ValidateCamera(const Camera& camera);

}  // namespace rb
