#pragma once
// Platform-private: which Bullet objects touch and how their contacts are tuned. Pairs are
// filtered by the layer matrix, by body kind (two solid colliders need a dynamic body between
// them, a trigger pair needs any body) and by joints that switch collision off. The rules are
// evaluated every step, so flag and layer changes act at once, and a pair the rules reject
// loses its cached contacts rather than keeping stale ones.
#include <btBulletCollisionCommon.h>

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"

namespace rb::physics_detail {

/// What a Bullet collision object stands for (its user index 2; user index 1 is the slot).
enum class ObjectKind : int { Body = 1, Collider = 2 };

/// What the rules need to know of one collision object.
struct ObjectInfo {
  uint32_t body = UINT32_MAX;  // slot of the body it belongs to, if any
  bool dynamic = false;        // belongs to a non-kinematic body
  bool trigger = false;
};

class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl* owner);

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  /// Contacts of two bodies held together by a fixed joint are kept (and reported) but not solved.
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
  /// The world's rules alone (activity aside): may these two ever touch now?
  bool RulesAllow(const btCollisionObject* a, const btCollisionObject* b) const;
  /// True when the pair has no contact points and its shapes are too far apart to gain one
  /// this step, so its narrow phase would change nothing.
  bool ProvablyApart(const btBroadphasePair& pair, const btCollisionObject& a,
                     const btCollisionObject& b);

 private:
  const PhysicsWorld::Impl* owner_;
  btManifoldArray manifolds_;  // scratch
};

/// Keeps static-static and same-body pairs out of the broadphase.
class BroadphaseFilter final : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const PhysicsWorld::Impl* owner) : owner_(owner) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const PhysicsWorld::Impl* owner_;
};

/// Installs Bullet's process-wide hooks used by every world: per-collider material combining
/// and per-collider layer filtering inside compound shapes. They act only on shapes a world
/// has tagged, so other Bullet users in the process are untouched.
void InstallGlobalCallbacks();

/// Tags a shape as collider `slot` of `owner` on `layer`.
void TagShape(btCollisionShape& shape, const PhysicsWorld::Impl* owner, uint32_t slot,
              uint32_t layer);

}  // namespace rb::physics_detail
