#pragma once
// A rocket that keeps accelerating along its own up axis. The first fighter to touch it is
// fastened to it and carried off; every fighter that touches it is knocked out. Carrying a
// fighter, it burns out where it strikes a wall or the floor.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class FixedJoint;
class Rigidbody;

class RocketTrap : public Component {
 public:
  static constexpr const char* kTypeName = "RocketTrap";
  static constexpr float kThrust = 100.0f;
  /// A body part this light is fastened by the fighter's main body instead.
  static constexpr float kLightPart = 0.25f;

  Ref<FixedJoint> fj;
  Ref<Rigidbody> rb;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionContinue(const Collision& c) override;

  static void Reflect(Fields<RocketTrap>& f) { f("fj", &RocketTrap::fj)("rb", &RocketTrap::rb); }

 private:
  bool fastened_ = false;
};

}  // namespace rb
