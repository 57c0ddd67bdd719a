/*
 * Fills a Bullet world with a static floor and `count` ragdolls and steps it, taking masses,
 * sizes, anchors and springs from the rig tables. For each ragdoll the bodies are made first and
 * the joints second, since a joint needs both bodies and their start poses. Bullet keeps plain
 * pointers to the shapes, bodies and joints, so the object owns them and detaches bodies and
 * joints from the world before they are freed.
 */
#pragma once
// The standing-ragdoll scene of physics_ragdoll_rig.h built directly in Bullet, with the engine's
// joint constraint, drive solver and solver settings: the baseline the physics layers are measured
// against (shared by the world and the component benchmarks).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "physics_ragdoll_rig.h"
#include "platform/physics/ConfigurableConstraint.h"
#include "platform/physics/DriveSolver.h"

namespace rb::bench_raw {

namespace rig = rb::ragdoll_rig;

/// Where the i-th ragdoll stands: rows of eight, 2 m apart.
inline glm::vec3 Spot(int i) { return glm::vec3(static_cast<float>(i % 8) * 2.0f, 0.0f, static_cast<float>(i / 8) * 2.0f); }

// The same scene in Bullet alone.
class RawScene {
 public:
  explicit RawScene(int count) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_numIterations = 10;
    world_.getSolverInfo().m_restitutionVelocityThreshold = 0.5f;
    floorShape_ = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
    floor_ = std::make_unique<btCollisionObject>();
    floor_->setCollisionShape(floorShape_.get());
    floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // Adding an object computes its AABB from its shape and transform, so both are set first.
    world_.addCollisionObject(floor_.get());
    for (int i = 0; i < count; ++i) AddRagdoll(Spot(i));
  }

  // Joints go first, while both their bodies exist. Removal also clears their entries in Bullet's
  // shared fixed body, which outlives the scene and would otherwise keep dangling pointers to the
  // hip joints.
  ~RawScene() {
    for (auto& c : constraints_) world_.removeConstraint(c.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(floor_.get());
  }
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;

  // With 0 substeps Bullet advances by exactly one step of the given length, without its usual
  // time accumulator.
  void Step() { world_.stepSimulation(PhysicsWorld::kDefaultStep, 0); }
  // A manifold can last while two AABBs overlap, so this may include pairs with no contact points.
  int Manifolds() const { return dispatcher_.getNumManifolds(); }

 private:
  static btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

  void AddRagdoll(const glm::vec3& origin) {
    std::array<btRigidBody*, rig::kPartCount> parts{};
    for (size_t i = 0; i < rig::kParts.size(); ++i) {
      const rig::PartDef& p = rig::kParts[i];
      std::unique_ptr<btCollisionShape> shape;
      if (p.shape == ColliderShape::Box) {
        shape = std::make_unique<btBoxShape>(Bt(p.size * 0.5f));
      } else if (p.shape == ColliderShape::Sphere) {
        shape = std::make_unique<btSphereShape>(p.radius);
      } else {
        // Bullet's capsule height runs between the cap centres, the rig's from tip to tip: an
        // upper leg gets 0.45 - 2 × 0.07 = 0.31.
        shape = std::make_unique<btCapsuleShape>(p.radius, p.height - 2.0f * p.radius);
      }
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(p.mass, inertia);
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(p.mass, nullptr, shape.get(), inertia));
      // Clears Bullet's default flag for gyroscopic torque.
      body->setFlags(0);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(origin + p.position)));
      body->setDamping(0, 0.05f);
      body->setActivationState(DISABLE_DEACTIVATION);
      if (i == rig::kHip) body->setAngularFactor(btVector3(0, 1, 0));
      world_.addRigidBody(body.get());
      parts[i] = body.get();
      shapes_.push_back(std::move(shape));
      bodies_.push_back(std::move(body));
    }
    for (const rig::JointSpec& s : rig::JointSpecs({})) {
      const glm::vec3 a = rig::kParts[static_cast<size_t>(s.part)].position;
      const glm::vec3 b = rig::kParts[static_cast<size_t>(s.parent)].position;
      // Both frames name the same world point, so the joint starts unstretched: for the mid body,
      // y = 1.065 lies 0.09 below its own centre and 0.08 above the hip's.
      auto c = std::make_unique<physics_detail::ConfigurableConstraint>(
          *parts[static_cast<size_t>(s.part)], *parts[static_cast<size_t>(s.parent)],
          btTransform(btQuaternion::getIdentity(), Bt(s.anchor - a)),
          btTransform(btQuaternion::getIdentity(), Bt(s.anchor - b)));
      const float limit = glm::radians(s.limit);
      for (int axis = 0; axis < 3; ++axis) c->setLimit(axis, 0, 0);
      c->setLimit(3, -limit, limit);
      c->setLimit(4, -glm::radians(30.0f), glm::radians(30.0f));
      c->setLimit(5, -limit, limit);
      c->SetSlerpDrive(physics_detail::DriveParams{s.spring, s.damper, BT_LARGE_FLOAT});
      Add(std::move(c));
    }
    btRigidBody& hip = *parts[rig::kHip];
    // The fixed body sits at the world's origin, so the hip's start pose serves directly as the
    // world-side frame. Tipping is stopped by the body's angular factor, not by this joint.
    auto c = std::make_unique<physics_detail::ConfigurableConstraint>(
        hip, btTypedConstraint::getFixedBody(), btTransform::getIdentity(),
        hip.getWorldTransform());
    c->setLimit(0, 0, 0);
    // Lower above upper leaves the axis free, for the drive to act on; equal limits lock it.
    c->setLimit(1, 1, -1);
    c->setLimit(2, 0, 0);
    c->SetLinearDrive(1, physics_detail::DriveParams{rig::kHipSpringStanding, rig::kHipDamper,
                                                     BT_LARGE_FLOAT});
    Add(std::move(c));
  }

  void Add(std::unique_ptr<physics_detail::ConfigurableConstraint> c) {
    for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    c->setOverrideNumSolverIterations(20);
    // `true` stops collisions between the joined parts, which touch from the start: the two
    // capsules of a leg meet at y = 0.455.
    world_.addConstraint(c.get(), true);
    constraints_.push_back(std::move(c));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  physics_detail::DriveSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unique_ptr<btBoxShape> floorShape_;
  std::unique_ptr<btCollisionObject> floor_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<physics_detail::ConfigurableConstraint>> constraints_;
};


}  // namespace rb::bench_raw
