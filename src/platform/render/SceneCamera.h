#pragma once
// A perspective camera on a scene object, registered in data as "Camera". It looks along its
// object's forward (+z) with the object's up. The world is drawn from the active camera: the most
// recently enabled Camera that is still enabled (so switching cameras is activating one object and
// deactivating the other).
//
// Viewport coordinates run from (0, 0) at the bottom-left of the picture to (1, 1) at the top-right,
// z being metres in front of the camera; screen coordinates are the same in pixels of the picture
// (the window's drawable size, 1920 × 1080 headless), origin bottom-left, like the input's pointer.
#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace rb {

class RenderSystem;

class SceneCamera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";

  float fieldOfView = 60;                  ///< Vertical, degrees in (0, 180).
  float nearClip = 0.3f;                   ///< Metres; 0 < nearClip < farClip.
  float farClip = 1000;                    ///< Metres.
  Color background{0.36f, 0.62f, 0.92f, 1};  ///< The backdrop (sRGB) of a scene without an Environment.

  /// True while this is the camera the world is drawn from.
  [[nodiscard]] bool IsActive() const;
  /// The active camera of the engine, or null.
  [[nodiscard]] static SceneCamera* Main(Engine& engine);

  /// The pose and lens as the renderer takes them (a lens outside its ranges falls back to the
  /// defaults above).
  [[nodiscard]] Camera View() const;
  /// Width over height of the picture.
  [[nodiscard]] float Aspect() const;
  /// Picture size in pixels.
  [[nodiscard]] glm::vec2 ScreenSize() const;

  /// A world point in viewport coordinates (behind the camera: mirrored, negative z).
  [[nodiscard]] glm::vec3 WorldToViewport(const glm::vec3& world) const;
  /// A world point in screen pixels (z in metres in front of the camera).
  [[nodiscard]] glm::vec3 WorldToScreen(const glm::vec3& world) const;
  /// Viewport coordinates to screen pixels, and back (z kept).
  [[nodiscard]] glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
  [[nodiscard]] glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
  /// The world point at viewport (x, y) and z metres in front of the camera.
  [[nodiscard]] glm::vec3 ViewportToWorld(const glm::vec3& viewport) const;
  /// The ray from the near plane through a screen pixel / a viewport point.
  [[nodiscard]] Ray ScreenToRay(const glm::vec2& screen) const;
  [[nodiscard]] Ray ViewportToRay(const glm::vec2& viewport) const;

  /// The world camera this component drives; empty while disabled or without a render service.
  [[nodiscard]] CameraId Id() const { return id_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Pushes the pose and lens to the world (the render service calls it each frame).
  void Sync();

  static void Reflect(Fields<SceneCamera>& f) {
    f("fieldOfView", &SceneCamera::fieldOfView)("nearClip", &SceneCamera::nearClip)("farClip", &SceneCamera::farClip)(
        "background", &SceneCamera::background);
  }

 private:
  void Release();

  RenderSystem* system_ = nullptr;
  CameraId id_{};
  mutable bool warnedLens_ = false;
};

}  // namespace rb
