#pragma once
// A spinning bolt of lightning: every fighter that touches it is knocked out and thrown sideways,
// away from the bolt's axis, harder the farther out the touch. It spares nobody, its caller's
// team included.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Lightning : public Component {
 public:
  static constexpr const char* kTypeName = "Lightning";
  /// The turn about the world's up axis each physics step, degrees (not scaled by time).
  static constexpr float kDegreesPerStep = 50.0f;

  /// Impulse per metre of horizontal distance from the bolt to the fighter.
  float explodeForce = 0.0f;

  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<Lightning>& f) { f("explodeForce", &Lightning::explodeForce); }
};

}  // namespace rb
