/*
 * Turns trigger callbacks from objects with the fighter tag into one occupied flag.
 */
#include "match/Spawner.h"

#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace rb {

void Spawner::OnCreate() {
  if (auto* marker = gameObject().GetComponent<MeshRenderer>()) marker->SetEnabled(false);
}

void Spawner::OnTriggerStay(Collider& other) {
  if (!unavailable && other.gameObject().CompareTag(RagdollPlayer::kTag)) unavailable = true;
}

// A flag, not a count: if one of two fighters leaves, the other's next stay callback sets it
// again.
void Spawner::OnTriggerLeave(Collider& other) {
  if (unavailable && other.gameObject().CompareTag(RagdollPlayer::kTag)) unavailable = false;
}

}  // namespace rb
