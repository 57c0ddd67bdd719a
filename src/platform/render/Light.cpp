/*
 * Turns a Light's fields into the sun and keeps it attached to the render system while enabled.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace rb {

SunLight Light::Sun() const {
  SunLight sun;
  const glm::vec3 forward = transform().Forward();
  // A forward without length or with non-finite parts gives no direction, so the default stays.
  if (IsFinite(forward) && glm::length(forward) > 1e-6f) sun.direction = forward;
  const bool finite = std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(intensity);
  if (finite) {
    // Taken together: one bad channel drops the intensity too.
    sun.color = color;
    sun.intensity = intensity < 0 ? 0.0f : intensity;
  }
  return sun;
}

void Light::OnCreate() { system_ = RenderSystem::Of(engine()); }

void Light::OnEnable() {
  if (system_) system_->Attach(*this);
}

void Light::OnDisable() {
  if (system_) system_->Detach(*this);
}

void Light::OnDestroy() {
  if (system_) system_->Detach(*this);
}

}  // namespace rb
