/*
 * Puts the bubble effect on a fighter inside the volume and hands that fighter to a new Bubble as
 * its target.
 */
#include "weapons/BubbleBomb.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "weapons/Bubble.h"

namespace rb {

void BubbleBomb::OnTriggerStay(Collider& other) {
  GameObject& struck = other.gameObject();
  if (!struck.CompareTag(RagdollPlayer::kTag)) return;
  RagdollPlayer* fighter = struck.GetComponent<RagdollPlayer>();
  // Stay events repeat while the fighter remains inside, so this test keeps one already bubbled
  // from getting another bubble.
  if (!fighter || fighter->isBubbled) return;
  fighter->ForceEffect("bubble");
  if (const GameObject* prototype = bubble.Get()) {
    GameObject& made = world().Copy(*prototype, struck.transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Bubble* b = made.GetComponent<Bubble>()) b->target = fighter;
  }
}

}  // namespace rb
