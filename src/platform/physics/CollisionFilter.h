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

/// What the near callback last worked out for a pair, kept in the pair itself (the word Bullet's
/// pair cache zeroes for a new pair and carries along when it moves pairs), so that the next step
/// need not reach into the pair's objects, algorithm and manifold (cache misses, per pair per step,
/// that grow with the crowd):
/// - the rules' verdict, valid while the world's rules epoch is the one noted (the world moves it
///   on whenever anything the rules read changes);
/// - whether its manifolds were one empty manifold after its last narrow phase, and that
///   manifold's threshold. Contacts change only in the narrow phase, which notes them afresh; a
///   pair whose algorithm is made or dropped forgets them.
struct PairMemo {
  enum Manifolds : uint32_t { kUnknown = 0, kOneEmpty = 1, kOther = 2 };
  static constexpr uint32_t kEpochBits = 29;
  btScalar keep = 0;  // kOneEmpty: the gap (m) under which Bullet would keep a point
  uint32_t manifolds : 2 = kUnknown;
  uint32_t allowed : 1 = 0;
  uint32_t rulesEpoch : kEpochBits = 0;  // 0: never worked out
};
static_assert(sizeof(PairMemo) == sizeof(btBroadphasePair::m_internalInfo1));

PairMemo ReadMemo(const btBroadphasePair& pair);
void WriteMemo(btBroadphasePair& pair, const PairMemo& memo);
void ForgetManifolds(btBroadphasePair& pair);

class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl* owner);

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  /// Contacts of two bodies held together by a fixed joint are kept (and reported) but not solved.
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
  /// The world's rules alone (activity aside): may these two ever touch now?
  bool RulesAllow(const btCollisionObject* a, const btCollisionObject* b) const;
  /// RulesAllow for a broad-phase pair, worked out once per rules epoch (see PairMemo).
  bool RulesAllowPair(btBroadphasePair& pair, const btCollisionObject* a,
                      const btCollisionObject* b) const;
  /// True when the pair has no contact points and its shapes are too far apart to gain one
  /// this step, so its narrow phase would change nothing.
  bool ProvablyApart(btBroadphasePair& pair, const btCollisionObject& a,
                     const btCollisionObject& b);
  /// Notes in the pair what its narrow phase left (see PairMemo).
  void RememberManifolds(btBroadphasePair& pair);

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
