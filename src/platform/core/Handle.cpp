/*
 * Gives each live object a slot in one process-wide table and reuses freed slots, with the
 * generation telling a slot's old target from its new one.
 */
#include "platform/core/Handle.h"

namespace rb {
namespace {
struct Slot {
  Referable* target = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is "none"
  std::vector<uint32_t> free;
};
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Referable::Referable() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot_].target = this;
  generation_ = t.slots[slot_].generation;
}

Referable::~Referable() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.target = nullptr;
  // A reference to slot 5, generation 1 stops matching once the slot moves to 2, even after a new
  // object takes slot 5.
  ++s.generation;
  t.free.push_back(slot_);
}

Referable* Referable::Resolve(uint32_t slot, uint32_t generation) {
  if (slot == 0) return nullptr;
  const SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

}  // namespace rb
