/*
 * Puts the camera at its goal on the first frame, then eases it there late in each frame; without
 * a target it stays where it is.
 */
#include "platform/demo/DemoFollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rb {

void DemoFollowCamera::OnFirstFrame() { Place(1.0f); }

void DemoFollowCamera::OnLateFrame() {
  const float dt = engine().time().UnscaledDeltaTime();
  // The exponential keeps the easing independent of frame rate: at smoothing 5, 0.1 s closes about
  // 39% of the gap.
  Place(smoothing > 0.0f ? 1.0f - std::exp(-smoothing * dt) : 1.0f);
}

void DemoFollowCamera::Place(float blend) {
  const GameObject* t = target.Get();
  if (!t) return;
  const glm::vec3 goal = t->transform().Position() + offset;
  Transform& self = transform();
  const glm::vec3 at = glm::mix(self.Position(), goal, blend);
  self.SetPosition(at);
  const glm::vec3 look = t->transform().Position() + lookOffset - at;
  if (glm::length(look) > 1e-4f) self.SetRotation(LookRotation(look));
}

}  // namespace rb
