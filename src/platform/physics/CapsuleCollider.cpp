/*
 * Fills a capsule definition from the component's fields, rejecting a bad axis before `def` is
 * touched and repairing bad sizes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

namespace rb {

bool CapsuleCollider::FillShape(ColliderDef& def, std::string& error) const {
  if (direction < 0 || direction > 2) {
    error = "direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z)";
    return false;
  }
  def.shape = ColliderShape::Capsule;
  def.radius = std::isfinite(radius) ? std::max(std::abs(radius), 1e-4f) : 0.5f;
  // With radius 0.5, a height of 0.6 becomes 1.0, a sphere.
  def.height = std::isfinite(height) ? std::max(std::abs(height), 2.0f * def.radius) : 2.0f * def.radius;
  def.axis = static_cast<Axis>(direction);
  return true;
}

}  // namespace rb
