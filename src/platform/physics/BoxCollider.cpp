#include "platform/physics/BoxCollider.h"

namespace rb {

bool BoxCollider::FillShape(ColliderDef& def, std::string& /*error*/) const {
  def.shape = ColliderShape::Box;
  // A negative or zero extent would make Bullet's box inside out; the thinnest box still collides.
  def.size = glm::max(glm::abs(size), Vec3(1e-4f));
  return true;
}

}  // namespace rb
