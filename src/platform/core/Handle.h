#pragma once
// Liveness-checked references to scene objects and components. A reference is a slot index plus
// the generation the slot had when the reference was made; once its target is removed the slot's
// generation moves on and every old reference reads as empty instead of dangling.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rb {

class GameObject;
class Component;

/// Anything a handle can point at registers itself in the process-wide slot table.
class Referable {
 public:
  Referable();
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable();

  /// Slot of this instance (never 0 while alive).
  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }

  /// Looks a slot up; null when the slot's target is gone or the generation differs.
  static Referable* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// A reference to a GameObject or a Component subtype that reads as empty once its target is gone.
template <class T>
class Ref {
 public:
  using Target = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) { Reset(other.Get()); }

  /// The target, or null when there is none or it has been removed.
  T* Get() const {
    Referable* r = Referable::Resolve(slot_, generation_);
    return r ? static_cast<T*>(r) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the reference was never set (as opposed to set to something now gone).
  bool IsUnset() const { return slot_ == 0; }

  void Reset(T* target = nullptr) {
    if (target) {
      slot_ = target->SlotIndex();
      generation_ = target->SlotGeneration();
    } else {
      slot_ = 0;
      generation_ = 0;
    }
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace rb
