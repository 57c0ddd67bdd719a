/*
 * Looks up its own rigid body once, then each physics step turns that body or, without one, the
 * bare transform.
 */
#include "arena/Spinner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

void Spinner::OnFirstFrame() { m_Rigidbody = gameObject().GetComponent<Rigidbody>(); }

void Spinner::OnPhysicsStep() {
  Transform& t = transform();
  if (Rigidbody* body = m_Rigidbody.Get()) {
    // At 90 and a 0.02 s step this is 90 * 0.08 = 7.2 degrees.
    const Vec3 turn = m_EulerAngleVelocity * (engine().time().FixedDeltaTime() * 4.0f);
    body->MoveRotation(body->Rotation() * EulerToQuat(turn));
    return;
  }
  t.SetLocalRotation(t.LocalRotation() * EulerToQuat(m_EulerAngleVelocity));
}

}  // namespace rb
