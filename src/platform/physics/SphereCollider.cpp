/*
 * Fills a sphere definition for any radius: absolute, at least 1e-4, or 0.5 when non-finite.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace rb {

bool SphereCollider::FillShape(ColliderDef& def, std::string& /*error*/) const {
  def.shape = ColliderShape::Sphere;
  def.radius = std::isfinite(radius) ? std::max(std::abs(radius), 1e-4f) : 0.5f;
  return true;
}

}  // namespace rb
