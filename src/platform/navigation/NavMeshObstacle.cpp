/*
 * Converts the component's local shape and its object's transform into a world-space obstacle, and
 * registers the component with the navigation system while it is enabled.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace rb {

NavObstacleDef NavMeshObstacle::Definition() const {
  NavObstacleDef d;
  const Transform& t = transform();
  const Vec3 scale = glm::abs(t.LossyScale());
  // The signed scale puts the centre on the mirrored side of a mirrored object; sizes use the
  // absolute scale.
  d.centre = t.Position() + t.Rotation() * (center * t.LossyScale());
  d.shape = shape == "Cylinder" ? NavObstacleShape::Cylinder : NavObstacleShape::Box;
  d.halfExtents = glm::max(0.5f * glm::abs(size) * scale, Vec3(0.01f));
  const Vec3 forward = t.Rotation() * Vec3(0, 0, 1);
  // A forward of (1, 0, 0) gives atan2(1, 0), so 90 degrees.
  d.yawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
  d.radius = std::max(0.01f, radius * std::max(scale.x, scale.z));
  d.height = std::max(0.01f, height * scale.y);
  d.enabled = carve;
  return d;
}

void NavMeshObstacle::OnEnable() {
  system_ = engine().Service<NavigationSystem>();
  if (system_) system_->Attach(*this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Detach(*this);
}

}  // namespace rb
