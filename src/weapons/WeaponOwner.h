#pragma once
// The fighter a weapon copy belongs to (its stats record's `ownedBy`), or null.
#include "fighter/RagdollPlayer.h"
#include "state/WeaponMainInfo.h"

namespace rb {

inline RagdollPlayer* OwnerOf(const WeaponMainInfo* info) {
  const GameObject* owner = info ? info->ownedBy.Get() : nullptr;
  return owner ? owner->GetComponent<RagdollPlayer>() : nullptr;
}

}  // namespace rb
