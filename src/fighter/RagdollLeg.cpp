/*
 * On each physics step, turns the fighter's state and the leg controller's swing into the drive
 * and target rotation of this leg's joint. OnFirstFrame caches the joint and controller;
 * OnPhysicsStep feeds the speed into the swing, reads the controller's angle, lets StepLeg decide
 * and writes the outcome.
 */
#include "fighter/RagdollLeg.h"

#include "fighter/LegSwing.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"

namespace rb {

void RagdollLeg::OnFirstFrame() {
  cj = gameObject().GetComponent<ConfigurableJoint>();
  // Only the spring changes later; the damper and maximum force kept here are reused in each new
  // drive.
  if (cj) jj = cj->slerpDrive;
  rp = gameObject().Root().GetComponent<RagdollPlayer>();
  if (rp) legController = rp->legController;
  defSlerpDriveSpring = kLegSpringWalk;
}

float RagdollLeg::LegAnimatorValue() const {
  const GameObject* c = legController.Get();
  const LegSwing* swing = c ? c->GetComponent<LegSwing>() : nullptr;
  return swing ? swing->GetFloat("LegAnimator") : 0.0f;
}

void RagdollLeg::OnPhysicsStep() {
  const RagdollPlayer* p = rp.Get();
  if (!p) return;
  const float dt = engine().time().DeltaTime();
  GameObject* controller = legController.Get();
  LegSwing* swing = controller ? controller->GetComponent<LegSwing>() : nullptr;
  const bool disabled = p->isDead || p->isSleeping || p->isPicking || p->isFrozen;
  if (!disabled && swing) {
    // LegAnimator closes 10 × dt of its gap to the speed: at 0.02 s that is a fifth, so a value of
    // 0 heading for 1 goes to 0.2, then 0.36.
    const float current = swing->GetFloat("LegAnimator");
    (void)swing->SetFloat("LegAnimator", current + (p->velocity - current) * (10.0f * dt));
  }
  // An angle of 350 degrees reads as −10, which makes a walking z of size 10 / 20 × 0.85 = 0.425.
  if (!disabled && controller) forces = WrapAngle180(controller->transform().LocalEulerAngles().z);

  LegInput in;
  in.disabled = disabled;
  in.grounded = p->isGrounded;
  in.velocity = p->velocity;
  in.forces = forces;
  in.invert = invert;
  const LegOutput out = StepLeg(status, in, defSlerpDriveSpring);
  status = out.status;
  ConfigurableJoint* joint = cj.Get();
  if (!joint) return;
  if (out.statusChanged) joint->slerpDrive = JointDriveSpec{out.spring, jj.damper, jj.maximumForce};
  if (out.resetTarget) joint->targetRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
  // The swing is written into the quaternion's z component as it is, not converted from an angle.
  if (out.writeZ) joint->targetRotation.z = out.z;
}

void RagdollLeg::Reflect(Fields<RagdollLeg>& f) {
  using L = RagdollLeg;
  f("legController", &L::legController)("forces", &L::forces)("invert", &L::invert)("rp", &L::rp)(
      "defSlerpDriveSpring", &L::defSlerpDriveSpring)("cj", &L::cj)("jj", &L::jj);
}

}  // namespace rb
