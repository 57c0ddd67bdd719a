#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

#include "platform/physics/ContinuousWorld.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

constexpr btScalar kRestitutionThreshold = btScalar(0.5);  // m/s: slower impacts do not bounce

// Sweep and prune: a few hundred boxes that all move a little every step is its best case. It
// keeps its pairs from step to step and only swaps the ends that cross, where Bullet's tree
// searched out every overlapping pair again each step (a tenth of a death match's run time).
// Boxes beyond the extent are clamped to it, which only costs pruning.
constexpr btScalar kBroadphaseExtent = btScalar(4000);  // m either way from the origin
// Every object is a body or a collider (colliders of a body share its handle, so that counts
// them over), and the broad phase's handle 0 is a sentinel.
constexpr uint32_t kSpareHandles = 2;
constexpr uint32_t kLargestMaxObjects = 1u << 20;

// Without its optional tree for line casts and box queries: that tree was re-fitted for every
// box that moved and never rebalanced, which cost far more than the queries it served. The
// queries visit every handle instead, and line casts go through a grid of the boxes
// (LineCastGrid), which every change of a box marks stale.
class SweepAndPrune final : public bt32BitAxisSweep3 {
 public:
  SweepAndPrune(uint32_t maxHandles, LineCastGrid& grid)
      : bt32BitAxisSweep3(btVector3(-1, -1, -1) * kBroadphaseExtent,
                          btVector3(1, 1, 1) * kBroadphaseExtent, maxHandles,
                          /*pairCache=*/nullptr, /*disableRaycastAccelerator=*/true),
        grid_(grid) {}

  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    grid_.MarkStale();
    bt32BitAxisSweep3::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    grid_.MarkStale();
    bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
  }

  // The queries without the tree read a handle's box, which Bullet only stores once the
  // object moves: a static floor would stay invisible to them, and a reused handle would
  // answer with the box of the object that had it before.
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                 int shapeType, void* userPtr, int collisionFilterGroup,
                                 int collisionFilterMask, btDispatcher* dispatcher) override {
    grid_.MarkStale();
    btBroadphaseProxy* proxy = bt32BitAxisSweep3::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask,
        dispatcher);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    return proxy;
  }

 private:
  LineCastGrid& grid_;
};

}  // namespace

PhysicsWorld::Impl::Impl(const WorldDef& def) {
  InstallGlobalCallbacks();
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<FilteringDispatcher>(configuration.get(), this);
  maxObjects = def.maxObjects > 0 ? std::min(def.maxObjects, kLargestMaxObjects)
                                   : WorldDef{}.maxObjects;
  broadphase = std::make_unique<SweepAndPrune>(maxObjects + kSpareHandles, lineCastGrid);
  solver = std::make_unique<DriveSolver>();
  auto continuous = std::make_unique<ContinuousWorld>(dispatcher.get(), broadphase.get(),
                                                     solver.get(), configuration.get());
  continuous->Projection().SetPasses(def.jointPositionPasses);
  world = std::move(continuous);
  // Gravity is integrated by us, per body, before each step.
  world->setGravity(btVector3(0, 0, 0));
  world->setForceUpdateAllAabbs(false);
  btContactSolverInfo& info = world->getSolverInfo();
  info.m_numIterations = def.solverIterations > 0 ? def.solverIterations : 10;
  jointIterations = std::max(def.jointSolverIterations, info.m_numIterations);
  info.m_restitutionVelocityThreshold = kRestitutionThreshold;
  broadphaseFilter = std::make_unique<BroadphaseFilter>(this);
  world->getPairCache()->setOverlapFilterCallback(broadphaseFilter.get());
  gravity = IsFinite(def.gravity) ? def.gravity : glm::vec3(0.0f, -9.81f, 0.0f);
  layerMasks.fill(0xffffffffu);
  fallDepth = std::isnan(def.fallDepth) ? WorldDef{}.fallDepth : def.fallDepth;
}

PhysicsWorld::Impl::~Impl() {
  // Constraints leave first because they refer to rigid bodies. Everything is taken out of the
  // world before any record is freed, so Bullet never holds a pointer to a deleted object.
  joints.ForEach([&](uint32_t, JointRecord& j) {
    if (j.inWorld) world->removeConstraint(j.constraint.get());
    j.inWorld = false;
  });
  colliders.ForEach([&](uint32_t, ColliderRecord& c) {
    if (c.inWorld) world->removeCollisionObject(c.object.get());
    c.inWorld = false;
  });
  bodies.ForEach([&](uint32_t, BodyRecord& b) {
    if (b.inWorld) world->removeRigidBody(b.rigid.get());
    b.inWorld = false;
  });
  joints = {};
  bodies = {};
  colliders = {};
  world->getPairCache()->setOverlapFilterCallback(nullptr);
  // The world goes first, then its parts in reverse order of creation, since each may still use
  // the earlier ones while being destroyed.
  world.reset();
  solver.reset();
  broadphase.reset();
  dispatcher.reset();
  configuration.reset();
}

PhysicsStatus PhysicsWorld::Impl::CheckRoom(const char* call) const {
  if (bodies.LiveCount() + colliders.LiveCount() < maxObjects) return PhysicsStatus::Ok();
  return Refuse(PhysicsError::Unsupported, call,
                "the world already holds " + std::to_string(maxObjects) +
                    " bodies and colliders, its most (WorldDef::maxObjects)");
}

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}
PhysicsWorld::~PhysicsWorld() = default;
// Moving transfers the Impl pointer only; the Impl keeps its address, so the `this` held by the
// dispatcher and filter remains valid.
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

uint64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }
double PhysicsWorld::LibraryStepSeconds() const { return impl_->libraryStepSeconds; }

PhysicsStatus PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (auto s = CheckFinite("SetGravity", "gravity", gravity); !s.IsOk()) return s;
  impl_->gravity = gravity;
  // A body asleep under the old gravity would otherwise stay at rest, so those in the world are
  // woken.
  impl_->bodies.ForEach([&](uint32_t, BodyRecord& b) {
    if (b.inWorld) impl_->Wake(b);
  });
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

PhysicsStatus PhysicsWorld::SetLayerCollision(uint32_t a, uint32_t b, bool collide) {
  if (a > 31 || b > 31) {
    return Refuse(PhysicsError::InvalidValue, "SetLayerCollision",
                  "layers run from 0 to 31 (got " + std::to_string(a) + ", " +
                      std::to_string(b) + ")");
  }
  // Changes one bit in one row. Calling it both ways keeps the table symmetric: ignoring layers 3
  // and 5 clears bit 5 of row 3 and bit 3 of row 5.
  auto set = [&](uint32_t row, uint32_t column) {
    if (collide) {
      impl_->layerMasks[row] |= 1u << column;
    } else {
      impl_->layerMasks[row] &= ~(1u << column);
    }
  };
  set(a, b);
  set(b, a);
  // Filters cache each object's mask; refresh them all.
  impl_->bodies.ForEach([&](uint32_t, BodyRecord& body) {
    if (body.inWorld) impl_->RefreshObjectFilter(body.rigid.get());
  });
  impl_->colliders.ForEach([&](uint32_t, ColliderRecord& c) {
    if (c.inWorld) impl_->RefreshObjectFilter(c.object.get());
  });
  return PhysicsStatus::Ok();
}

// Layers above 31 collide with nothing; the range test also guards the table lookup.
bool PhysicsWorld::LayersCollide(uint32_t a, uint32_t b) const {
  return a <= 31 && b <= 31 && impl_->LayersCollide(a, b);
}

const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const {
  return impl_->contactEvents;
}
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const {
  return impl_->triggerEvents;
}
const std::vector<JointBreakEvent>& PhysicsWorld::JointBreakEvents() const {
  return impl_->jointBreakEvents;
}
const std::vector<BodyResetEvent>& PhysicsWorld::BodyResetEvents() const {
  return impl_->bodyResetEvents;
}

const std::vector<BodyFallEvent>& PhysicsWorld::BodyFallEvents() const {
  return impl_->bodyFallEvents;
}

// --- Filtering support ---------------------------------------------------------------------

namespace {

// ObjectInfo packed into a collision object's third user index: the body slot plus one in the
// low bits, then the dynamic and trigger flags. Objects that are not ours keep Bullet's -1.
constexpr uint32_t kInfoBodyBits = (1u << 29) - 1;
// The flags sit just above the 29 body bits and leave the sign bit clear, so a packed value is
// never negative and cannot be mistaken for -1.
constexpr uint32_t kInfoDynamic = 1u << 29;
constexpr uint32_t kInfoTrigger = 1u << 30;

}  // namespace

ObjectInfo PhysicsWorld::Impl::Describe(const btCollisionObject* object) const {
  ObjectInfo info;
  if (!object || object->getUserIndex3() < 0) return info;
  const uint32_t packed = static_cast<uint32_t>(object->getUserIndex3());
  // Zero in the body bits means no body, hence the offset of one: slot 4 is stored as 5 and read
  // back as 4.
  info.body = (packed & kInfoBodyBits) == 0 ? kNoSlot : (packed & kInfoBodyBits) - 1;
  info.dynamic = (packed & kInfoDynamic) != 0;
  info.trigger = (packed & kInfoTrigger) != 0;
  return info;
}

void PhysicsWorld::Impl::RulesChanged() const {
  if (++rulesEpoch_ < (1u << PairMemo::kEpochBits)) return;
  // Once in 2^29 changes the epochs come round again: no pair may keep an old one that matches.
  rulesEpoch_ = 1;
  if (!world) return;
  btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    PairMemo memo = ReadMemo(pairs[i]);
    memo.rulesEpoch = 0;
    WriteMemo(pairs[i], memo);
  }
}

void PhysicsWorld::Impl::StoreInfo(btCollisionObject& object) const {
  const int before = object.getUserIndex3();
  WorkOutInfo(object);
  // Only an object with pairs can leave a stale verdict behind.
  if (object.getUserIndex3() != before && object.getBroadphaseHandle()) RulesChanged();
}

void PhysicsWorld::Impl::WorkOutInfo(btCollisionObject& object) const {
  ObjectInfo info;
  const uint32_t slot = static_cast<uint32_t>(object.getUserIndex());
  if (object.getUserIndex2() == static_cast<int>(ObjectKind::Body) && bodies.IsAlive(slot)) {
    info.body = slot;
    info.dynamic = !bodies.At(slot).kinematic;
  } else if (object.getUserIndex2() == static_cast<int>(ObjectKind::Collider) &&
             colliders.IsAlive(slot)) {
    const ColliderRecord& c = colliders.At(slot);
    info.trigger = c.isTrigger;
    info.body = c.body;
    info.dynamic = c.body != kNoSlot && !bodies.At(c.body).kinematic;
  } else {
    object.setUserIndex3(-1);
    return;
  }
  const uint32_t body = info.body == kNoSlot ? 0 : info.body + 1;
  object.setUserIndex3(static_cast<int>((body & kInfoBodyBits) | (info.dynamic ? kInfoDynamic : 0) |
                                        (info.trigger ? kInfoTrigger : 0)));
}

uint32_t PhysicsWorld::Impl::ObjectLayerBits(const btCollisionObject* object) const {
  const uint32_t slot = static_cast<uint32_t>(object->getUserIndex());
  if (object->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
    return 1u << colliders.At(slot).layer;
  }
  // A body covers the layers of all its shape colliders: layers 0 and 3 give 1 | 8 = 9. Without
  // colliders it gets no bits.
  uint32_t bits = 0;
  for (uint32_t c : bodies.At(slot).shapeColliders) bits |= 1u << colliders.At(c).layer;
  return bits;
}

void PhysicsWorld::Impl::RefreshObjectFilter(btCollisionObject* object, bool newProxy) {
  btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr;
  if (!proxy) return;
  const uint32_t bits = ObjectLayerBits(object);
  uint32_t mask = 0;
  for (uint32_t layer = 0; layer < 32; ++layer) {
    if ((bits >> layer) & 1u) mask |= layerMasks[layer];
  }
  const int group = static_cast<int>(bits);
  const int masked = static_cast<int>(mask);
  if (!newProxy && (proxy->m_collisionFilterGroup != group || proxy->m_collisionFilterMask != masked)) {
    RulesChanged();
  }
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = masked;
}

void PhysicsWorld::Impl::ForgetPairs(btCollisionObject* object) {
  if (btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr) {
    // Bullet discards the cached collision data of the object's pairs but keeps the pairs
    // themselves, so contacts are worked out anew.
    world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
  }
}

}  // namespace rb
