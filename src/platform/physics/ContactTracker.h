#pragma once
// Platform-private: turns each step's touching collider pairs into begin / continue / end (and
// enter / stay / exit) events by comparing them with the previous step's. A pair missing from
// a step ends, whatever the reason (it separated, or a side was disabled or removed).
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsEvents.h"

namespace rb::physics_detail {

class ContactTracker {
 public:
  /// Starts collecting the pairs of step `step`.
  void Begin(uint64_t step);
  /// One touching point of a solid pair; `normal` points from b to a, `impulse` acts on a,
  /// `relativeVelocity` is a relative to b. `awake`: at least one side's body is awake.
  void AddContact(const PairSide& a, const PairSide& b, const ContactPoint& point,
                  const glm::vec3& impulse, const glm::vec3& relativeVelocity, bool awake);
  /// A trigger collider overlapping another collider this step.
  void AddTrigger(const PairSide& trigger, const PairSide& other);
  /// Emits the step's events (appending) and forgets pairs that ended.
  void Finish(std::vector<ContactEvent>& contacts, std::vector<TriggerEvent>& triggers);
  /// Forgets every pair without events.
  void Clear() {
    pairs_.clear();
    last_ = nullptr;
  }

 private:
  struct Key {
    uint64_t low = 0;
    uint64_t high = 0;
    bool trigger = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
      return std::hash<uint64_t>{}(k.low * 0x9e3779b97f4a7c15ull ^ (k.high + k.trigger));
    }
  };
  struct Pair {
    PairSide a;  // trigger pairs: the trigger
    PairSide b;
    uint64_t lastStep = 0;
    bool fresh = true;
    bool awake = false;
    int pointCount = 0;
    std::array<ContactPoint, ContactEvent::kMaxPoints> points{};
    glm::vec3 impulse{0.0f};
    glm::vec3 relativeVelocity{0.0f};
  };

  Pair& Touch(const Key& key, const PairSide& a, const PairSide& b);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  Key lastKey_;
  Pair* last_ = nullptr;
  uint64_t step_ = 0;
};

}  // namespace rb::physics_detail
