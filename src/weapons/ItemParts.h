#pragma once
// What the item behaviours share: whether a hand holds the item, and letting go of an effect the
// item's template carries as an inactive child, so using an item makes nothing new.
#include "platform/core/GameObject.h"
#include "state/ItemStats.h"

namespace rb {

/// A hand holds the item whose root is `root` (holding gives it an owner; letting go clears it).
inline bool IsHeld(const GameObject& root) {
  const ItemStats* stats = root.GetComponent<ItemStats>();
  return stats && stats->ownedBy;
}

/// A trap's arming clock, run once a frame: held, it is disarmed and starts over; let go, it is
/// armed once `armDelay` seconds have passed. Returns whether it is armed.
inline bool ArmWhenLetGo(const GameObject& root, float dt, float armDelay, float& timer) {
  if (IsHeld(root)) {
    timer = 0.0f;
    return false;
  }
  timer += dt;
  return timer >= armDelay;
}

/// Moves `effect` out of its item into the scene, upright at `at`, and activates it.
inline void ReleaseEffect(GameObject& effect, const Vec3& at) {
  effect.SetParent(nullptr, true);
  effect.transform().SetPositionAndRotation(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  effect.SetActive(true);
}

}  // namespace rb
