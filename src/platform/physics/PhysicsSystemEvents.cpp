// The step's calls to components: triggers, then collisions, then joint breaks.
#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ComponentUserData.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

namespace {

// The calls made every step while a pair touches go only to components whose type overrides
// them (in a crowd most touching parts listen only for a contact's start and end), and a side
// with no such component is skipped whole. `bit` is 0 for the calls every component gets.
uint32_t CallBitOf(ContactPhase phase) { return phase == ContactPhase::Continue ? uint32_t{kCallCollisionContinue} : 0u; }
uint32_t CallBitOf(TriggerPhase phase) { return phase == TriggerPhase::Stay ? uint32_t{kCallTriggerStay} : 0u; }

bool Hears(const Component& c, uint32_t bit) { return bit == 0 || (c.CallMask() & bit) != 0; }

// Calls `fn` on every enabled component of `o` present when the call starts that hears the
// call, as long as the object stays active and alive (a call may switch it off or destroy it).
template <class Fn>
void CallComponents(GameObject& o, uint32_t bit, Fn&& fn) {
  const size_t n = o.Components().size();
  for (size_t i = 0; i < n && i < o.Components().size(); ++i) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    Component& c = *o.Components()[i];
    if (c.Enabled() && !c.IsDestroying() && Hears(c, bit)) fn(c);
  }
}

// The collider's object, then its body's object when that is another one.
GameObject* BodyObjectBesides(Collider& receiver, Rigidbody* body) {
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  return bodyObject != &receiver.gameObject() ? bodyObject : nullptr;
}

bool SideHears(Collider& receiver, Rigidbody* body, uint32_t bit) {
  const auto any = [bit](const GameObject& o) {
    return std::any_of(o.Components().begin(), o.Components().end(), [bit](const auto& c) { return Hears(*c, bit); });
  };
  const GameObject* bodyObject = BodyObjectBesides(receiver, body);
  return any(receiver.gameObject()) || (bodyObject && any(*bodyObject));
}

template <class Fn>
void CallSide(Collider& receiver, Rigidbody* body, uint32_t bit, Fn&& fn) {
  GameObject* bodyObject = BodyObjectBesides(receiver, body);
  CallComponents(receiver.gameObject(), bit, fn);
  if (bodyObject) CallComponents(*bodyObject, bit, fn);
}

// Tested per side before its Collision is built, and again for the second side, since the first
// side's calls can change the answer.
bool Receives(const Collider& c) { return c.gameObject().ActiveInHierarchy() && !c.gameObject().IsDestroying(); }

bool Receives(Collider& c, Rigidbody* body, uint32_t bit) { return Receives(c) && (bit == 0 || SideHears(c, body, bit)); }

void SetSides(Collision& col, Collider& self, Collider& other, Rigidbody* otherBody) {
  col.thisCollider.Reset(&self);
  col.collider.Reset(&other);
  col.rigidbody.Reset(otherBody);
  col.gameObject.Reset(&other.gameObject());
  col.root.Reset(&other.gameObject().Root());
}

Collision MakeCollision(Collider& self, Collider& other, Rigidbody* otherBody) {
  Collision col;
  SetSides(col, self, other, otherBody);
  return col;
}

void CallPhase(Component& c, ContactPhase phase, const Collision& col) {
  switch (phase) {
    case ContactPhase::Begin: c.OnCollisionBegin(col); break;
    case ContactPhase::Continue: c.OnCollisionContinue(col); break;
    case ContactPhase::End: c.OnCollisionEnd(col); break;
  }
}

void CallPhase(Component& c, TriggerPhase phase, Collider& other) {
  switch (phase) {
    case TriggerPhase::Enter: c.OnTriggerEnter(other); break;
    case TriggerPhase::Stay: c.OnTriggerStay(other); break;
    case TriggerPhase::Exit: c.OnTriggerLeave(other); break;
  }
}

}  // namespace

// Stores each pair under both handles, so whichever collider goes first can find its partner.
// Noting a pair twice adds nothing, and ending an unknown pair is harmless.
void PhysicsSystem::NotePair(ColliderId a, ColliderId b, bool trigger, bool touching) {
  for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
    std::vector<Partner>& list = touching_[self];
    // `other` is copied into `o` because a C++17 lambda cannot capture a structured binding by
    // name.
    const auto it = std::find_if(list.begin(), list.end(), [o = other](const Partner& p) { return p.other == o; });
    if (touching && it == list.end()) list.push_back(Partner{other, trigger});
    if (!touching && it != list.end()) list.erase(it);
    // The lookup above creates an entry even when a pair is ending, so empty lists are dropped
    // here. `list` dangles after this and must not be used again.
    if (list.empty()) touching_.erase(self);
  }
}

void PhysicsSystem::DeliverEvents() {
  for (const BodyResetEvent& e : world_.BodyResetEvents()) {
    Rigidbody* b = UnpackUserData<Rigidbody>(e.userData);
    LogWarning("physics", (b ? ObjectPathName(b->gameObject()) : std::string("a removed body")) +
                              ": Rigidbody: its state stopped being finite; it was put back where it was, at rest");
  }
  // A body that fell out of the world is gone for good: its object goes with it, switched off at
  // once so that nothing of it takes part in the rest of the frame.
  for (const BodyFallEvent& e : world_.BodyFallEvents()) {
    Rigidbody* b = UnpackUserData<Rigidbody>(e.userData);
    if (!b || b->IsDestroying()) continue;
    GameObject& o = b->gameObject();
    char where[80];
    std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", static_cast<double>(e.position.x),
                  static_cast<double>(e.position.y), static_cast<double>(e.position.z));
    LogWarning("physics", ObjectPathName(o) + ": Rigidbody: fell out of the world at " + where + "; removed");
    o.SetActive(false);
    o.world().Destroy(o);
  }
  // Indices, not iterators: the world keeps its event lists until the next step, and calls may
  // add or remove things in it, never events.
  const auto& triggers = world_.TriggerEvents();
  for (size_t i = 0; i < triggers.size(); ++i) DeliverTrigger(triggers[i]);
  const auto& contacts = world_.ContactEvents();
  for (size_t i = 0; i < contacts.size(); ++i) DeliverContact(contacts[i]);
  const auto& breaks = world_.JointBreakEvents();
  for (size_t i = 0; i < breaks.size(); ++i) DeliverJointBreak(breaks[i]);
}

void PhysicsSystem::DeliverContact(const ContactEvent& e) {
  if (e.phase != ContactPhase::Continue) NotePair(e.a.collider, e.b.collider, false, e.phase == ContactPhase::Begin);
  Collider* a = UnpackUserData<Collider>(e.a.colliderUserData);
  Collider* b = UnpackUserData<Collider>(e.b.colliderUserData);
  // A side that is gone already sent its partner the end when it went.
  if (!a || !b) return;
  Rigidbody* bodyA = UnpackUserData<Rigidbody>(e.a.bodyUserData);
  Rigidbody* bodyB = UnpackUserData<Rigidbody>(e.b.bodyUserData);
  const uint32_t bit = CallBitOf(e.phase);
  const bool aHears = Receives(*a, bodyA, bit);
  if (!aHears && !Receives(*b, bodyB, bit)) return;
  const Ref<Collider> refA(a), refB(b);
  // One record for every call, so its list of points keeps its room from event to event.
  Collision& col = delivering_;
  if (aHears) {
    SetSides(col, *a, *b, bodyB);
    col.contacts.assign(e.points.begin(), e.points.begin() + e.pointCount);
    col.relativeVelocity = e.relativeVelocity;
    col.impulse = e.impulse;
    CallSide(*a, bodyA, bit, [&](Component& c) { CallPhase(c, e.phase, col); });
  }
  // The first side's calls may have destroyed either collider (deferred, so still here) or
  // switched the other object off.
  a = refA.Get();
  b = refB.Get();
  bodyA = UnpackUserData<Rigidbody>(e.a.bodyUserData);
  bodyB = UnpackUserData<Rigidbody>(e.b.bodyUserData);
  if (!a || !b || !Receives(*b, bodyB, bit)) return;
  SetSides(col, *b, *a, bodyA);
  col.contacts.assign(e.points.begin(), e.points.begin() + e.pointCount);
  for (ContactPoint& p : col.contacts) p.normal = -p.normal;
  col.relativeVelocity = -e.relativeVelocity;
  col.impulse = -e.impulse;
  CallSide(*b, bodyB, bit, [&](Component& c) { CallPhase(c, e.phase, col); });
}

void PhysicsSystem::DeliverTrigger(const TriggerEvent& e) {
  if (e.phase != TriggerPhase::Stay) NotePair(e.trigger.collider, e.other.collider, true, e.phase == TriggerPhase::Enter);
  Collider* t = UnpackUserData<Collider>(e.trigger.colliderUserData);
  Collider* o = UnpackUserData<Collider>(e.other.colliderUserData);
  if (!t || !o) return;
  const uint32_t bit = CallBitOf(e.phase);
  const Ref<Collider> refT(t), refO(o);
  if (Rigidbody* body = UnpackUserData<Rigidbody>(e.trigger.bodyUserData); Receives(*t, body, bit)) {
    CallSide(*t, body, bit, [&](Component& c) { CallPhase(c, e.phase, *o); });
  }
  t = refT.Get();
  o = refO.Get();
  if (!t || !o) return;
  Rigidbody* body = UnpackUserData<Rigidbody>(e.other.bodyUserData);
  if (Receives(*o, body, bit)) CallSide(*o, body, bit, [&](Component& c) { CallPhase(c, e.phase, *t); });
}

void PhysicsSystem::DeliverJointBreak(const JointBreakEvent& e) {
  Joint* j = UnpackUserData<Joint>(e.userData);
  if (!j) return;
  j->id_ = {};
  const float force = glm::length(e.force);
  GameObject& o = j->gameObject();
  if (o.ActiveInHierarchy() && !o.IsDestroying()) CallComponents(o, 0, [&](Component& c) { c.OnJointBreak(force); });
  // A broken joint is gone for good, as its component.
  if (Joint* still = UnpackUserData<Joint>(e.userData)) still->Destroy();
}

void PhysicsSystem::EndPairsOf(Collider& going) {
  const auto it = touching_.find(going.id_);
  if (it == touching_.end()) return;
  const std::vector<Partner> partners = it->second;
  const ColliderId goingId = going.id_;
  for (const Partner& p : partners) NotePair(goingId, p.other, p.trigger, false);
  const Ref<Collider> self(&going);
  for (const Partner& p : partners) {
    Collider* other = UnpackUserData<Collider>(world_.UserData(p.other));
    if (!other || !self || !Receives(*other)) continue;
    Rigidbody* otherBody = other->shadow_.body.Get();
    if (p.trigger) {
      CallSide(*other, otherBody, 0, [&](Component& c) { c.OnTriggerLeave(going); });
    } else {
      Collision col = MakeCollision(*other, going, going.shadow_.body.Get());
      CallSide(*other, otherBody, 0, [&](Component& c) { c.OnCollisionEnd(col); });
    }
  }
}

}  // namespace rb
