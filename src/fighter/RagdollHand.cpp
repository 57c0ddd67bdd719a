#include "fighter/RagdollHand.h"

#include "fighter/RagdollPlayer.h"

namespace rb {

void RagdollHand::OnCreate() {
  rb = gameObject().GetComponent<Rigidbody>();
  if (const Rigidbody* body = rb.Get()) defMass = body->mass;
}

void RagdollHand::OnFirstFrame() { rp = gameObject().Root().GetComponent<RagdollPlayer>(); }

void RagdollHand::Reflect(Fields<RagdollHand>& f) {
  using H = RagdollHand;
  f("rp", &H::rp)("rb", &H::rb)("defMass", &H::defMass)("fj", &H::fj)("pickedItem", &H::pickedItem)(
      "pickedWeapon", &H::pickedWeapon)("pickedRP", &H::pickedRP)("holdedPart", &H::holdedPart)(
      "enableGrab", &H::enableGrab)("holding", &H::holding)("isCheckingHolding", &H::isCheckingHolding)(
      "weaponMainInfo", &H::weaponMainInfo)("itemStats", &H::itemStats)("draggingForce", &H::draggingForce)(
      "isHoldingPlayer", &H::isHoldingPlayer);
}

}  // namespace rb
