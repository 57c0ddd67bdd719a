#pragma once
// Platform-private: records addressed by (index, generation). Removing a record bumps its
// slot's generation, so handles made before read as invalid; freed slots are reused.
#include <cstdint>
#include <utility>
#include <vector>

namespace rb::physics_detail {

template <class T>
class SlotPool {
 public:
  /// Stores `value`; returns its index and generation.
  std::pair<uint32_t, uint32_t> Insert(T&& value) {
    uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.alive = true;
    return {index, slot.generation};
  }

  /// The live record with this index and generation, or null.
  T* Find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.alive && slot.generation == generation ? &slot.value : nullptr;
  }
  const T* Find(uint32_t index, uint32_t generation) const {
    return const_cast<SlotPool*>(this)->Find(index, generation);
  }

  /// The record at a live index (callers hold indices only of live records).
  T& At(uint32_t index) { return slots_[index].value; }
  const T& At(uint32_t index) const { return slots_[index].value; }
  uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
  bool IsAlive(uint32_t index) const { return index < slots_.size() && slots_[index].alive; }

  /// Frees a live slot: its record is reset and its generation moves on.
  void Remove(uint32_t index) {
    Slot& slot = slots_[index];
    slot.value = T{};
    slot.alive = false;
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    free_.push_back(index);
  }

  /// Number of live records.
  uint32_t LiveCount() const { return static_cast<uint32_t>(slots_.size() - free_.size()); }

  /// Number of slots, live or free (indices run below it).
  uint32_t Capacity() const { return static_cast<uint32_t>(slots_.size()); }

  /// Calls f(index, record) for every live record in index order.
  template <class F>
  void ForEach(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].alive) f(i, slots_[i].value);
    }
  }
  template <class F>
  void ForEach(F&& f) const {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].alive) f(i, slots_[i].value);
    }
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace rb::physics_detail
