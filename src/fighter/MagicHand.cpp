/*
 * Once a frame, turns the grip of the RagdollHand on the same object into physics and glow: the
 * joint in fj drives the damping and the arm's mass, while pickedItem or the fighter's punching
 * drives the glow. The references are gathered on the first frame, and without a RagdollPlayer on
 * the root nothing happens.
 */
#include "fighter/MagicHand.h"

#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rb {

void MagicHand::OnFirstFrame() {
  GameObject& self = gameObject();
  rb = self.GetComponent<Rigidbody>();
  rp = self.Root().GetComponent<RagdollPlayer>();
  rh = self.GetComponent<RagdollHand>();
  const std::vector<GameObject*>& children = self.Children();
  effect = children.empty() ? nullptr : children.front();
  if (const ConfigurableJoint* joint = self.GetComponent<ConfigurableJoint>()) connectedBody = joint->connectedBody;
  if (const Rigidbody* arm = connectedBody.Get()) defMass = arm->mass;
}

void MagicHand::OnFrame() {
  const RagdollPlayer* p = rp.Get();
  if (!p) return;
  const RagdollHand* hand = rh.Get();
  const bool gripping = hand && hand->fj;
  if (Rigidbody* body = rb.Get()) {
    Rigidbody* arm = connectedBody.Get();
    // The drag doubles as the memory of the last state, so masses are written only on a change: 0
    // to 10 on gripping, back to 0 on release.
    if (gripping && body->drag != kHoldingDrag) {
      if (arm) (void)arm->SetMass(kHoldingArmMass);
      body->drag = kHoldingDrag;
    } else if (!gripping && body->drag != 0.0f) {
      if (arm && defMass > 0.0f) (void)arm->SetMass(defMass);
      body->drag = 0.0f;
    }
  }
  if (GameObject* glow = effect.Get()) {
    const bool holds = hand && hand->pickedItem;
    if ((p->isPunching || holds) && !glow->ActiveSelf()) glow->SetActive(true);
    else if (!p->isPunching && !holds && glow->ActiveSelf()) glow->SetActive(false);
  }
}

void MagicHand::Reflect(Fields<MagicHand>& f) {
  using M = MagicHand;
  f("rp", &M::rp)("rh", &M::rh)("rb", &M::rb)("effect", &M::effect)("connectedBody", &M::connectedBody)(
      "defMass", &M::defMass);
}

}  // namespace rb
