#pragma once
// Platform-private: the state behind PhysicsWorld. Each body is one Bullet rigid body whose
// frame is the body's centre-of-mass frame; its solid colliders are its collision shape (the
// shape itself when there is one collider centred on the centre of mass, else a compound).
// Trigger colliders and static colliders are Bullet collision objects of their own. Gravity,
// forces and drag are integrated here, before Bullet's step, so their form is exactly ours.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ConfigurableConstraint.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DriveSolver.h"
#include "platform/physics/LineCastGrid.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SlotPool.h"

namespace rb {

namespace physics_detail {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

struct BodyRecord {
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;  // when the body is not a single centred shape
  btTransform comFrame = btTransform::getIdentity();  // centre-of-mass frame in body space
  btVector3 inertiaPerKg{btScalar(1) / 6, btScalar(1) / 6, btScalar(1) / 6};
  btScalar continuousThreshold = 0;  // m per step; 0: never swept (see ApplyContinuous)

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool kinematic = false;
  bool useGravity = true;
  bool canSleep = true;
  bool enabled = true;
  bool inWorld = false;
  glm::bvec3 locks{false};
  std::optional<glm::vec3> explicitCenter;
  uint64_t userData = 0;

  std::vector<uint32_t> colliders;       // every collider attached, by slot
  std::vector<uint32_t> shapeColliders;  // solid colliders: compound child i, or the one shape
  std::vector<uint32_t> joints;          // joints naming this body (either side)

  // Accumulated for the next step, world space.
  glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
  glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f},
      angularVelocityChange{0.0f};
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;

  btTransform lastFinite = btTransform::getIdentity();  // centre-of-mass frame, step start
  uint64_t resetStep = 0;  // the last step that reset it (0: never)
  // Velocities before the solver, for contact reports.
  btVector3 stepVelocity{0, 0, 0}, stepAngularVelocity{0, 0, 0}, stepCenter{0, 0, 0};
};

struct ColliderRecord {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  Axis axis = Axis::Y;
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  uint32_t body = kNoSlot;
  bool enabled = true;
  bool isTrigger = false;
  uint32_t layer = 0;
  PhysicsMaterial material;
  uint64_t userData = 0;

  std::vector<glm::vec3> meshVertices;  // local, unscaled
  std::vector<uint32_t> meshIndices;    // proper triangles only
  std::vector<glm::vec3> scaledVertices;  // what the debug view draws
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;

  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // static and trigger colliders only
  bool inWorld = false;
};

struct JointRecord {
  std::unique_ptr<ConfigurableConstraint> constraint;
  std::unique_ptr<btJointFeedback> feedback;
  uint32_t body = kNoSlot;
  uint32_t connected = kNoSlot;  // kNoSlot = the world
  BodyId bodyId;
  BodyId connectedId;
  btTransform frameInBody = btTransform::getIdentity();       // body space
  btTransform frameInConnected = btTransform::getIdentity();  // connected body space / world
  JointDef def;  // motions, limits, drives, targets, break limits (pose fields unused)
  bool fixed = false;
  bool inWorld = false;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  using BodyRecord = physics_detail::BodyRecord;
  using ColliderRecord = physics_detail::ColliderRecord;
  using JointRecord = physics_detail::JointRecord;

  explicit Impl(const WorldDef& def);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Lookups: null for an invalid handle.
  BodyRecord* Find(BodyId id) { return bodies.Find(id.index, id.generation); }
  const BodyRecord* Find(BodyId id) const { return bodies.Find(id.index, id.generation); }
  ColliderRecord* Find(ColliderId id) { return colliders.Find(id.index, id.generation); }
  const ColliderRecord* Find(ColliderId id) const {
    return colliders.Find(id.index, id.generation);
  }
  JointRecord* Find(JointId id) { return joints.Find(id.index, id.generation); }
  const JointRecord* Find(JointId id) const { return joints.Find(id.index, id.generation); }
  BodyId BodyHandle(uint32_t slot) const {
    return slot == physics_detail::kNoSlot ? BodyId{} : BodyId{slot, bodies.Generation(slot)};
  }
  ColliderId ColliderHandle(uint32_t slot) const { return {slot, colliders.Generation(slot)}; }
  JointId JointHandle(uint32_t slot) const { return {slot, joints.Generation(slot)}; }
  // The broad phase has a handle for each object and no more (WorldDef::maxObjects).
  PhysicsStatus CheckRoom(const char* call) const;

  // Poses.
  btTransform BodyTransform(const BodyRecord& b) const {
    return b.rigid->getWorldTransform() * b.comFrame.inverse();
  }
  btTransform ColliderLocal(const ColliderRecord& c) const;
  btTransform ColliderWorld(const ColliderRecord& c) const;

  // Bodies (PhysicsWorldBodies.cpp).
  void AddBodyToWorld(uint32_t slot);
  void RemoveBodyFromWorld(uint32_t slot);
  /// Rebuilds the body's shape and mass properties from its colliders, keeping its pose.
  void RebuildBody(uint32_t slot);
  void ApplyMassProperties(BodyRecord& b);
  /// Continuous collision from the body's size: small bodies sweep when they move fast.
  void ApplyContinuous(BodyRecord& b);
  void ApplyActivation(BodyRecord& b);
  void ApplyLocks(BodyRecord& b);
  void Wake(BodyRecord& b);
  /// Teleports the body's own frame to `pose`, keeping velocities.
  void PlaceBody(BodyRecord& b, const btTransform& pose, bool impliedMotion);
  bool ShouldBeInWorld(const BodyRecord& b) const { return b.enabled; }

  // Colliders (PhysicsWorldColliders.cpp).
  void BuildShape(ColliderRecord& c);  // from the record's shape, dimensions and scale
  void TagShape(uint32_t slot);
  void AttachCollider(uint32_t slot);  // puts the collider into the simulation as it should be
  void DetachCollider(uint32_t slot);  // takes it out (and out of its body's shape)
  bool ColliderShouldSimulate(const ColliderRecord& c) const;
  /// The collider behind a Bullet object and a compound child index (-1: not a child).
  uint32_t ColliderOf(const btCollisionObject* object, int childIndex) const;
  void SyncTriggers();

  // Joints (PhysicsWorldJoints.cpp).
  void ApplyJointFrames(JointRecord& j);
  void ApplyJointSettings(JointRecord& j);
  void RefreshJointMembership(uint32_t slot);
  void DestroyJoint(uint32_t slot);
  void RefreshJointsOf(uint32_t bodySlot);

  // Step (PhysicsWorldStep.cpp).
  void ApplyMoves();
  /// Free bodies sweep past their threshold; a jointed one is held by what it is joined to.
  void ArmContinuous();
  void IntegrateForces(float dt);
  void GuardFinite();
  void ResetBody(uint32_t slot, BodyRecord& b);
  void GuardFalls();
  void BreakJoints();
  /// What the joint applied to its body in the last step: force (N), torque about the anchor.
  glm::vec3 JointForce(const JointRecord& j) const;
  glm::vec3 JointTorque(const JointRecord& j) const;
  void CollectContacts();

  // Filtering.
  /// What the rules need of an object, read from what StoreInfo left on it (the filters ask
  /// for it several times per pair per step, and the records are far apart in memory).
  physics_detail::ObjectInfo Describe(const btCollisionObject* object) const;
  /// Works out an object's ObjectInfo from the records and keeps it on the object; to be
  /// called whenever what it depends on changes (its body, trigger flag, or the body's kind).
  void StoreInfo(btCollisionObject& object) const;
  void WorkOutInfo(btCollisionObject& object) const;
  bool LayersCollide(uint32_t a, uint32_t b) const { return (layerMasks[a] >> b) & 1u; }
  /// Body pairs held together by fixed joints in the simulation, with how many hold each: their
  /// contacts are reported but never solved, since the two cannot move apart anyway and a
  /// resolved overlap would only strain the joint.
  std::unordered_map<uint64_t, int> fixedPairs;
  void CountFixedPair(const physics_detail::JointRecord& j, int delta);
  bool FixedTogether(uint32_t a, uint32_t b) const;
  uint32_t ObjectLayerBits(const btCollisionObject* object) const;
  /// Moves on whenever something the pair rules read changes (an object's info or layer bits, a
  /// joint's membership), so that a pair's remembered verdict is worked out again.
  uint32_t RulesEpoch() const { return rulesEpoch_; }
  void RulesChanged() const;
  /// `newProxy`: the object was just (re)inserted into the broad phase, so none of its pairs
  /// can hold a verdict from before.
  void RefreshObjectFilter(btCollisionObject* object, bool newProxy = false);
  void ForgetPairs(btCollisionObject* object);

  /// Built from the broad phase's boxes, which mark it stale whenever one changes (declared
  /// first: the broad phase reaches it until its last object goes).
  mutable physics_detail::LineCastGrid lineCastGrid;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<physics_detail::FilteringDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  uint32_t maxObjects = 0;
  std::unique_ptr<physics_detail::DriveSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<physics_detail::BroadphaseFilter> broadphaseFilter;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  int jointIterations = 20;
  float fallDepth = 5.0f;
  uint64_t stepCount = 0;
  double libraryStepSeconds = 0.0;
  std::array<uint32_t, 32> layerMasks{};
  mutable uint32_t rulesEpoch_ = 1;  // a cache key: StoreInfo, which moves it on, is const

  physics_detail::SlotPool<BodyRecord> bodies;
  physics_detail::SlotPool<ColliderRecord> colliders;
  physics_detail::SlotPool<JointRecord> joints;

  physics_detail::ContactTracker tracker;
  std::vector<ContactEvent> contactEvents;
  std::vector<TriggerEvent> triggerEvents;
  std::vector<JointBreakEvent> jointBreakEvents;
  std::vector<BodyResetEvent> bodyResetEvents;
  std::vector<BodyFallEvent> bodyFallEvents;
};

}  // namespace rb
