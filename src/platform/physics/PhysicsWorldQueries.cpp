// Queries: line casts and sphere overlaps, and the debug snapshot.
#include <algorithm>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

// Reads the flag on the Bullet object as a whole, not the collider record, so it answers before
// any child shape is known.
bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Keeps the nearest hit of one line. needsCollision rejects whole objects cheaply, then
// addSingleResult checks the collider actually struck. Each accepted hit lowers
// m_closestHitFraction, which shortens the box test for the objects that follow.
class LineCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LineCallback(const PhysicsWorld::Impl& impl, uint32_t mask, const btVector3& from,
               const btVector3& to)
      : ClosestRayResultCallback(from, to), impl_(impl), mask_(mask) {
    const btVector3 span = to - from;
    length_ = span.length();
    // A line of zero length has no direction, so a unit axis stands in and the division by zero is
    // avoided.
    const btVector3 direction = length_ > 0 ? span / length_ : btVector3(1, 0, 0);
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a large finite inverse, because an infinite one could turn into NaN
      // in the slab test. Direction (0, -1, 0) gives inverses (large, -1, large) and signs (0, 1,
      // 0).
      inverseDirection_[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    }
    for (int i = 0; i < 3; ++i) directionSigns_[i] = inverseDirection_[i] < 0 ? 1 : 0;
  }

  // Bullet leaves the box test to the broad phase, which keeps no tree for line casts: it is
  // done here, against the nearest hit so far.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (IsTriggerObject(o) || !(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_)) {
      return false;
    }
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar entry = 0;
    // The far limit is in metres because the direction is normalised. On a 10 m line with a hit at
    // fraction 0.4, boxes entered beyond 4 m are skipped.
    return btRayAabb2(m_rayFromWorld, inverseDirection_, directionSigns_, bounds, entry, 0,
                      length_ * m_closestHitFraction);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet passes the child's index in m_triangleIndex; -1 means no index came
    // with the hit.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const uint32_t c = impl_.ColliderOf(r.m_collisionObject, child);
    // A compound body can mix layers: skip its children outside the mask.
    if (c == kNoSlot || !((1u << impl_.colliders.At(c).layer) & mask_)) return m_closestHitFraction;
    // Set together with the base class's fraction, point and normal, so all of them describe the
    // same hit. Recording it before the layer check would pair a rejected collider with an older
    // hit point.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  uint32_t collider = kNoSlot;

 private:
  const PhysicsWorld::Impl& impl_;
  uint32_t mask_;
  btScalar length_ = 0;
  btVector3 inverseDirection_;
  unsigned int directionSigns_[3] = {0, 0, 0};
};

// Offers the grid's candidates to Bullet's own per-object ray test, as the broad phase would.
class GridTester final : public LineCastGrid::Tester {
 public:
  GridTester(LineCallback& callback, const btVector3& from, const btVector3& to)
      : callback_(callback),
        from_(btQuaternion::getIdentity(), from),
        to_(btQuaternion::getIdentity(), to) {}

  // Returns the nearest fraction so far even when this object was skipped or missed; 1 means
  // nothing has been hit yet.
  btScalar Test(btCollisionObject& o) override {
    if (callback_.needsCollision(o.getBroadphaseHandle())) {
      btCollisionWorld::rayTestSingle(from_, to_, &o, o.getCollisionShape(), o.getWorldTransform(),
                                      callback_);
    }
    return callback_.m_closestHitFraction;
  }

 private:
  LineCallback& callback_;
  btTransform from_, to_;
};

// Gathers collider slots touching the probe. The list can hold duplicates, since one pair may
// yield several contact points; OverlapSphere removes them afterwards.
class SphereCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  SphereCallback(const PhysicsWorld::Impl& impl, const btCollisionObject* probe, uint32_t mask,
                 bool triggers)
      : impl_(impl), probe_(probe), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The second user index holds the object's kind. Objects of other kinds are left out before
    // ColliderOf is asked about them.
    if (o->getUserIndex2() != static_cast<int>(ObjectKind::Body) &&
        o->getUserIndex2() != static_cast<int>(ObjectKind::Collider)) {
      return false;
    }
    if (!triggers_ && IsTriggerObject(o)) return false;
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    // Bullet also reports points that are close but still apart. A positive distance is such a
    // gap; exactly 0 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the pair in either order, so the other object and its child index must
    // be taken from the same side.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    const int child = probeFirst ? index1 : index0;
    const uint32_t c = impl_.ColliderOf(other->getCollisionObject(), child);
    if (c != kNoSlot && ((1u << impl_.colliders.At(c).layer) & mask_)) found.push_back(c);
    return 0;
  }

  std::vector<uint32_t> found;

 private:
  const PhysicsWorld::Impl& impl_;
  const btCollisionObject* probe_;
  uint32_t mask_;
  bool triggers_;
};

}  // namespace

std::optional<LineHit> PhysicsWorld::LineCast(glm::vec3 from, glm::vec3 to,
                                              uint32_t layerMask) const {
  // A NaN or infinite end point is answered as a miss before it can reach the grid or Bullet.
  if (!IsFinite(from) || !IsFinite(to)) return std::nullopt;
  const btVector3 a = ToBt(from), b = ToBt(to);
  LineCallback callback(*impl_, layerMask, a, b);
  GridTester tester(callback, a, b);
  impl_->lineCastGrid.Cast(impl_->world->getCollisionObjectArray(), a, b, tester);
  if (!callback.hasHit() || callback.collider == kNoSlot) return std::nullopt;
  const ColliderRecord& c = impl_->colliders.At(callback.collider);
  LineHit hit;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
  // The fraction runs from 0 at the start to 1 at the end: 0.25 on a 10 m line gives 2.5 m.
  hit.distance = glm::length(to - from) * callback.m_closestHitFraction;
  hit.collider = impl_->ColliderHandle(callback.collider);
  hit.body = impl_->BodyHandle(c.body);
  hit.colliderUserData = c.userData;
  // A collider without a body has kNoSlot here, which must not be used to index the body table, so
  // its body data is reported as 0.
  hit.bodyUserData = c.body == kNoSlot ? 0 : impl_->bodies.At(c.body).userData;
  return hit;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                    uint32_t layerMask,
                                                    bool includeTriggers) const {
  std::vector<ColliderId> result;
  // Bad input gives an empty list. A radius of 0 passes and is raised to 1e-4 below, which makes
  // it nearly a point test.
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) return result;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives on the stack and is not added to the world; contactTest only needs its shape
  // and pose, and both outlive the call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereCallback callback(*impl_, &probe, layerMask, includeTriggers);
  impl_->world->contactTest(&probe, callback);
  // std::unique drops only neighbouring duplicates, so sorting must come first: {7, 3, 7} becomes
  // {3, 7}. The result is therefore in slot order, not by distance.
  std::sort(callback.found.begin(), callback.found.end());
  callback.found.erase(std::unique(callback.found.begin(), callback.found.end()),
                       callback.found.end());
  for (uint32_t c : callback.found) result.push_back(impl_->ColliderHandle(c));
  return result;
}

void PhysicsWorld::CollectDebugData(PhysicsDebugData& out) const {
  out.Clear();
  const Impl& w = *impl_;
  w.colliders.ForEach([&](uint32_t slot, const ColliderRecord& c) {
    // A collider without a body has its own presence in the world; one on a body is present
    // through that body and must also be enabled.
    const bool live = c.body == kNoSlot ? c.inWorld : c.enabled && w.bodies.At(c.body).inWorld;
    if (!live) return;
    const btTransform pose = w.ColliderWorld(c);
    const ScaledDimensions d =
        ScaledDimensionsOf(c.shape, c.size, c.radius, c.height, c.axis, c.scale);
    DebugCollider dc;
    dc.id = w.ColliderHandle(slot);
    dc.shape = c.shape;
    dc.position = ToGlm(pose.getOrigin());
    dc.rotation = ToGlm(pose.getRotation());
    dc.size = d.halfExtents * 2.0f;
    dc.radius = d.radius;
    dc.height = d.height;
    dc.axis = c.axis;
    dc.isTrigger = c.isTrigger;
    dc.hasBody = c.body != kNoSlot;
    // The hasBody test must stay first, as it keeps kNoSlot from reaching the body table.
    dc.sleeping = dc.hasBody && w.bodies.At(c.body).rigid->getActivationState() == ISLAND_SLEEPING;
    if (c.shape == ColliderShape::Mesh) {
      dc.meshVertices = c.scaledVertices;
      dc.meshIndices = c.meshIndices;
    }
    out.colliders.push_back(dc);
  });
  // These are the events of the last accepted step, which stay in place until the next one clears
  // them.
  for (const ContactEvent& e : w.contactEvents) {
    for (int i = 0; i < e.pointCount; ++i) {
      out.contacts.push_back(DebugContact{e.points[static_cast<size_t>(i)].point,
                                          e.points[static_cast<size_t>(i)].normal});
    }
  }
  w.joints.ForEach([&](uint32_t slot, const JointRecord& j) {
    if (!j.inWorld) return;
    const btTransform frame = w.BodyTransform(w.bodies.At(j.body)) * j.frameInBody;
    // Without a connected body, frameInConnected is already a world pose and is used as it stands.
    const btTransform connected =
        j.connected == kNoSlot ? j.frameInConnected
                               : w.BodyTransform(w.bodies.At(j.connected)) * j.frameInConnected;
    out.joints.push_back(DebugJoint{w.JointHandle(slot), ToGlm(frame.getOrigin()),
                                    ToGlm(connected.getOrigin()), ToGlm(frame.getRotation()),
                                    j.fixed});
  });
}

}  // namespace rb
