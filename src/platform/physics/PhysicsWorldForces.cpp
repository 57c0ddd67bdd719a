// Forces: what the next step adds to a body's motion.
#include <limits>

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

// --- Forces --------------------------------------------------------------------------------------

PhysicsStatus PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
  constexpr const char* call = "AddForce";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "force", force); !s.IsOk()) return s;
  // A kinematic body ignores forces but reports success. The test follows the checks, so a bad
  // handle or value is still reported.
  if (b->kinematic) return PhysicsStatus::Ok();
  // Each mode adds to a sum of its own, so repeated calls before a step pile up and nothing
  // reaches Bullet here.
  switch (mode) {
    case ForceMode::Force: b->force += force; break;
    case ForceMode::Impulse: b->impulse += force; break;
    case ForceMode::Acceleration: b->acceleration += force; break;
    case ForceMode::VelocityChange: b->velocityChange += force; break;
  }
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  constexpr const char* call = "AddTorque";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "torque", torque); !s.IsOk()) return s;
  // Same rule as in AddForce: valid input on a kinematic body is accepted and dropped.
  if (b->kinematic) return PhysicsStatus::Ok();
  switch (mode) {
    case ForceMode::Force: b->torque += torque; break;
    case ForceMode::Impulse: b->angularImpulse += torque; break;
    case ForceMode::Acceleration: b->angularAcceleration += torque; break;
    case ForceMode::VelocityChange: b->angularVelocityChange += torque; break;
  }
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 point,
                                               ForceMode mode) {
  constexpr const char* call = "AddForceAtPosition";
  const BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "force", force); !s.IsOk()) return s;
  // Both vectors are checked before AddForce, so a bad position cannot leave the force applied
  // without its torque.
  if (auto s = CheckFinite(call, "position", point); !s.IsOk()) return s;
  // The lever arm starts at the centre of mass, not the body's origin. An arm of (1, 0, 0) with
  // force (0, 10, 0) gives torque (0, 0, 10).
  const glm::vec3 arm = point - ToGlm(b->rigid->getCenterOfMassPosition());
  if (auto s = AddForce(id, force, mode); !s.IsOk()) return s;
  return AddTorque(id, glm::cross(arm, force), mode);
}

PhysicsStatus PhysicsWorld::AddExplosionForce(BodyId id, float strength, glm::vec3 center,
                                              float radius, ForceMode mode) {
  constexpr const char* call = "AddExplosionForce";
  const BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "strength", strength); !s.IsOk()) return s;
  if (auto s = CheckFinite(call, "centre", center); !s.IsOk()) return s;
  if (auto s = CheckNonNegative(call, "radius", radius); !s.IsOk()) return s;

  const glm::vec3 com = ToGlm(b->rigid->getCenterOfMassPosition());
  // Starts at infinity so that the first collider's distance replaces it; the nearest solid
  // collider wins.
  float distance = std::numeric_limits<float>::infinity();
  for (uint32_t c : b->shapeColliders) {
    const ColliderRecord& rec = impl_->colliders.At(c);
    const btTransform pose = impl_->ColliderWorld(rec);
    // The distance is measured in the collider's own frame, where the primitive is centred and
    // unrotated.
    const glm::vec3 local = ToGlm(pose.invXform(ToBt(center)));
    const ScaledDimensions d =
        ScaledDimensionsOf(rec.shape, rec.size, rec.radius, rec.height, rec.axis, rec.scale);
    float to = DistanceToPrimitive(rec.shape, d, local);
    if (to < 0) {  // a mesh: its bounds stand in for it
      btVector3 lo(0, 0, 0), hi(0, 0, 0);
      rec.btShape->getAabb(pose, lo, hi);
      // Clamping finds the nearest point of the box, so a centre inside the bounds gives 0.
      to = glm::length(center - glm::clamp(center, ToGlm(lo), ToGlm(hi)));
    }
    distance = std::min(distance, to);
  }
  // Without solid colliders there is no surface to measure to, so the centre of mass is used.
  if (b->shapeColliders.empty()) distance = glm::length(com - center);
  if (radius > 0 && distance > radius) return PhysicsStatus::Ok();

  // Falls off linearly with the distance to the surface: strength 100, radius 10 and distance 4
  // give 60. Radius 0 means no range limit and no falloff.
  const float magnitude = radius > 0 ? strength * (1.0f - distance / radius) : strength;
  const glm::vec3 away = com - center;
  const float length = glm::length(away);
  // A centre on the centre of mass gives no direction, and dividing would yield NaN, so the push
  // goes straight up.
  const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  return AddForce(id, direction * magnitude, mode);
}

}  // namespace rb
