/*
 * Keeps touching pairs in a map that lives across steps, each stamped with the last step that
 * touched it. A step runs as Begin, then the AddContact and AddTrigger calls, then Finish. Both
 * Add calls go through Touch, which finds or creates the pair; Finish compares stamps to pick each
 * phase and erases the untouched pairs.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace rb::physics_detail {

// The number must differ from the previous step's, or pairs from that step would still count as
// touched.
void ContactTracker::Begin(uint64_t step) {
  step_ = step;
  last_ = nullptr;
}

ContactTracker::Pair& ContactTracker::Touch(const Key& key, const PairSide& a,
                                            const PairSide& b) {
  // A manifold's points come one after another: the pair of the last point needs no lookup.
  // (The map's elements stay where they are until erased, which only Finish does.)
  if (last_ && lastKey_ == key) return *last_;
  auto [it, inserted] = pairs_.try_emplace(key);
  Pair& pair = it->second;
  if (inserted) {
    // Sides are stored only on insertion, so later events, the final one included, report them as
    // first seen.
    pair.a = a;
    pair.b = b;
    pair.fresh = true;
  } else if (pair.lastStep != step_) {
    pair.fresh = false;
  }
  // Only the step's first touch clears the sums; later points add to them.
  if (pair.lastStep != step_) {
    pair.lastStep = step_;
    pair.awake = false;
    pair.pointCount = 0;
    pair.impulse = glm::vec3(0.0f);
    pair.relativeVelocity = glm::vec3(0.0f);
  }
  lastKey_ = key;
  last_ = &pair;
  return pair;
}

void ContactTracker::AddContact(const PairSide& a, const PairSide& b, const ContactPoint& point,
                                const glm::vec3& impulse, const glm::vec3& relativeVelocity,
                                bool awake) {
  // One orientation per pair, whichever order Bullet reports it in.
  const bool swap = b.collider.Packed() < a.collider.Packed();
  // With packed ids a = 9 and b = 4, b becomes first and sign is -1, so normal, impulse and
  // velocity flip to match.
  const PairSide& first = swap ? b : a;
  const PairSide& second = swap ? a : b;
  const float sign = swap ? -1.0f : 1.0f;
  Pair& pair = Touch(Key{first.collider.Packed(), second.collider.Packed(), false}, first, second);
  if (pair.pointCount == 0) pair.relativeVelocity = relativeVelocity * sign;
  // Points past the limit are dropped, but their impulse still counts below.
  if (pair.pointCount < ContactEvent::kMaxPoints) {
    ContactPoint& p = pair.points[static_cast<size_t>(pair.pointCount++)];
    p = point;
    p.normal *= sign;
  }
  pair.impulse += impulse * sign;
  pair.awake = pair.awake || awake;
}

void ContactTracker::AddTrigger(const PairSide& trigger, const PairSide& other) {
  const uint64_t t = trigger.collider.Packed(), o = other.collider.Packed();
  // The flag keeps an overlap apart from a solid contact between the same colliders.
  Key key{std::min(t, o), std::max(t, o), true};
  Touch(key, trigger, other);
}

void ContactTracker::Finish(std::vector<ContactEvent>& contacts,
                            std::vector<TriggerEvent>& triggers) {
  last_ = nullptr;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& pair = it->second;
    const bool seen = pair.lastStep == step_;
    if (it->first.trigger) {
      TriggerEvent e;
      e.phase = !seen ? TriggerPhase::Exit : pair.fresh ? TriggerPhase::Enter : TriggerPhase::Stay;
      e.trigger = pair.a;
      e.other = pair.b;
      triggers.push_back(e);
    } else if (!seen || pair.fresh || pair.awake) {
      // Resting pairs whose bodies sleep stay in contact without reporting every step.
      ContactEvent e;
      e.phase = !seen ? ContactPhase::End : pair.fresh ? ContactPhase::Begin
                                                       : ContactPhase::Continue;
      e.a = pair.a;
      e.b = pair.b;
      // An End event carries just the two sides.
      if (seen) {
        e.pointCount = pair.pointCount;
        e.points = pair.points;
        e.impulse = pair.impulse;
        e.relativeVelocity = pair.relativeVelocity;
      }
      contacts.push_back(e);
    }
    it = seen ? std::next(it) : pairs_.erase(it);
  }
}

}  // namespace rb::physics_detail
