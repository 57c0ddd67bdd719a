#include "platform/physics/ContinuousWorld.h"

#include <algorithm>
#include <memory>

#include <LinearMath/btAabbUtil2.h>

namespace rb::physics_detail {

namespace {

// The closest static or kinematic solid object a swept core meets while moving toward it. The
// broad phase may offer every object, so the boxes are tested here against the segment the
// core's origin sweeps, grown by the core's reach, up to the closest hit so far.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btRigidBody& body, const btVector3& from, const btVector3& to, btScalar reach,
                btDispatcher& dispatcher, btScalar allowedPenetration)
      : ClosestConvexResultCallback(from, to),
        body_(body),
        dispatcher_(dispatcher),
        reach_(reach),
        allowedPenetration_(allowedPenetration) {
    m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
    const btVector3 span = to - from;
    length_ = span.length();
    const btVector3 direction = length_ > 0 ? span / length_ : btVector3(1, 0, 0);
    for (int i = 0; i < 3; ++i) {
      inverseDirection_[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      directionSigns_[i] = inverseDirection_[i] < 0 ? 1 : 0;
    }
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &body_ || !other->isStaticOrKinematicObject() || !other->hasContactResponse()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    const btVector3 grow(reach_, reach_, reach_);
    const btVector3 bounds[2] = {proxy->m_aabbMin - grow, proxy->m_aabbMax + grow};
    btScalar entry = 0;
    if (!btRayAabb2(m_convexFromWorld, inverseDirection_, directionSigns_, bounds, entry, 0,
                    length_ * m_closestHitFraction)) {
      return false;
    }
    return dispatcher_.needsCollision(&body_, other) && dispatcher_.needsResponse(&body_, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Moving away from the surface, or along it, is no impact.
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const btRigidBody& body_;
  btDispatcher& dispatcher_;
  btScalar reach_;
  btScalar allowedPenetration_;
  btScalar length_ = 0;
  btVector3 inverseDirection_;
  unsigned int directionSigns_[3] = {0, 0, 0};
};

// A core keeps this share of its part's thinnest half-extent; every side moves in by the rest.
constexpr btScalar kCoreShare = btScalar(0.4);

btScalar PartHalfExtent(const btCollisionShape& part) {
  switch (part.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(part).getHalfExtentsWithMargin();
      return half[half.minAxis()];
    }
    case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(part).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape&>(part).getRadius();
    default: {
      btVector3 lo, hi;
      part.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) / 2;
      return half[half.minAxis()];
    }
  }
}

std::unique_ptr<btConvexShape> CoreOf(const btCollisionShape& part) {
  const btScalar inset = (1 - kCoreShare) * PartHalfExtent(part);
  switch (part.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(part).getHalfExtentsWithMargin() - btVector3(inset, inset, inset);
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(box->getMargin(), btScalar(0.2) * half[half.minAxis()]));
      return box;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(part);
      const btScalar radius = capsule.getRadius() - inset;
      const btScalar cylinder = 2 * capsule.getHalfHeight();
      switch (capsule.getUpAxis()) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
      }
    }
    default: return std::make_unique<btSphereShape>(kCoreShare * PartHalfExtent(part));
  }
}

// Calls `fn(part, local transform)` for each solid part of a body's shape.
template <class Fn>
void ForEachPart(const btCollisionShape& shape, Fn&& fn) {
  if (!shape.isCompound()) {
    fn(shape, btTransform::getIdentity());
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) fn(*compound.getChildShape(i), compound.getChildTransform(i));
}

bool Contains(const btBroadphaseProxy& proxy, const btVector3& lo, const btVector3& hi) {
  for (int i = 0; i < 3; ++i) {
    if (lo[i] < proxy.m_aabbMin[i] || hi[i] > proxy.m_aabbMax[i]) return false;
  }
  return true;
}

}  // namespace

btScalar ThinnestHalfExtent(const btCollisionShape& shape) {
  btScalar thinnest = BT_LARGE_FLOAT;
  ForEachPart(shape, [&](const btCollisionShape& part, const btTransform&) { thinnest = std::min(thinnest, PartHalfExtent(part)); });
  return thinnest == BT_LARGE_FLOAT ? 0 : thinnest;
}

void ContinuousWorld::integrateTransforms(btScalar timeStep) {
  IntegrateAndSweep(timeStep);
  projection_.Run(*this);
}

void ContinuousWorld::IntegrateAndSweep(btScalar timeStep) {
  fast_.clear();
  fastIndex_.clear();
  const bool continuous = getDispatchInfo().m_useContinuous;
  btTransform predicted;
  // As Bullet's own pass, but the fast bodies wait for their sweeps (which only read static and
  // kinematic objects, so the order changes nothing).
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    body->setHitFraction(1);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    body->predictIntegratedTransform(timeStep, predicted);
    const btScalar motion = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
    const btScalar threshold = body->getCcdSquareMotionThreshold();
    if (!continuous || threshold == 0 || !(motion > threshold) || !body->getBroadphaseHandle()) {
      body->proceedToTransform(predicted);
      continue;
    }
    fastIndex_[body] = fast_.size();
    fast_.push_back(FastBody{body, predicted, {}});
  }
  if (fast_.empty()) return;

  // What each fast body may meet: the broad phase's partners, whose boxes already span the
  // motion predicted before the solver.
  btOverlappingPairCache* cache = getBroadphase()->getOverlappingPairCache();
  const int pairs = cache->getNumOverlappingPairs();
  const btBroadphasePair* pair = pairs > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
  // The few fast bodies are looked up first: reading the other object is a cache miss per pair.
  const auto note = [&](const btCollisionObject* self, const btCollisionObject* other) {
    const auto it = fastIndex_.find(self);
    if (it == fastIndex_.end() || !other->isStaticOrKinematicObject() || !other->hasContactResponse()) return;
    fast_[it->second].partners.push_back(other);
  };
  for (int k = 0; k < pairs; ++k) {
    const auto* a = static_cast<const btCollisionObject*>(pair[k].m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair[k].m_pProxy1->m_clientObject);
    note(a, b);
    note(b, a);
  }

  for (FastBody& f : fast_) {
    const btScalar fraction = SweepFraction(f);
    if (fraction < 1) {
      f.body->setHitFraction(fraction);
      f.body->predictIntegratedTransform(timeStep * fraction, f.predicted);
      f.body->setHitFraction(0);
    }
    f.body->proceedToTransform(f.predicted);
  }
}

btScalar ContinuousWorld::SweepFraction(const FastBody& fast) {
  const btRigidBody& body = *fast.body;
  const btTransform from = body.getWorldTransform();
  btTransform to = fast.predicted;
  to.setBasis(from.getBasis());
  const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
  // The casts themselves allow no penetration: with Bullet's 4 cm they miss a wall whose foot is
  // within that of the core (a stick sliding on the floor into a wall standing on it).
  constexpr btScalar kCastPenetration = 0;
  btScalar fraction = 1;
  ForEachPart(*body.getCollisionShape(), [&](const btCollisionShape& part, const btTransform& local) {
    const std::unique_ptr<btConvexShape> core = CoreOf(part);
    const btTransform partFrom = from * local;
    const btTransform partTo = to * local;
    btVector3 lo, hi, lo2, hi2;
    core->getAabb(partFrom, lo, hi);
    // The segment the part's origin sweeps meets a box grown by the core's reach from it.
    const btScalar reach = (hi - lo).length() / 2;
    core->getAabb(partTo, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    SweepCallback callback(body, partFrom.getOrigin(), partTo.getOrigin(), reach, *getDispatcher(), allowed);
    callback.m_closestHitFraction = fraction;
    if (Contains(*body.getBroadphaseHandle(), lo, hi)) {
      for (const btCollisionObject* other : fast.partners) {
        btBroadphaseProxy* proxy = const_cast<btCollisionObject*>(other)->getBroadphaseHandle();
        if (!proxy || !callback.needsCollision(proxy)) continue;
        objectQuerySingle(core.get(), partFrom, partTo, const_cast<btCollisionObject*>(other),
                          other->getCollisionShape(), other->getWorldTransform(), callback, kCastPenetration);
      }
    } else {
      // The solver sped the body up past its box: only a search of the whole world is sure.
      convexSweepTest(core.get(), partFrom, partTo, callback, kCastPenetration);
    }
    fraction = std::min(fraction, callback.m_closestHitFraction);
  });
  return fraction;
}

}  // namespace rb::physics_detail
