#pragma once
// How physics components name themselves in the world's user data: the component's reference slot
// and generation, so an event about a component that has since gone resolves to null.
#include <cstdint>

#include "platform/core/Handle.h"

namespace rb {

/// The user data that names `target`.
inline uint64_t PackUserData(const Referable& target) {
  return (uint64_t{target.SlotIndex()} << 32) | target.SlotGeneration();
}

/// The component a user data value names, or null when it is gone (or the value names nothing).
template <class T>
T* UnpackUserData(uint64_t userData) {
  if (userData == 0) return nullptr;
  Referable* r = Referable::Resolve(static_cast<uint32_t>(userData >> 32), static_cast<uint32_t>(userData & 0xffffffffu));
  return r ? dynamic_cast<T*>(r) : nullptr;
}

}  // namespace rb
