#pragma once
// Locks its body to the connected body (or the world) in their relative pose when it is made, for
// grabs made at run time: AddComponent<FixedJoint>(), set connectedBody, and the joint forms at the
// next step. The two bodies keep colliding, so a hand goes on reporting contact with what it holds.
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
