/*
 * Takes the spring out of a body part's joint when its fighter sleeps or dies, and gives back the
 * spring saved on the first frame once the fighter is up again.
 */
#include "fighter/RagdollPart.h"

#include "fighter/RagdollPlayer.h"

namespace rb {

void RagdollPart::OnFirstFrame() {
  rp = gameObject().Root().GetComponent<RagdollPlayer>();
  cj = gameObject().GetComponent<ConfigurableJoint>();
  if (cj) jj = cj->slerpDrive;
  defSlerpDriveSpring = jj.spring;
}

void RagdollPart::OnFrame() {
  const RagdollPlayer* p = rp.Get();
  if (!p) return;
  ConfigurableJoint* joint = cj.Get();
  // The flag is true from the zeroing of the spring until its return, so the drive is written only
  // on a change. Picking delays the return but does not itself make the part limp.
  if (isEnabled) {
    if (!p->isPicking && !p->isSleeping && !p->isDead) {
      if (joint) joint->slerpDrive = JointDriveSpec{defSlerpDriveSpring, jj.damper, jj.maximumForce};
      isEnabled = false;
    }
  } else if (p->isSleeping || p->isDead) {
    if (joint) joint->slerpDrive = JointDriveSpec{0.0f, jj.damper, jj.maximumForce};
    isEnabled = true;
  }
}

void RagdollPart::Reflect(Fields<RagdollPart>& f) {
  f("rp", &RagdollPart::rp)("cj", &RagdollPart::cj)("jj", &RagdollPart::jj)(
      "defSlerpDriveSpring", &RagdollPart::defSlerpDriveSpring)("isEnabled", &RagdollPart::isEnabled);
}

}  // namespace rb
