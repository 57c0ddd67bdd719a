#pragma once
// Locks its body to the connected body (or the world) in their relative pose when it is made, for
// grabs made at run time: AddComponent<FixedJoint>(), set connectedBody, and the joint forms at the
// next step. The two bodies' contacts are still reported, so a hand goes on touching what it holds,
// but never solved: an overlap at the moment of the grab does not strain the joint.
#include "platform/physics/Joint.h"

namespace rb {

class FixedJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "FixedJoint";

  static void Reflect(Fields<FixedJoint>& f) { f.Inherit<Joint>(); }

 protected:
  PhysicsResult<JointId> Create(PhysicsWorld& world, BodyId body, BodyId connected) override;
};

}  // namespace rb
