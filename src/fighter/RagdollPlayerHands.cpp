// The fighter's side of the hands: the pick-or-drop action and the bend that reaches the floor.
#include <glm/gtc/quaternion.hpp>

#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rb {

namespace {

/// How long the fighter stays bent down to pick something up (s).
constexpr float kPickSeconds = 0.5f;

void BendTrunk(GameObject* part, const Quat& target) {
  if (!part) return;
  if (ConfigurableJoint* joint = part->GetComponent<ConfigurableJoint>()) joint->targetRotation = target;
}

}  // namespace

void RagdollPlayer::PickDrop() {
  const RagdollHand* left = fistL.Get();
  const RagdollHand* right = fistR.Get();
  const bool handsEmpty = (!left || !left->pickedItem) && (!right || !right->pickedItem);
  if (!isSleeping && !isDead && isGrounded && handsEmpty) StartRoutine(StartPick());
  else isDropping = true;
}

Routine RagdollPlayer::StartPick() {
  isPicking = true;
  // The trunk folds forward; meanwhile the physics step lowers the hip and sweeps both hands
  // down and inward, where they grab whatever they touch.
  const Quat bent = glm::angleAxis(glm::radians(-90.0f), Vec3(1.0f, 0.0f, 0.0f));
  BendTrunk(upperBod.Get(), bent);
  BendTrunk(midBod.Get(), bent);
  co_await WaitSeconds{kPickSeconds};
  const Quat straight(1.0f, 0.0f, 0.0f, 0.0f);
  BendTrunk(upperBod.Get(), straight);
  BendTrunk(midBod.Get(), straight);
  isPicking = false;
}

}  // namespace rb
