#pragma once
// Handles to the physics world's bodies, colliders and joints: a slot index plus the generation
// the slot had when the handle was made, so a handle reads as invalid once its target is removed
// (PhysicsWorld::IsValid) instead of reaching whatever later reuses the slot.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rb {

/// A typed (index, generation) handle; the default value is unset and never valid.
template <class Tag>
struct PhysicsId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 only for the unset handle

  /// True when the handle was set (it may still name something since removed).
  constexpr bool IsSet() const { return generation != 0; }
  /// Index and generation in one number, for keys and logs.
  constexpr uint64_t Packed() const { return (uint64_t{generation} << 32) | index; }
  friend constexpr bool operator==(PhysicsId, PhysicsId) = default;
  friend constexpr bool operator<(PhysicsId a, PhysicsId b) { return a.Packed() < b.Packed(); }
};

using BodyId = PhysicsId<struct BodyTag>;
using ColliderId = PhysicsId<struct ColliderTag>;
using JointId = PhysicsId<struct JointTag>;

}  // namespace rb

template <class Tag>
struct std::hash<rb::PhysicsId<Tag>> {
  size_t operator()(rb::PhysicsId<Tag> id) const noexcept {
    return std::hash<uint64_t>{}(id.Packed());
  }
};
