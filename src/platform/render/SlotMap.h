#pragma once
// Dense-enough storage for render-world objects addressed by generation-checked ids.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace rb {

/// Values addressed by `Id` (a RenderId): a destroyed value's slot is reused with a new generation,
/// so old ids find nothing. Iteration visits live values in slot order.
template <class T, class Id>
class SlotMap {
 public:
  /// Stores a value and returns its id (never empty).
  Id Insert(T value) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    ++size_;
    return Id{index, slot.generation};
  }

  /// Removes the value; false when the id is empty or stale.
  bool Erase(Id id) {
    if (Find(id) == nullptr) return false;
    Slot& slot = slots_[id.index];
    slot.value.reset();
    // Generation 0 marks an empty id, so the counter skips it when it wraps.
    slot.generation = slot.generation == UINT32_MAX ? 1u : slot.generation + 1u;
    free_.push_back(id.index);
    --size_;
    return true;
  }

  /// The value, or null when the id is empty or stale.
  T* Find(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    if (!slot.value || slot.generation != id.generation) return nullptr;
    return &*slot.value;
  }
  const T* Find(Id id) const { return const_cast<SlotMap*>(this)->Find(id); }
  /// True when the id finds a value.
  bool Contains(Id id) const { return Find(id) != nullptr; }

  /// Number of live values.
  std::size_t Size() const { return size_; }
  /// One past the highest slot index ever used (backends size their per-slot caches by it).
  std::size_t Capacity() const { return slots_.size(); }

  /// Calls `fn(Id, T&)` for every live value in slot order.
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].value) fn(Id{i, slots_[i].generation}, *slots_[i].value);
    }
  }
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].value) fn(Id{i, slots_[i].generation}, std::as_const(*slots_[i].value));
    }
  }

 private:
  struct Slot {
    std::optional<T> value;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t size_ = 0;
};

}  // namespace rb
