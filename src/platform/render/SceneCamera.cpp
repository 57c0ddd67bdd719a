/*
 * Keeps one camera in the render world while the component is enabled. Enabling creates and
 * attaches it, Sync refreshes its pose and lens, and disabling or destroying releases it.
 * Conversions that need a pose ignore that stored copy and build a fresh View from the transform,
 * so they already reflect a move made since the last Sync. Without a render service they still
 * work, against the default screen.
 */
#include "platform/render/SceneCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {
// Headless runs have a virtual screen of this size; a camera with no render service uses it too.
constexpr glm::vec2 kDefaultScreen{1920.0f, 1080.0f};
}  // namespace

void SceneCamera::OnCreate() { system_ = RenderSystem::Of(engine()); }

void SceneCamera::OnEnable() {
  if (!system_) return;
  id_ = system_->World().CreateCamera(View());
  // Attaches only with a set id, because Release skips Detach when the id is empty.
  if (id_.IsSet()) system_->Attach(*this);
}

void SceneCamera::OnDisable() { Release(); }

void SceneCamera::OnDestroy() { Release(); }

// Reached from both OnDisable and OnDestroy; clearing the id at the end makes a second call do
// nothing.
void SceneCamera::Release() {
  if (!system_ || !id_.IsSet()) return;
  system_->Detach(*this);
  (void)system_->World().Destroy(id_);
  id_ = {};
}

void SceneCamera::Sync() {
  if (system_ && id_.IsSet()) (void)system_->World().SetCamera(id_, View());
}

bool SceneCamera::IsActive() const { return system_ && id_.IsSet() && system_->ActiveCamera() == this; }

SceneCamera* SceneCamera::Main(Engine& engine) {
  const RenderSystem* system = RenderSystem::Of(engine);
  return system ? system->ActiveCamera() : nullptr;
}

Camera SceneCamera::View() const {
  Camera c;
  c.fieldOfViewDegrees = fieldOfView;
  c.nearClip = nearClip;
  c.farClip = farClip;
  c.position = transform().Position();
  c.rotation = transform().Rotation();
  // Any fault resets all three lens values together: near 5 with far 2 also loses a valid field of
  // view. Position and rotation are replaced only when not finite.
  if (const std::string fault = ValidateCamera(c); !fault.empty()) {
    // View runs on every Sync and many conversions, so this flag limits the log to one warning per
    // component.
    if (!warnedLens_) {
      warnedLens_ = true;
      LogWarning("render", "Camera on \"" + gameObject().Name() + "\": " + fault + "; using the default lens");
    }
    const Camera defaults;
    c.fieldOfViewDegrees = defaults.fieldOfViewDegrees;
    c.nearClip = defaults.nearClip;
    c.farClip = defaults.farClip;
    if (!IsFinite(c.position)) c.position = glm::vec3(0.0f);
    if (!IsFinite(c.rotation)) c.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  return c;
}

glm::vec2 SceneCamera::ScreenSize() const { return system_ ? glm::vec2(system_->ScreenSize()) : kDefaultScreen; }

float SceneCamera::Aspect() const {
  const glm::vec2 s = ScreenSize();
  return s.x / s.y;
}

glm::vec3 SceneCamera::WorldToViewport(const glm::vec3& world) const { return View().WorldToViewport(world, Aspect()); }

glm::vec3 SceneCamera::WorldToScreen(const glm::vec3& world) const { return ViewportToScreen(WorldToViewport(world)); }

glm::vec3 SceneCamera::ViewportToScreen(const glm::vec3& viewport) const {
  return Camera::ViewportToScreen(viewport, ScreenSize());
}

glm::vec3 SceneCamera::ScreenToViewport(const glm::vec3& screen) const {
  return Camera::ScreenToViewport(screen, ScreenSize());
}

glm::vec3 SceneCamera::ViewportToWorld(const glm::vec3& viewport) const { return View().ViewportToWorld(viewport, Aspect()); }

Ray SceneCamera::ScreenToRay(const glm::vec2& screen) const { return View().ScreenToRay(screen, ScreenSize()); }

Ray SceneCamera::ViewportToRay(const glm::vec2& viewport) const { return View().ViewportToRay(viewport, Aspect()); }

}  // namespace rb
