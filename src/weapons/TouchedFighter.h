#pragma once
// Who a trigger volume of a weapon or an effect has touched: a collider whose own object is tagged
// "Player" (a fighter's root or body part) belongs to the fighter at its root.
#include "fighter/RagdollPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rb {

/// The fighter whose "Player"-tagged collider this is; null for anything else.
inline RagdollPlayer* TouchedFighter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag(RagdollPlayer::kTag)) return nullptr;
  return o.Root().GetComponent<RagdollPlayer>();
}

}  // namespace rb
