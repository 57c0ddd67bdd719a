// The step: moves, forces, Bullet's simulation, then the guards and the step's events.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

// Points within this distance count as touching (Bullet keeps points up to 2 cm apart).
constexpr btScalar kTouchDistance = btScalar(0.01);

void ClearAccumulators(BodyRecord& b) {
  b.force = b.acceleration = b.impulse = b.velocityChange = glm::vec3(0.0f);
  b.torque = b.angularAcceleration = b.angularImpulse = b.angularVelocityChange = glm::vec3(0.0f);
}

// The clamp stops strong drag from reversing the motion. Drag 2 at dt 0.02 gives 0.96; drag 100
// would give -1 and yields 0 instead.
float DragFactor(float drag, float dt) { return std::max(0.0f, 1.0f - drag * dt); }

}  // namespace

PhysicsStatus PhysicsWorld::Step(float dt) {
  if (!std::isfinite(dt)) return CheckFinite("Step", "dt", dt);
  if (!(dt > 0)) {
    return Refuse(PhysicsError::InvalidValue, "Step", "dt must be positive (got " + Describe(dt) + ")");
  }
  Impl& w = *impl_;
  // Cleared only once dt has been accepted, so a refused call leaves the previous step's events
  // readable.
  w.contactEvents.clear();
  w.triggerEvents.clear();
  w.jointBreakEvents.clear();
  w.bodyResetEvents.clear();
  w.bodyFallEvents.clear();
  ++w.stepCount;

  // Moves go first because IntegrateForces derives a kinematic body's velocity from the pose they
  // set.
  w.ApplyMoves();
  w.ArmContinuous();
  w.IntegrateForces(dt);
  w.SyncTriggers();
  const auto libraryStart = std::chrono::steady_clock::now();
  // With zero substeps allowed, Bullet advances once by exactly dt, with no leftover time carried
  // over and no interpolation between steps.
  w.world->stepSimulation(dt, 0, dt);
  w.libraryStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - libraryStart).count();
  // Runs before the fall check, whose height comparison is false for NaN and would pass over a
  // broken body.
  w.GuardFinite();
  w.GuardFalls();
  w.BreakJoints();
  // Repeated because the simulation, the guards and the joint breaks may have moved or removed
  // bodies since the first call.
  w.SyncTriggers();
  w.CollectContacts();
  return PhysicsStatus::Ok();
}

void PhysicsWorld::Impl::ApplyMoves() {
  bodies.ForEach([&](uint32_t, BodyRecord& b) {
    if (!b.movePosition && !b.moveRotation) return;
    // Starting from the current pose lets a move of position alone keep the rotation, and the
    // reverse.
    btTransform pose = BodyTransform(b);
    if (b.movePosition) pose.setOrigin(ToBt(*b.movePosition));
    if (b.moveRotation) pose.setRotation(ToBt(*b.moveRotation));
    // The request is used up even when the body is out of the world, so it does not take effect
    // later on return.
    b.movePosition.reset();
    b.moveRotation.reset();
    if (b.inWorld) PlaceBody(b, pose, b.kinematic);
  });
}

void PhysicsWorld::Impl::ArmContinuous() {
  bodies.ForEach([&](uint32_t, BodyRecord& b) {
    // A threshold of 0 turns off Bullet's continuous motion test, so jointed bodies go without it.
    // It is set anew each step because a body's joint list can change in between.
    if (b.inWorld) b.rigid->setCcdMotionThreshold(b.joints.empty() ? b.continuousThreshold : 0);
  });
}

// Turns gathered forces, gravity and drag into velocities before Bullet runs. It also records the
// pose, centre and velocities at the start of the step, which ResetBody, JointTorque and
// CollectContacts use after the simulation has changed the live values.
void PhysicsWorld::Impl::IntegrateForces(float dt) {
  bodies.ForEach([&](uint32_t slot, BodyRecord& b) {
    if (!b.inWorld) return;
    btRigidBody& r = *b.rigid;
    b.lastFinite = r.getWorldTransform();
    b.stepCenter = r.getCenterOfMassPosition();
    if (b.kinematic) {
      // The velocity Bullet will derive from this step's move.
      btTransformUtil::calculateVelocity(r.getInterpolationWorldTransform(), r.getWorldTransform(),
                                         dt, b.stepVelocity, b.stepAngularVelocity);
      ClearAccumulators(b);
      return;
    }
    if (!r.isActive()) {
      // A sleeping body gets no gravity, and whatever was gathered for it is dropped, so a force
      // acts only if the body is awake by now.
      b.stepVelocity = r.getLinearVelocity();
      b.stepAngularVelocity = r.getAngularVelocity();
      ClearAccumulators(b);
      return;
    }
    const glm::vec3 g = b.useGravity ? gravity : glm::vec3(0.0f);
    // Force and acceleration scale with dt, impulse and velocity change do not. For mass 2 and dt
    // 0.02, a force of 10 adds 0.1 m/s and an impulse of 4 adds 2 m/s.
    const glm::vec3 dv =
        (g + b.force / b.mass + b.acceleration) * dt + b.impulse / b.mass + b.velocityChange;
    // Only torque and angular impulse pass through the inverse inertia; the other two are already
    // changes of rotation.
    const btVector3 dw = r.getInvInertiaTensorWorld() * ToBt(b.torque * dt + b.angularImpulse) +
                         ToBt(b.angularAcceleration * dt + b.angularVelocityChange);
    // Drag also scales the velocity gained in this step, since it is applied after the sum.
    const btVector3 v = (r.getLinearVelocity() + ToBt(dv)) * DragFactor(b.drag, dt);
    // The angular factor zeroes rotation about locked axes, including any that a torque just
    // added.
    const btVector3 omega =
        (r.getAngularVelocity() + dw) * r.getAngularFactor() * DragFactor(b.angularDrag, dt);
    r.setLinearVelocity(v);
    r.setAngularVelocity(omega);
    b.stepVelocity = v;
    b.stepAngularVelocity = omega;
    ClearAccumulators(b);
    // Forces that overflowed are caught before Bullet sees them (it would drop the body).
    if (!IsFinite(v) || !IsFinite(omega)) ResetBody(slot, b);
  });
}

void PhysicsWorld::Impl::GuardFinite() {
  bodies.ForEach([&](uint32_t slot, BodyRecord& b) {
    if (!b.inWorld) return;
    const btRigidBody& r = *b.rigid;
    // DISABLE_SIMULATION is tested as well, because Bullet gives that state to a body whose bounds
    // have overflowed and then stops moving it.
    if (!IsFinite(r.getWorldTransform()) || !IsFinite(r.getLinearVelocity()) ||
        !IsFinite(r.getAngularVelocity()) || r.getActivationState() == DISABLE_SIMULATION) {
      ResetBody(slot, b);
    }
  });
}

// Puts the body back at the pose saved at the start of the step, at rest. Both the live and the
// interpolation state are restored, otherwise Bullet could carry bad values into its next step.
void PhysicsWorld::Impl::ResetBody(uint32_t slot, BodyRecord& b) {
  btRigidBody& r = *b.rigid;
  r.setWorldTransform(b.lastFinite);
  r.setInterpolationWorldTransform(b.lastFinite);
  r.setLinearVelocity(btVector3(0, 0, 0));
  r.setAngularVelocity(btVector3(0, 0, 0));
  r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  r.clearForces();
  // The world inertia depends on the rotation, so it is rebuilt after the pose is restored.
  r.updateInertiaTensor();
  ClearAccumulators(b);
  b.stepVelocity = b.stepAngularVelocity = btVector3(0, 0, 0);
  // Forced because the plain setter ignores changes while a body is in DISABLE_SIMULATION.
  r.forceActivationState(ACTIVE_TAG);
  ApplyActivation(b);
  world->updateSingleAabb(&r);
  // One report per run of consecutive resets.
  if (b.resetStep == 0 || b.resetStep + 1 < stepCount) {
    bodyResetEvents.push_back(BodyResetEvent{BodyHandle(slot), b.userData});
  }
  // Resets in steps 10, 11 and 12 give one report, at 10; another in step 20 reports again. A
  // second reset within the same step is silent too.
  b.resetStep = stepCount;
}

void PhysicsWorld::Impl::GuardFalls() {
  // An infinite depth switches the check off.
  if (!std::isfinite(fallDepth)) return;
  btScalar bottom = BT_LARGE_FLOAT;
  colliders.ForEach([&](uint32_t, const ColliderRecord& c) {
    // Only solid colliders without a body define the ground; a moving body would drag the limit
    // along with it.
    if (c.body != kNoSlot || c.isTrigger || !c.inWorld) return;
    btVector3 lo, hi;
    c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
    bottom = std::min(bottom, lo.y());
  });
  // With no such collider there is no ground to measure from, so nothing is removed.
  if (bottom == BT_LARGE_FLOAT) return;
  // A lowest point of -2 and a depth of 50 put the limit at -52.
  const btScalar floor = bottom - fallDepth;
  // Jointed bodies belong to something (a ragdoll, a held weapon) that its owner brings back.
  bodies.ForEach([&](uint32_t slot, BodyRecord& b) {
    if (!b.inWorld || b.kinematic || !b.joints.empty()) return;
    if (!(b.rigid->getCenterOfMassPosition().y() < floor)) return;
    // Read before the removal. The event carries the body's origin, while the test above uses its
    // centre of mass.
    const glm::vec3 position = ToGlm(BodyTransform(b).getOrigin());
    b.enabled = false;
    RemoveBodyFromWorld(slot);
    bodyFallEvents.push_back(BodyFallEvent{BodyHandle(slot), b.userData, position});
  });
}

void PhysicsWorld::Impl::BreakJoints() {
  // Slots are gathered first so that no joint is destroyed while the table is being walked.
  std::vector<uint32_t> broken;
  joints.ForEach([&](uint32_t slot, JointRecord& j) {
    const float forceLimit = j.def.breakForce, torqueLimit = j.def.breakTorque;
    if (!j.inWorld || (std::isinf(forceLimit) && std::isinf(torqueLimit))) return;
    // A limit of 0 means "break at the first step", whatever the joint carried.
    if (forceLimit <= 0 || torqueLimit <= 0 || glm::length(JointForce(j)) > forceLimit ||
        glm::length(JointTorque(j)) > torqueLimit) {
      broken.push_back(slot);
    }
  });
  for (uint32_t slot : broken) {
    const JointRecord& j = joints.At(slot);
    // The event must be built before DestroyJoint, as it reads the joint's record and solver
    // feedback.
    jointBreakEvents.push_back(JointBreakEvent{JointHandle(slot), j.bodyId, j.connectedId,
                                               j.def.userData, JointForce(j), JointTorque(j)});
    DestroyJoint(slot);
  }
}

glm::vec3 PhysicsWorld::Impl::JointForce(const JointRecord& j) const {
  const glm::vec3 force = ToGlm(j.feedback->m_appliedForceBodyA);
  // A non-finite reading counts as zero, so on its own it does not break a joint.
  return IsFinite(force) ? force : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::Impl::JointTorque(const JointRecord& j) const {
  // Bullet reports the torque about the body's centre of mass at the solve; move it to the
  // anchor.
  const btVector3 arm =
      j.constraint->getCalculatedTransformA().getOrigin() - bodies.At(j.body).stepCenter;
  // Subtracts the part of the torque due only to the force's lever arm. Force (0, 10, 0) at arm
  // (2, 0, 0) makes 20 about z; if Bullet reports (0, 0, 20), the anchor carries none.
  const glm::vec3 torque = ToGlm(j.feedback->m_appliedTorqueBodyA) -
                           glm::cross(ToGlm(arm), ToGlm(j.feedback->m_appliedForceBodyA));
  return IsFinite(torque) ? torque : glm::vec3(0.0f);
}

// Feeds this step's touching points to the tracker, which fills the contact and trigger event
// lists in Finish. Bodies and colliders must not be added or removed during the loop, because Side
// keeps a pointer to a body record.
void PhysicsWorld::Impl::CollectContacts() {
  tracker.Begin(stepCount);
  // What the events need of one side, looked up again only when the collider changes: a
  // manifold's points nearly always share their two colliders, whose records are far apart.
  struct Side {
    uint32_t slot = kNoSlot;
    PairSide pair;
    const BodyRecord* body = nullptr;
  };
  auto refresh = [&](Side& s, uint32_t slot) {
    if (s.slot == slot) return;
    const ColliderRecord& c = colliders.At(slot);
    s.slot = slot;
    s.body = c.body == kNoSlot ? nullptr : &bodies.At(c.body);
    s.pair.collider = ColliderHandle(slot);
    s.pair.body = BodyHandle(c.body);
    s.pair.colliderUserData = c.userData;
    s.pair.bodyUserData = s.body ? s.body->userData : 0;
  };
  // Uses the velocities from before the solver ran, so an impact shows its approach speed and not
  // the speed left after the collision. Spin 2 about z at offset (1, 0, 0) adds (0, 2, 0).
  auto velocityAt = [](const Side& s, const btVector3& point) {
    if (!s.body) return btVector3(0, 0, 0);
    return s.body->stepVelocity + s.body->stepAngularVelocity.cross(point - s.body->stepCenter);
  };
  // A side without a body does not count as awake, whatever its Bullet activation state says.
  auto awake = [&](const btCollisionObject* o, const ObjectInfo& info) {
    return info.body != kNoSlot && o->isActive();
  };

  Side s0, s1;
  const int manifolds = dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const ObjectInfo i0 = Describe(o0);
    const ObjectInfo i1 = Describe(o1);
    const bool trigger = i0.trigger || i1.trigger;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      // Triggers need real overlap, while solid pairs may be up to kTouchDistance apart: a gap of
      // 0.005 is a contact but not a trigger overlap.
      if (pt.getDistance() > (trigger ? btScalar(0) : kTouchDistance)) continue;
      if (!IsFinite(pt.getPositionWorldOnB()) || !IsFinite(pt.m_normalWorldOnB)) continue;
      const uint32_t c0 = ColliderOf(o0, pt.m_index0);
      const uint32_t c1 = ColliderOf(o1, pt.m_index1);
      if (c0 == kNoSlot || c1 == kNoSlot) continue;
      refresh(s0, c0);
      refresh(s1, c1);
      if (trigger) {
        const bool firstIsTrigger = colliders.At(c0).isTrigger;
        // The trigger's side goes first whichever way Bullet ordered the pair; if both are
        // triggers, the first keeps its place.
        tracker.AddTrigger(firstIsTrigger ? s0.pair : s1.pair, firstIsTrigger ? s1.pair : s0.pair);
        break;  // one overlapping point is enough
      }
      ContactPoint cp;
      cp.point = ToGlm(pt.getPositionWorldOnB());
      cp.normal = ToGlm(pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      const glm::vec3 relative = ToGlm(velocityAt(s0, pt.getPositionWorldOnA()) -
                                       velocityAt(s1, pt.getPositionWorldOnB()));
      // Bullet's normal points from the second object toward the first, so the impulse vector is
      // the push on the first side: normal (0, 1, 0) with impulse 3 gives (0, 3, 0).
      tracker.AddContact(s0.pair, s1.pair, cp, cp.normal * pt.getAppliedImpulse(), relative,
                         awake(o0, i0) || awake(o1, i1));
    }
  }
  tracker.Finish(contactEvents, triggerEvents);
}

}  // namespace rb
