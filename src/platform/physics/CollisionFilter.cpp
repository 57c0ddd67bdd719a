/*
 * Decides, pair by pair, which Bullet objects go through the narrow phase, and sets friction and
 * restitution on the points that come out. The broad phase filter drops pairs that could never
 * touch; the near callback then applies the world's current rules, makes or frees the pair's
 * algorithm and runs it unless the shapes are provably apart. Verdicts and manifold state travel
 * between steps in the memo packed into each pair. Shapes carry owner, slot and layer as tags,
 * which the contact and child pair hooks read back, so a shape must be tagged before those hooks
 * can act on it.
 */
#include "platform/physics/CollisionFilter.h"

#include <algorithm>
#include <bit>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SeparationBound.h"

namespace rb::physics_detail {

PairMemo ReadMemo(const btBroadphasePair& pair) {
  // The pair's pointer-sized word is never followed as a pointer. The null of a new pair decodes
  // to epoch 0 and kUnknown, so nothing is taken as known.
  return std::bit_cast<PairMemo>(pair.m_internalInfo1);
}

void WriteMemo(btBroadphasePair& pair, const PairMemo& memo) {
  pair.m_internalInfo1 = std::bit_cast<void*>(memo);
}

// Clears only the manifold half; the rules verdict stays, since it does not depend on the
// algorithm.
void ForgetManifolds(btBroadphasePair& pair) {
  PairMemo memo = ReadMemo(pair);
  memo.manifolds = PairMemo::kUnknown;
  memo.keep = 0;
  WriteMemo(pair, memo);
}

namespace {

// Below this tangential speed (m/s) a contact sticks and static friction applies.
constexpr btScalar kStickingSpeed = btScalar(0.1);

const PhysicsWorld::Impl* OwnerOf(const btCollisionShape* shape) {
  return shape ? static_cast<const PhysicsWorld::Impl*>(shape->getUserPointer()) : nullptr;
}

// The collider record behind a wrapper: the innermost tagged shape of its chain (a mesh's
// wrapper holds a temporary triangle, whose parent holds the mesh).
const ColliderRecord* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
  for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent) {
    const btCollisionShape* shape = w->getCollisionShape();
    if (const PhysicsWorld::Impl* owner = OwnerOf(shape)) {
      const uint32_t slot = static_cast<uint32_t>(shape->getUserIndex());
      // A tagged shape whose slot is no longer alive ends the search with null, and the contact
      // then keeps Bullet's own friction and restitution.
      return owner->colliders.IsAlive(slot) ? &owner->colliders.At(slot) : nullptr;
    }
  }
  return nullptr;
}

btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
  const btRigidBody* body = btRigidBody::upcast(object);
  if (!body) return btVector3(0, 0, 0);
  // Bullet wants the offset from the centre of mass in world axes, not a point in the body's
  // frame.
  return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
  const ColliderRecord* c0 = ColliderOfWrapper(w0);
  const ColliderRecord* c1 = ColliderOfWrapper(w1);
  if (!c0 || !c1) return false;
  const btVector3 relative = VelocityAt(w0->getCollisionObject(), point.getPositionWorldOnA()) -
                             VelocityAt(w1->getCollisionObject(), point.getPositionWorldOnB());
  const btVector3& n = point.m_normalWorldOnB;
  // Removing the part along the normal leaves the sliding speed. With normal (0, 1, 0) and
  // relative velocity (0.05, -3, 0) it is 0.05, under 0.1, so static frictions 0.6 and 0.4 combine
  // to 0.5 however hard the impact.
  const btScalar tangential = (relative - n * relative.dot(n)).length();
  const PhysicsMaterial& m0 = c0->material;
  const PhysicsMaterial& m1 = c1->material;
  point.m_combinedFriction = tangential < kStickingSpeed
                                 ? (m0.staticFriction + m1.staticFriction) / 2
                                 : (m0.dynamicFriction + m1.dynamicFriction) / 2;
  point.m_combinedRestitution = (m0.bounciness + m1.bounciness) / 2;
  return false;
}

// Children of one compound can be on different layers, so a verdict for the whole object cannot
// settle each child pair.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const PhysicsWorld::Impl* owner = OwnerOf(a);
  if (!owner || owner != OwnerOf(b)) return true;
  return owner->LayersCollide(static_cast<uint32_t>(a->getUserIndex2()),
                              static_cast<uint32_t>(b->getUserIndex2()));
}

void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // This cast holds because the FilteringDispatcher constructor is what installs this callback.
  auto& filtering = static_cast<FilteringDispatcher&>(dispatcher);
  // The rules come before the sleep test, so a pair that is now rejected loses its contacts even
  // while both sides sleep.
  if (!filtering.RulesAllowPair(pair, a, b)) {
    if (pair.m_algorithm) {
      // The algorithm lives in the dispatcher's own storage, so it is destroyed by hand and then
      // its memory handed back. Its destructor releases the manifolds it owns, and the null makes
      // a later allowed step build a fresh one.
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
      ForgetManifolds(pair);
    }
    return;
  }
  // Two sleeping sides keep their contacts untouched until one wakes.
  if (!a->isActive() && !b->isActive()) return;
  const btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) {
    pair.m_algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    ForgetManifolds(pair);
  }
  if (!pair.m_algorithm) return;
  if (filtering.ProvablyApart(pair, *a, *b)) return;
  btManifoldResult result(&wa, &wb);
  pair.m_algorithm->processCollision(&wa, &wb, info, &result);
  filtering.RememberManifolds(pair);
}

}  // namespace

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration,
                                         const PhysicsWorld::Impl* owner)
    : btCollisionDispatcher(configuration), owner_(owner) {
  setNearCallback(&FilteredNearCallback);
}

bool FilteringDispatcher::ProvablyApart(btBroadphasePair& pair, const btCollisionObject& a,
                                        const btCollisionObject& b) {
  // Only a pair without contact points: with none, Bullet's pass would just find none again.
  // (And only once its manifold exists, so manifolds keep the order Bullet made them in.)
  PairMemo memo = ReadMemo(pair);
  // An algorithm that has not made its manifold yet is noted as kOther, so its first narrow phase
  // does run.
  if (memo.manifolds == PairMemo::kUnknown) {
    RememberManifolds(pair);
    memo = ReadMemo(pair);
  }
  if (memo.manifolds != PairMemo::kOneEmpty) return false;
  const btScalar keep = memo.keep;
  // The broad phase's boxes (each grown by the global threshold) are current for this step.
  const btBroadphaseProxy& pa = *pair.m_pProxy0;
  const btBroadphaseProxy& pb = *pair.m_pProxy1;
  btScalar boxGap = 0;
  for (int i = 0; i < 3; ++i) {
    boxGap = std::max({boxGap, pb.m_aabbMin[i] - pa.m_aabbMax[i], pa.m_aabbMin[i] - pb.m_aabbMax[i]});
  }
  // Each box was grown by the threshold, so the real gap is at least boxGap plus twice that. With
  // a threshold of 0.02, a boxGap of 0.005 proves 0.045, beyond a keep of 0.021. Overlapping boxes
  // leave boxGap at 0 and prove nothing, which leaves it to the costlier bound on the shapes
  // themselves.
  if (boxGap > 0 && boxGap + 2 * gContactBreakingThreshold > keep) return true;
  return SeparationLowerBound(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(),
                              b.getWorldTransform()) > keep;
}

// Needs a live algorithm in the pair. No manifold, several manifolds or one with points all count
// as kOther, which makes the next step run the narrow phase.
void FilteringDispatcher::RememberManifolds(btBroadphasePair& pair) {
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  PairMemo memo = ReadMemo(pair);
  memo.manifolds = PairMemo::kOther;
  memo.keep = 0;
  if (manifolds_.size() == 1 && manifolds_[0]->getNumContacts() == 0) {
    // Bullet keeps a point while the gap is under the manifold's breaking threshold; the margin
    // covers the rounding of its own distance computations.
    constexpr btScalar kMargin = btScalar(0.001);
    memo.manifolds = PairMemo::kOneEmpty;
    memo.keep = manifolds_[0]->getContactBreakingThreshold() + kMargin;
  }
  WriteMemo(pair, memo);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return btCollisionDispatcher::needsCollision(a, b) && RulesAllow(a, b);
}

bool FilteringDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  if (!btCollisionDispatcher::needsResponse(a, b)) return false;
  return !owner_->FixedTogether(owner_->Describe(a).body, owner_->Describe(b).body);
}

bool FilteringDispatcher::RulesAllow(const btCollisionObject* a,
                                     const btCollisionObject* b) const {
  const ObjectInfo ia = owner_->Describe(a);
  const ObjectInfo ib = owner_->Describe(b);
  // Two static colliders both have kNoSlot, so equality alone would wrongly mean a shared body.
  if (ia.body != kNoSlot && ia.body == ib.body) return false;
  const btBroadphaseProxy* pa = a->getBroadphaseHandle();
  const btBroadphaseProxy* pb = b->getBroadphaseHandle();
  if (!pa || !pb) return false;
  if (!(pa->m_collisionFilterGroup & pb->m_collisionFilterMask) ||
      !(pb->m_collisionFilterGroup & pa->m_collisionFilterMask)) {
    return false;
  }
  // Triggers are settled here, before the dynamic body test and Bullet's per-object ignore checks,
  // so neither applies to them.
  if (ia.trigger || ib.trigger) return ia.body != kNoSlot || ib.body != kNoSlot;
  if (!ia.dynamic && !ib.dynamic) return false;
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

bool FilteringDispatcher::RulesAllowPair(btBroadphasePair& pair, const btCollisionObject* a,
                                         const btCollisionObject* b) const {
  PairMemo memo = ReadMemo(pair);
  const uint32_t epoch = owner_->RulesEpoch();
  // The world's epoch must be nonzero and fit the memo's 29 bits: at 0, a new pair would match and
  // read as rejected without its rules ever being evaluated.
  if (memo.rulesEpoch == epoch) return memo.allowed != 0;
  const bool allowed = RulesAllow(a, b);
  memo.rulesEpoch = epoch;
  memo.allowed = allowed ? 1 : 0;
  WriteMemo(pair, memo);
  return allowed;
}

// Layers and triggers are not consulted here, so pairs they reject still stay in the cache, and a
// later rule change reaches them through the near callback.
bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ObjectInfo ia = owner_->Describe(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectInfo ib = owner_->Describe(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (ia.body == kNoSlot && ib.body == kNoSlot) return false;
  return ia.body != ib.body;
}

void InstallGlobalCallbacks() {
  gContactAddedCallback = &OnContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// The layer is a copy, so a collider that changes layer has to be tagged again before
// ChildPairAllowed sees it.
void TagShape(btCollisionShape& shape, const PhysicsWorld::Impl* owner, uint32_t slot,
              uint32_t layer) {
  shape.setUserPointer(const_cast<PhysicsWorld::Impl*>(owner));
  shape.setUserIndex(static_cast<int>(slot));
  shape.setUserIndex2(static_cast<int>(layer));
}

}  // namespace rb::physics_detail
