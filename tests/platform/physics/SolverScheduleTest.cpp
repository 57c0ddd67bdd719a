// The solver's scheduled iterations must give exactly what Bullet's own loop gives: the same
// scene, stepped once through the schedule and once through Bullet's loop, stays identical to
// the bit, body by body and step by step. So must the joints' angular stop rows, written only
// where a stop could act, against Bullet's two rows per limit every step.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ConfigurableConstraint.h"
#include "platform/physics/DriveSolver.h"

namespace rb {
namespace {

using physics_detail::ConfigurableConstraint;
using physics_detail::DriveParams;
using physics_detail::DriveSolver;

// Bullet's scalar row solve under another address: a solver handed it computes exactly what
// Bullet computes, but the schedule (which only stands in for the scalar solve it mirrors) stays
// out of the way.
btSingleConstraintRowSolver gScalarGeneric = nullptr;
btScalar SameGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  return gScalarGeneric(a, b, c);
}

// Chains of jointed limbs (locks, limits, slerp and linear drives, a locked rotation) falling
// onto a floor and into each other, with loose boxes and balls: joint, contact and friction
// rows, islands that merge and split.
class Scene {
 public:
  explicit Scene(bool stopRowsOnDemand = true) : stopRowsOnDemand_(stopRowsOnDemand) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_numIterations = 10;
    world_.getSolverInfo().m_minimumSolverBatchSize = 1 << 30;
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)));
    floor_.setCollisionShape(shapes_.back().get());
    floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addCollisionObject(&floor_);
    for (int i = 0; i < 6; ++i) AddChain(btVector3(0.7f * static_cast<float>(i), 2.0f, 0.3f * static_cast<float>(i % 2)), i);
    for (int i = 0; i < 6; ++i) {
      const btVector3 at(0.5f * static_cast<float>(i), 3.5f + 0.4f * static_cast<float>(i), -0.2f);
      if (i % 2 == 0) {
        AddBody(std::make_unique<btBoxShape>(btVector3(0.2f, 0.15f, 0.25f)), 2.0f, at);
      } else {
        AddBody(std::make_unique<btSphereShape>(0.18f), 1.0f, at);
      }
    }
  }
  ~Scene() {
    for (auto& c : constraints_) world_.removeConstraint(c.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(&floor_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Step() { world_.stepSimulation(0.02f, 0); }
  /// From now on Bullet's own loop solves (Bullet picks its row solves at its first step).
  void UseBulletLoop() {
    gScalarGeneric = solver_.getScalarConstraintRowSolverGeneric();
    solver_.setConstraintRowSolverGeneric(&SameGeneric);
  }
  long ScheduledSolves() const { return solver_.ScheduledSolves(); }
  void SetScheduleLanes(int lanes) { solver_.SetScheduleLanes(lanes); }
  int ScheduleLanes() const { return solver_.ScheduleLanes(); }
  int Manifolds() const { return dispatcher_.getNumManifolds(); }
  /// Sets every limb spinning at `omega` on top of what it does.
  void Spin(const btVector3& omega) {
    for (auto& b : bodies_) {
      if (b->getAngularFactor().x() > 0) b->setAngularVelocity(b->getAngularVelocity() + omega);
    }
  }
  /// The furthest any limb is past one of its angular stops (rad).
  float WorstStopOvershoot() {
    float worst = 0.0f;
    for (auto& c : constraints_) {
      c->calculateTransforms();
      for (int axis = 0; axis < 3; ++axis) {
        const btRotationalLimitMotor2& limit = *c->getRotationalLimitMotor(axis);
        if (!(limit.m_loLimit < limit.m_hiLimit)) continue;
        const float angle = c->getAngle(axis);
        worst = std::max({worst, limit.m_loLimit - angle, angle - limit.m_hiLimit});
      }
    }
    return worst;
  }
  /// Stop rows our constraints wrote in the last step.
  int StopRows() const {
    int rows = 0;
    for (const auto& c : constraints_) rows += c->StopRows();
    return rows;
  }

  /// Every body's pose and velocities, as raw floats.
  std::vector<float> State() const {
    std::vector<float> out;
    for (const auto& b : bodies_) {
      const btTransform& t = b->getWorldTransform();
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out.push_back(t.getBasis()[r][c]);
        out.push_back(t.getOrigin()[r]);
        out.push_back(b->getLinearVelocity()[r]);
        out.push_back(b->getAngularVelocity()[r]);
      }
    }
    return out;
  }

 private:
  btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
    body->setFlags(0);
    body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f * at.x()), at));
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return *bodies_.back();
  }

  void AddChain(const btVector3& origin, int index) {
    // A trunk held upright by a linear drive to the world, with its rotation locked but about y,
    // and two limbs hanging from it.
    btRigidBody& trunk = AddBody(std::make_unique<btBoxShape>(btVector3(0.25f, 0.15f, 0.16f)), 5.0f, origin);
    trunk.setAngularFactor(btVector3(0, 1, 0));
    auto hold = std::make_unique<ConfigurableConstraint>(trunk, btTypedConstraint::getFixedBody(),
                                                         btTransform::getIdentity(), trunk.getWorldTransform());
    hold->setLimit(0, 0, 0);
    hold->setLimit(1, 1, -1);
    hold->setLimit(2, 0, 0);
    hold->SetLinearDrive(1, DriveParams{500, 60, BT_LARGE_FLOAT});
    Add(std::move(hold));
    btRigidBody* parent = &trunk;
    for (int i = 0; i < 3; ++i) {
      const btVector3 at = origin + btVector3(0.05f * static_cast<float>(index % 3), -0.45f * static_cast<float>(i + 1), 0);
      btRigidBody& limb = AddBody(std::make_unique<btCapsuleShape>(0.12f, 0.3f), 1.5f, at);
      const btVector3 anchor = at + btVector3(0, 0.22f, 0);
      auto c = std::make_unique<ConfigurableConstraint>(
          limb, *parent, btTransform(btQuaternion::getIdentity(), anchor - at),
          btTransform(btQuaternion::getIdentity(), anchor - parent->getWorldTransform().getOrigin()));
      for (int axis = 0; axis < 3; ++axis) c->setLimit(axis, 0, 0);
      c->setLimit(3, -0.5f, 0.5f);
      c->setLimit(4, -0.3f, 0.3f);
      c->setLimit(5, -0.6f, 0.6f);
      // A target the limits forbid keeps limit rows, drive rows and force bounds all busy.
      c->SetTargetRotation(btQuaternion(btVector3(1, 0, 0), 0.9f));
      c->SetSlerpDrive(DriveParams{800.0f + 300.0f * static_cast<float>(i), 20, i == 1 ? 30.0f : BT_LARGE_FLOAT});
      Add(std::move(c));
      parent = &limb;
    }
  }

  void Add(std::unique_ptr<ConfigurableConstraint> c) {
    for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    c->SetStopRowsOnDemand(stopRowsOnDemand_);
    c->setOverrideNumSolverIterations(20);
    world_.addConstraint(c.get(), true);
    constraints_.push_back(std::move(c));
  }

  bool stopRowsOnDemand_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  DriveSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btCollisionObject floor_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<ConfigurableConstraint>> constraints_;
};

// Each sweep width the machine can run (eight lanes need AVX2) against Bullet's loop.
class SolverSchedule : public testing::TestWithParam<int> {};

TEST_P(SolverSchedule, GivesBulletsOwnResultsToTheBit) {
  const int lanes = GetParam();
  if (lanes > physics_detail::RowSchedule::WidestLanes()) GTEST_SKIP() << "this CPU has no AVX2";
  Scene scheduled;
  scheduled.SetScheduleLanes(lanes);
  ASSERT_EQ(scheduled.ScheduleLanes(), lanes);
  Scene bullet;
  bullet.SetScheduleLanes(lanes);  // its first step, before Bullet's loop takes over
  int touching = 0;
  for (int step = 0; step < 300; ++step) {
    scheduled.Step();
    bullet.Step();
    if (step == 0) bullet.UseBulletLoop();
    const std::vector<float> a = scheduled.State();
    const std::vector<float> b = bullet.State();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0) << "apart after step " << step;
    touching = std::max(touching, scheduled.Manifolds());
  }
  // Both ran what they were meant to, on a scene with contacts in it.
  EXPECT_EQ(scheduled.ScheduledSolves(), 300);
  EXPECT_EQ(bullet.ScheduledSolves(), 1);
  EXPECT_GT(touching, 10);
}

TEST(SolverStopRows, WrittenOnlyWhereAStopCouldActTheyHoldAsBulletsRowsDo) {
  // The same chains, their drives aimed past their stops, with blows across the limbs every
  // few steps: once with a joint's stop rows written only where the stop could act, once with
  // Bullet's two rows per limit every step. Left out, a stop acts a step late when something
  // speeds the joint up within the step; the limbs must not go further past their stops for it.
  Scene onDemand;
  Scene everyStep(false);
  constexpr int kSteps = 400;
  constexpr int kBulletStopRows = 6 * 3 * 3 * 2;  // chains, limbs, ranged axes, stops
  int written = 0;
  float worstOnDemand = 0.0f, worstEveryStep = 0.0f;
  for (int step = 0; step < kSteps; ++step) {
    if (step % 9 == 0) {
      const float side = step % 18 == 0 ? 1.0f : -1.0f;
      onDemand.Spin(btVector3(side * 12.0f, 0, side * 9.0f));
      everyStep.Spin(btVector3(side * 12.0f, 0, side * 9.0f));
    }
    onDemand.Step();
    everyStep.Step();
    EXPECT_EQ(everyStep.StopRows(), 0);
    written += onDemand.StopRows();
    worstOnDemand = std::max(worstOnDemand, onDemand.WorstStopOvershoot());
    worstEveryStep = std::max(worstEveryStep, everyStep.WorstStopOvershoot());
  }
  EXPECT_LT(worstOnDemand, worstEveryStep * 1.2f + 0.02f) << "Bullet's rows: " << worstEveryStep;
  // Stops acted, and most of Bullet's rows were left out.
  EXPECT_GT(written, 0);
  EXPECT_LT(written, kBulletStopRows * kSteps / 2);
  RecordProperty("stop rows written, share of Bullet's",
                 std::to_string(static_cast<double>(written) / (kBulletStopRows * kSteps)));
  RecordProperty("worst overshoot, rad, on demand / every step",
                 std::to_string(worstOnDemand) + " / " + std::to_string(worstEveryStep));
}

INSTANTIATE_TEST_SUITE_P(Lanes, SolverSchedule, testing::Values(4, 8),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Lanes";
                         });

}  // namespace
}  // namespace rb
