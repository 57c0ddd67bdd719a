#pragma once
// A prop that turns at a fixed rate about its own axes: a fixed angle each physics step without a
// rigid body, four times `m_EulerAngleVelocity` degrees a second through kinematic moves with one.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Rigidbody;

class Spinner : public Component {
 public:
  static constexpr const char* kTypeName = "Spinner";

  Ref<Rigidbody> m_Rigidbody;
  Vec3 m_EulerAngleVelocity{0.0f};

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<Spinner>& f) {
    f("m_Rigidbody", &Spinner::m_Rigidbody)("m_EulerAngleVelocity", &Spinner::m_EulerAngleVelocity);
  }
};

}  // namespace rb
