// Bodies: creation, mass properties, poses, velocities, flags and forces.
#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/ContinuousWorld.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

// RebuildBody and ApplyMassProperties do not touch the sleeping thresholds, so setting them once
// in CreateBody is enough. Bullet counts a body as resting while its linear and angular speeds are
// both below their limits.
constexpr btScalar kSleepLinear = btScalar(0.05);   // m/s
constexpr btScalar kSleepAngular = btScalar(0.05);  // rad/s

// The test on |w| accepts q and -q alike, since both stand for the same rotation. The tolerances
// are about 1e-6 m of offset and, as w = cos(angle/2), about 0.0028 rad of turn.
bool IsIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < btScalar(1e-12) && std::abs(std::abs(q.getW()) - 1) < 1e-6f;
}

// Describes one collider for ComputeMassFrame, with its dimensions already scaled and its pose
// given in the body's frame rather than the world's.
MassPart PartOf(const ColliderRecord& c, const btTransform& local) {
  const ScaledDimensions d = ScaledDimensionsOf(c.shape, c.size, c.radius, c.height, c.axis, c.scale);
  MassPart part;
  part.shape = c.shape;
  part.local = local;
  part.halfExtents = ToBt(d.halfExtents);
  part.radius = d.radius;
  part.height = d.height;
  part.axis = d.axis;
  return part;
}

}  // namespace

// --- Internals -------------------------------------------------------------------------------

btTransform PhysicsWorld::Impl::ColliderLocal(const ColliderRecord& c) const {
  return MakeTransform(c.center, c.rotation);
}

// For a collider without a body, center and rotation already hold the world pose, so the local
// transform is the answer. RemoveBody relies on this when it turns a body's colliders into static
// ones.
btTransform PhysicsWorld::Impl::ColliderWorld(const ColliderRecord& c) const {
  if (c.body == kNoSlot) return ColliderLocal(c);
  return BodyTransform(bodies.At(c.body)) * ColliderLocal(c);
}

// Bullet multiplies angular response by this factor per world axis, so 0 blocks an axis and 1
// leaves it free. Locks (true, false, true) give (0, 1, 0), a body that turns about y only. The
// factor does not remove spin the body already has; SetRotationLocks does that itself.
void PhysicsWorld::Impl::ApplyLocks(BodyRecord& b) {
  b.rigid->setAngularFactor(
      btVector3(b.locks.x ? 0.0f : 1.0f, b.locks.y ? 0.0f : 1.0f, b.locks.z ? 0.0f : 1.0f));
}

// Kinematic bodies and those with canSleep off are held permanently active. The second branch only
// acts on a body leaving a disabled state, so a body that is asleep or about to sleep is left as
// it is. forceActivationState is needed because Bullet's setActivationState refuses to leave the
// two disabled states.
void PhysicsWorld::Impl::ApplyActivation(BodyRecord& b) {
  if (b.kinematic || !b.canSleep) {
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.rigid->getActivationState() == DISABLE_DEACTIVATION ||
             b.rigid->getActivationState() == DISABLE_SIMULATION) {
    b.rigid->forceActivationState(ACTIVE_TAG);
    // Without this reset, rest time counted earlier could send the body to sleep at once.
    b.rigid->setDeactivationTime(0);
  }
}

// Acts only on a sleeping body or one about to sleep, so DISABLE_DEACTIVATION set by
// ApplyActivation survives. Passing true makes activate work on kinematic bodies too.
void PhysicsWorld::Impl::Wake(BodyRecord& b) {
  if (b.rigid->getActivationState() == ISLAND_SLEEPING ||
      b.rigid->getActivationState() == WANTS_DEACTIVATION) {
    b.rigid->activate(true);
  }
}

// Pushes the record's mass, inertia, flags, locks and sleep mode into Bullet. The flags are read
// before setMassProps, which changes the static bit by itself, and written back afterwards with
// that bit set explicitly. The caller deals with world membership: a change of kinematic state
// needs the body out of the world, while a plain mass change does not.
void PhysicsWorld::Impl::ApplyMassProperties(BodyRecord& b) {
  int flags = b.rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) {
    b.rigid->setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks zero-mass bodies static; a kinematic one must stay in the moving set.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    // Inertia is stored per kilogram, so a new mass needs no new look at the colliders: 0.5 per kg
    // on a 4 kg body gives 2.
    b.rigid->setMassProps(b.mass, b.inertiaPerKg * b.mass);
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  b.rigid->setCollisionFlags(flags);
  b.rigid->updateInertiaTensor();
  ApplyLocks(b);
  ApplyActivation(b);
}

// A body with a part thinner than this gets continuous collision (weapons, items); thicker ones
// would have to cross a wall's thickness in one step to pass it.
constexpr btScalar kSmallPart = btScalar(0.5);

void PhysicsWorld::Impl::ApplyContinuous(BodyRecord& b) {
  // Past half its thinnest part's thickness in a step a body can be pushed out on the far side
  // of what it entered.
  const btScalar half = b.shapeColliders.empty() ? 0 : ThinnestHalfExtent(*b.rigid->getCollisionShape());
  // A plate 0.1 thick has half = 0.05, and 0.1 is below 0.5, so its threshold becomes 0.05. A cube
  // with 1 m sides has half = 0.5 and gets 0, as does a body without solid colliders. The shape is
  // read from the rigid body, so this must run after setCollisionShape.
  b.continuousThreshold = half > 0 && 2 * half < kSmallPart ? half : 0;
}

// Takes the pose of the body's own origin. Bullet's transform sits at the centre of mass, hence
// the product with comFrame. Velocities are left alone, so a teleported body keeps moving as it
// did.
void PhysicsWorld::Impl::PlaceBody(BodyRecord& b, const btTransform& pose, bool impliedMotion) {
  const btTransform t = pose * b.comFrame;
  b.rigid->setWorldTransform(t);
  // A kinematic body derives its velocity from where it was to where it is; a teleport must
  // not look like motion.
  if (!impliedMotion) b.rigid->setInterpolationWorldTransform(t);
  // The world-space inertia depends on orientation, so it has to follow the new transform.
  b.rigid->updateInertiaTensor();
  // The box can only be updated while the object has a broadphase proxy, which it has only inside
  // the world.
  if (b.inWorld) world->updateSingleAabb(b.rigid.get());
  Wake(b);
}

// Recomputes the body's shape, centre of mass and inertia from its colliders while its origin
// stays where it was. It must run whenever a solid collider is added, removed, enabled, moved or
// reshaped, or the explicit centre changes. A body outside the world is rebuilt just the same and
// stays outside.
void PhysicsWorld::Impl::RebuildBody(uint32_t slot) {
  BodyRecord& b = bodies.At(slot);
  const bool wasInWorld = b.inWorld;
  if (wasInWorld) {
    // Taking the body out first drops the contact pairs Bullet cached for the old shape, and lets
    // the new shape enter the broadphase with a fresh box.
    world->removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  // The pose has to be read before comFrame is overwritten below, since it is worked out from the
  // old centre of mass.
  const btTransform pose = BodyTransform(b);
  // Velocities belong to the centre of mass and are kept as they are when it moves.
  const btVector3 velocity = b.rigid->getLinearVelocity();
  const btVector3 omega = b.rigid->getAngularVelocity();

  b.shapeColliders.clear();
  std::vector<MassPart> parts;
  for (uint32_t c : b.colliders) {
    const ColliderRecord& rec = colliders.At(c);
    // Disabled colliders add neither shape nor mass, and triggers live in objects of their own.
    if (!rec.enabled || rec.isTrigger) continue;
    // The order of shapeColliders is also the order of the compound's children. ColliderOf turns a
    // child index back into a collider through it, so both must be filled in the same sequence.
    b.shapeColliders.push_back(c);
    // A mesh joins the collision shape but gives no part to the mass computation.
    if (rec.shape != ColliderShape::Mesh) parts.push_back(PartOf(rec, ColliderLocal(rec)));
  }
  std::optional<btVector3> center;
  if (b.explicitCenter) center = ToBt(*b.explicitCenter);
  const MassFrame mass = ComputeMassFrame(parts, center);
  b.comFrame = mass.frame;
  b.inertiaPerKg = mass.inertiaPerKg;

  // The collider's own shape when it alone makes the body and sits on the centre of mass.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.shapeColliders.size()));
  // Child poses are given relative to the centre of mass, because that is the origin of Bullet's
  // body frame. One collider centred at (0, 1, 0), unrotated, with the mass centre also there,
  // ends up at identity and is used directly. With an explicit centre of (0, 0, 0) it keeps an
  // offset of (0, 1, 0) and needs the compound.
  const btTransform toCenter = b.comFrame.inverse();
  if (b.shapeColliders.size() == 1 &&
      IsIdentity(toCenter * ColliderLocal(colliders.At(b.shapeColliders[0])))) {
    // The compound stays empty here but is still stored. ColliderOf compares the body's shape with
    // it to tell the two cases apart.
    b.rigid->setCollisionShape(colliders.At(b.shapeColliders[0]).btShape.get());
  } else {
    for (uint32_t c : b.shapeColliders) {
      const ColliderRecord& rec = colliders.At(c);
      compound->addChildShape(toCenter * ColliderLocal(rec), rec.btShape.get());
    }
    b.rigid->setCollisionShape(compound.get());
  }
  // The old compound is destroyed by this assignment, so the body must already point at its new
  // shape. With no solid collider the body keeps an empty compound, as it needs some shape.
  b.compound = std::move(compound);

  ApplyMassProperties(b);
  ApplyContinuous(b);
  b.rigid->setCenterOfMassTransform(pose * b.comFrame);
  // For a kinematic body, setCenterOfMassTransform stores the previous transform as the
  // interpolation one. Overwriting it stops a moved centre of mass from being read as motion.
  b.rigid->setInterpolationWorldTransform(pose * b.comFrame);
  if (!b.kinematic) {
    b.rigid->setLinearVelocity(velocity);
    b.rigid->setAngularVelocity(omega);
  }
  if (wasInWorld) {
    world->addRigidBody(b.rigid.get());
    b.inWorld = true;
    RefreshObjectFilter(b.rigid.get(), /*newProxy=*/true);
  }
  // Comes last, when comFrame and world membership have their final values.
  RefreshJointsOf(slot);
}

// Expects a body that RebuildBody has already given its shape and mass. Calling it on a body that
// is already in the world does nothing.
void PhysicsWorld::Impl::AddBodyToWorld(uint32_t slot) {
  BodyRecord& b = bodies.At(slot);
  if (b.inWorld) return;
  world->addRigidBody(b.rigid.get());
  // Must be set before the loops below: ColliderShouldSimulate reads it to decide whether the
  // body's triggers may enter the world.
  b.inWorld = true;
  RefreshObjectFilter(b.rigid.get(), /*newProxy=*/true);
  ApplyActivation(b);
  // Wakes a body that was asleep when it left the world. It does not undo DISABLE_DEACTIVATION,
  // because activate goes through setActivationState.
  b.rigid->activate(true);
  for (uint32_t c : b.colliders) AttachCollider(c);
  for (uint32_t j : b.joints) RefreshJointMembership(j);
}

// Mirrors AddBodyToWorld in reverse order. The flag is cleared first so that the joint refresh
// sees the body as gone, and the rigid body leaves after its joints and triggers. The record and
// its Bullet objects stay alive, so the body can be added again.
void PhysicsWorld::Impl::RemoveBodyFromWorld(uint32_t slot) {
  BodyRecord& b = bodies.At(slot);
  if (!b.inWorld) return;
  b.inWorld = false;
  for (uint32_t j : b.joints) RefreshJointMembership(j);
  for (uint32_t c : b.colliders) DetachCollider(c);
  world->removeRigidBody(b.rigid.get());
}

// --- Creation and removal ----------------------------------------------------------------------

PhysicsResult<BodyId> PhysicsWorld::CreateBody(const BodyDef& def) {
  constexpr const char* call = "CreateBody";
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The list evaluates all the checks before the loop starts, and the first failure in list order
  // is returned. CheckRotation also fills rotation, which is used below in place of def.rotation.
  for (const PhysicsStatus& s :
       {CheckFinite(call, "position", def.position), CheckRotation(call, "rotation", def.rotation, rotation),
        CheckFinite(call, "velocity", def.velocity),
        CheckFinite(call, "angular velocity", def.angularVelocity),
        CheckNonNegative(call, "drag", def.drag),
        CheckNonNegative(call, "angular drag", def.angularDrag),
        def.centerOfMass ? CheckFinite(call, "centre of mass", *def.centerOfMass)
                         : PhysicsStatus::Ok()}) {
    if (!s.IsOk()) return s;
  }
  if (auto s = impl_->CheckRoom(call); !s.IsOk()) return s;
  // Written as !(mass > 0) so that NaN is caught along with zero and negative numbers. NaN and
  // infinity report NonFinite, while 0 or -2 report InvalidValue.
  if (!(def.mass > 0) || !std::isfinite(def.mass)) {
    return Refuse(IsFinite(def.mass) ? PhysicsError::InvalidValue : PhysicsError::NonFinite, call,
                  "mass must be a positive number (got " + Describe(def.mass) + ")");
  }

  BodyRecord rec;
  rec.mass = def.mass;
  rec.drag = def.drag;
  rec.angularDrag = def.angularDrag;
  rec.kinematic = def.isKinematic;
  rec.useGravity = def.useGravity;
  rec.canSleep = def.canSleep;
  rec.enabled = def.enabled;
  rec.locks = def.lockRotation;
  rec.explicitCenter = def.centerOfMass;
  rec.userData = def.userData;
  // Bullet needs a shape and an inertia at construction. This empty compound and the (1, 1, 1)
  // below only stand in until RebuildBody sets the real ones.
  rec.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, rec.compound.get(),
                                                btVector3(1, 1, 1));
  rec.rigid = std::make_unique<btRigidBody>(info);
  rec.rigid->setFlags(0);  // no gyroscopic terms: they leak rotation past locks
  rec.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
  rec.rigid->setWorldTransform(MakeTransform(def.position, rotation));
  rec.rigid->setLinearVelocity(ToBt(def.velocity));
  rec.rigid->setAngularVelocity(ToBt(def.angularVelocity));

  // rec is spent after the move, so the record is fetched again from its slot. The rigid body and
  // the compound are heap objects held by pointer, so the links between them survive the move.
  const auto [index, generation] = impl_->bodies.Insert(std::move(rec));
  BodyRecord& b = impl_->bodies.At(index);
  // These two indices lead from a Bullet object back to its record. ColliderOf checks the kind
  // before it trusts the slot.
  b.rigid->setUserIndex(static_cast<int>(index));
  b.rigid->setUserIndex2(static_cast<int>(ObjectKind::Body));
  impl_->StoreInfo(*b.rigid);
  // The body is not in the world yet, so this only builds its shape and mass. A disabled body
  // stops here and enters the world later through SetEnabled.
  impl_->RebuildBody(index);
  if (b.enabled) impl_->AddBodyToWorld(index);
  return BodyId{index, generation};
}

PhysicsStatus PhysicsWorld::RemoveBody(BodyId id) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("RemoveBody");
  // A copy, so that the loop does not walk the body's own list while the joints in it are being
  // destroyed.
  const std::vector<uint32_t> attachedJoints = b->joints;
  for (uint32_t j : attachedJoints) impl_->DestroyJoint(j);
  impl_->RemoveBodyFromWorld(id.index);
  // The colliders stay behind as static colliders at their current world pose.
  const btTransform pose = impl_->BodyTransform(impl_->bodies.At(id.index));
  const std::vector<uint32_t> attached = impl_->bodies.At(id.index).colliders;
  // Rebuilding with an empty list makes the body let go of the colliders' shapes before they move
  // to static objects.
  impl_->bodies.At(id.index).colliders.clear();
  impl_->RebuildBody(id.index);
  for (uint32_t c : attached) {
    ColliderRecord& rec = impl_->colliders.At(c);
    impl_->DetachCollider(c);
    // Must be computed while the record still holds the local pose. With the body at (10, 0, 0),
    // unrotated, and the collider at (0, 1, 0), the collider is left at (10, 1, 0).
    const btTransform world = pose * impl_->ColliderLocal(rec);
    rec.center = ToGlm(world.getOrigin());
    rec.rotation = ToGlm(world.getRotation());
    rec.body = kNoSlot;
    // Drops the object of a trigger that rode on the body, so AttachCollider makes a new one with
    // static flags. Enabled colliders enter the world here even if the body itself was disabled.
    rec.object.reset();
    impl_->AttachCollider(c);
  }
  impl_->bodies.Remove(id.index);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }

// --- Pose --------------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::Position(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(impl_->BodyTransform(*b).getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::Rotation(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(impl_->BodyTransform(*b).getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Teleports the body's origin and keeps its rotation and velocity. A pending MovePosition target
// is dropped, or it would pull the body away again; a pending MoveRotation stays. SyncTriggers
// brings along triggers, which are separate objects and do not follow the body by themselves.
PhysicsStatus PhysicsWorld::SetPosition(BodyId id, glm::vec3 position) {
  constexpr const char* call = "SetPosition";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "position", position); !s.IsOk()) return s;
  btTransform pose = impl_->BodyTransform(*b);
  pose.setOrigin(ToBt(position));
  impl_->PlaceBody(*b, pose, false);
  b->movePosition.reset();
  impl_->SyncTriggers();
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetRotation(BodyId id, glm::quat rotation) {
  constexpr const char* call = "SetRotation";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  if (auto s = CheckRotation(call, "rotation", rotation, q); !s.IsOk()) return s;
  btTransform pose = impl_->BodyTransform(*b);
  // Turns the body about its own origin, so an off-centre centre of mass changes its place in the
  // world.
  pose.setRotation(ToBt(q));
  impl_->PlaceBody(*b, pose, false);
  b->moveRotation.reset();
  impl_->SyncTriggers();
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::MovePosition(BodyId id, glm::vec3 position) {
  constexpr const char* call = "MovePosition";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "position", position); !s.IsOk()) return s;
  // Only records the target; the pose does not change in this call. A later call replaces a target
  // still pending, and SetPosition and SetKinematic discard it.
  b->movePosition = position;
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::MoveRotation(BodyId id, glm::quat rotation) {
  constexpr const char* call = "MoveRotation";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  if (auto s = CheckRotation(call, "rotation", rotation, q); !s.IsOk()) return s;
  b->moveRotation = q;
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

// --- Velocity ----------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
  // This is the velocity of the centre of mass, not of the body's origin; the two differ when the
  // body spins and the points do not coincide.
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

PhysicsStatus PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
  constexpr const char* call = "SetVelocity";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "velocity", velocity); !s.IsOk()) return s;
  // A kinematic body accepts the call and ignores it, but bad numbers and dead handles are still
  // reported because those checks come first.
  if (b->kinematic) return PhysicsStatus::Ok();
  b->rigid->setLinearVelocity(ToBt(velocity));
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(b->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

BodyState PhysicsWorld::State(BodyId id) const {
  BodyState state;
  const BodyRecord* b = impl_->Find(id);
  if (!b) return state;
  const btTransform pose = impl_->BodyTransform(*b);
  state.position = ToGlm(pose.getOrigin());
  state.rotation = ToGlm(pose.getRotation());
  state.velocity = ToGlm(b->rigid->getLinearVelocity());
  state.angularVelocity = ToGlm(b->rigid->getAngularVelocity());
  return state;
}

PhysicsStatus PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
  constexpr const char* call = "SetAngularVelocity";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "angular velocity", angularVelocity); !s.IsOk()) return s;
  if (b->kinematic) return PhysicsStatus::Ok();
  // The angular factor removes locked axes: with x and z locked, (1, 2, 3) becomes (0, 2, 0).
  b->rigid->setAngularVelocity(ToBt(angularVelocity) * b->rigid->getAngularFactor());
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::PointVelocity(BodyId id, glm::vec3 point) const {
  const BodyRecord* b = impl_->Find(id);
  if (!b || !IsFinite(point)) return glm::vec3(0.0f);
  // Computes v + w x r, where r is the world-space offset from the centre of mass, not a point in
  // the body's rotated frame. With v = (1, 0, 0), w = (0, 2, 0) and r = (0, 0, 1) the result is
  // (3, 0, 0).
  return ToGlm(b->rigid->getVelocityInLocalPoint(ToBt(point) - b->rigid->getCenterOfMassPosition()));
}

// --- Mass ----------------------------------------------------------------------------------------

float PhysicsWorld::Mass(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  // Read from the record, so a kinematic body reports its assigned mass although Bullet holds zero
  // for it.
  return b ? b->mass : 0.0f;
}

PhysicsStatus PhysicsWorld::SetMass(BodyId id, float mass) {
  constexpr const char* call = "SetMass";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (!std::isfinite(mass)) return CheckFinite(call, "mass", mass);
  if (!(mass > 0)) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "mass must be positive (got " + Describe(mass) + ")");
  }
  b->mass = mass;
  // On a kinematic body the new mass is only stored, and it takes effect once SetKinematic makes
  // the body dynamic.
  impl_->ApplyMassProperties(*b);
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::InertiaTensor(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  // These are the diagonal values along the axes of comFrame, which may be rotated against the
  // body's own axes.
  return b ? ToGlm(b->inertiaPerKg * b->mass) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(b->comFrame.getOrigin()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? ToGlm(b->rigid->getCenterOfMassPosition()) : glm::vec3(0.0f);
}

PhysicsStatus PhysicsWorld::SetCenterOfMass(BodyId id, glm::vec3 localCenter) {
  constexpr const char* call = "SetCenterOfMass";
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle(call);
  if (auto s = CheckFinite(call, "centre of mass", localCenter); !s.IsOk()) return s;
  b->explicitCenter = localCenter;
  // The compound's children are placed relative to the centre of mass, so moving it means
  // rebuilding them. The body's origin stays in place.
  impl_->RebuildBody(id.index);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::ResetCenterOfMass(BodyId id) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("ResetCenterOfMass");
  b->explicitCenter.reset();
  impl_->RebuildBody(id.index);
  return PhysicsStatus::Ok();
}

// --- Flags ---------------------------------------------------------------------------------------

float PhysicsWorld::Drag(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? b->drag : 0.0f;
}

PhysicsStatus PhysicsWorld::SetDrag(BodyId id, float drag) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetDrag");
  if (auto s = CheckNonNegative("SetDrag", "drag", drag); !s.IsOk()) return s;
  // The value is kept in the record only; Bullet's own damping is not set here.
  b->drag = drag;
  return PhysicsStatus::Ok();
}

float PhysicsWorld::AngularDrag(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? b->angularDrag : 0.0f;
}

PhysicsStatus PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetAngularDrag");
  if (auto s = CheckNonNegative("SetAngularDrag", "angular drag", angularDrag); !s.IsOk()) {
    return s;
  }
  b->angularDrag = angularDrag;
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b && b->kinematic;
}

// Switches modes without rebuilding the shape, since neither the shape nor comFrame depends on the
// mode. The body is out of the world while its flags and mass change.
PhysicsStatus PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetKinematic");
  if (b->kinematic == kinematic) return PhysicsStatus::Ok();
  // Bullet keeps static, kinematic and dynamic objects in different sets: re-insert.
  const bool wasInWorld = b->inWorld;
  if (wasInWorld) impl_->world->removeRigidBody(b->rigid.get());
  b->inWorld = false;
  b->kinematic = kinematic;
  impl_->StoreInfo(*b->rigid);
  for (uint32_t c : b->colliders) {
    // Only triggers riding on the body have an object of their own here; solid colliders are
    // covered by the body's entry.
    if (btCollisionObject* own = impl_->colliders.At(c).object.get()) impl_->StoreInfo(*own);
  }
  b->movePosition.reset();
  b->moveRotation.reset();
  impl_->ApplyMassProperties(*b);
  if (kinematic) {
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Makes the last and current transforms equal, so a body that has just become kinematic does not
  // derive a velocity from earlier motion.
  b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
  if (wasInWorld) {
    impl_->world->addRigidBody(b->rigid.get());
    b->inWorld = true;
    impl_->RefreshObjectFilter(b->rigid.get(), /*newProxy=*/true);
    b->rigid->activate(true);
  }
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::UsesGravity(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b && b->useGravity;
}

PhysicsStatus PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetUseGravity");
  b->useGravity = useGravity;
  // A sleeping body is not simulated, so without this it would hang in place after gravity is
  // switched on.
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

glm::bvec3 PhysicsWorld::RotationLocks(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? b->locks : glm::bvec3(false);
}

PhysicsStatus PhysicsWorld::SetRotationLocks(BodyId id, glm::bvec3 locks) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetRotationLocks");
  b->locks = locks;
  impl_->ApplyLocks(*b);
  // Cancels spin already present about axes that are now locked; the factor alone would let it go
  // on.
  b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() * b->rigid->getAngularFactor());
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::CanSleep(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b && b->canSleep;
}

PhysicsStatus PhysicsWorld::SetCanSleep(BodyId id, bool canSleep) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetCanSleep");
  b->canSleep = canSleep;
  impl_->ApplyActivation(*b);
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  // A body that is merely about to sleep (WANTS_DEACTIVATION) still counts as awake.
  return b && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

PhysicsStatus PhysicsWorld::WakeUp(BodyId id) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("WakeUp");
  impl_->Wake(*b);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b && b->enabled;
}

PhysicsStatus PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetEnabled");
  // Disabling keeps the record, pose and colliders, and the handle stays valid. Only membership in
  // the world changes.
  if (b->enabled == enabled) return PhysicsStatus::Ok();
  b->enabled = enabled;
  if (enabled) {
    impl_->AddBodyToWorld(id.index);
  } else {
    impl_->RemoveBodyFromWorld(id.index);
  }
  return PhysicsStatus::Ok();
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
  const BodyRecord* b = impl_->Find(id);
  return b ? b->userData : 0;
}

PhysicsStatus PhysicsWorld::SetUserData(BodyId id, uint64_t userData) {
  BodyRecord* b = impl_->Find(id);
  if (!b) return InvalidHandle("SetUserData");
  b->userData = userData;
  return PhysicsStatus::Ok();
}

}  // namespace rb
