#pragma once
// How physics components name themselves in the world's user data: the component's reference slot
// and generation, so an event about a component that has since gone resolves to null.
#include <cstdint>
#include <type_traits>

#include "platform/core/Handle.h"

namespace rb {

/// The user data that names `target`.
inline uint64_t PackUserData(const Referable& target) {
  return (uint64_t{target.SlotIndex()} << 32) | target.SlotGeneration();
}

/// The component a user data value names, or null when it is gone (or the value names nothing).
/// `T` must be what was packed: each physics component packs itself into its own handle's user
/// data only (bodies a Rigidbody, colliders a Collider, joints a Joint), and a slot and
/// generation that still resolve name that very object. No `dynamic_cast`: the step's events
/// unpack four of these each, thousands a step in a crowd.
template <class T>
T* UnpackUserData(uint64_t userData) {
  static_assert(std::is_base_of_v<Referable, T>);
  if (userData == 0) return nullptr;
  Referable* r = Referable::Resolve(static_cast<uint32_t>(userData >> 32), static_cast<uint32_t>(userData & 0xffffffffu));
  return static_cast<T*>(r);
}

}  // namespace rb
