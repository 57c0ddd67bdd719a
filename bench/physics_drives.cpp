// Why the joint drives are implicit solver rows: a 2 kg limb (capsule r 0.06 m, 0.45 m long)
// hangs horizontally from a world pivot at its end, starts 30° below its target and is held by
// a rotation drive for 10 s at the game's 0.02 s step. Each variant reports, besides its time:
//   sag_deg     the final angle from the target (gravity alone sags it m·g·L/k radians),
//   late_w      the largest angular speed over the last 5 s (0 when it came to rest),
//   exploded    1 when the angular speed went past 10⁴ rad/s or stopped being finite.
// Variants: an explicit torque k·e - c·ω applied before each step; Bullet's six-axis spring,
// unclamped and with its stiffness clamp; the engine's implicit drive rows.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/ConfigurableConstraint.h"
#include "platform/physics/DriveSolver.h"

namespace {

using rb::physics_detail::ConfigurableConstraint;
using rb::physics_detail::DriveParams;
using rb::physics_detail::DriveSolver;

enum Variant { kExplicitTorque, kBulletSpring, kBulletSpringClamped, kImplicitRows };

void HoldLimb(benchmark::State& state) {
  const auto variant = static_cast<Variant>(state.range(0));
  const auto spring = static_cast<btScalar>(state.range(1));
  const auto damper = static_cast<btScalar>(state.range(2));
  constexpr btScalar kHalf = 0.225f;
  float sag = 0, lateOmega = 0;
  bool exploded = false;
  for (auto _ : state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    DriveSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btCapsuleShapeX shape(0.06f, 0.33f);
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(2, inertia);
    btRigidBody limb(btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &shape, inertia));
    const btQuaternion tilt(btVector3(0, 0, 1), -0.5236f);
    limb.setWorldTransform(btTransform(tilt, btVector3(0, 1, 0) + quatRotate(tilt, btVector3(kHalf, 0, 0))));
    limb.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&limb);
    const btTransform inLimb(btQuaternion::getIdentity(), btVector3(-kHalf, 0, 0));
    const btTransform inWorld(btQuaternion::getIdentity(), btVector3(0, 1, 0));
    std::unique_ptr<btGeneric6DofSpring2Constraint> joint;
    if (variant == kImplicitRows) {
      auto drive = std::make_unique<ConfigurableConstraint>(limb, btTypedConstraint::getFixedBody(),
                                                            inLimb, inWorld);
      drive->SetSlerpDrive(DriveParams{spring, damper, BT_LARGE_FLOAT});
      joint = std::move(drive);
    } else {
      joint = std::make_unique<btGeneric6DofSpring2Constraint>(
          limb, btTypedConstraint::getFixedBody(), inLimb, inWorld);
    }
    for (int axis = 0; axis < 3; ++axis) joint->setLimit(axis, 0, 0);
    for (int axis = 3; axis < 6; ++axis) {
      joint->setLimit(axis, 1, -1);
      if (variant == kBulletSpring || variant == kBulletSpringClamped) {
        const bool clamp = variant == kBulletSpringClamped;
        joint->enableSpring(axis, true);
        joint->setStiffness(axis, spring, clamp);
        joint->setDamping(axis, damper, clamp);
        joint->setEquilibriumPoint(axis, 0);
      }
    }
    world.addConstraint(joint.get(), true);
    lateOmega = 0;
    exploded = false;
    for (int step = 0; step < 500 && !exploded; ++step) {
      if (variant == kExplicitTorque) {
        btQuaternion back = limb.getWorldTransform().getRotation().inverse();
        if (back.getW() < 0) back = -back;
        const btVector3 error = btVector3(back.x(), back.y(), back.z()) * 2;
        limb.applyTorque(spring * error - damper * limb.getAngularVelocity());
      }
      world.stepSimulation(0.02f, 0);
      const float omega = limb.getAngularVelocity().length();
      exploded = !std::isfinite(omega) || omega > 1e4f;
      if (step >= 250) lateOmega = std::max(lateOmega, omega);
    }
    sag = limb.getWorldTransform().getRotation().getAngle() * 57.29578f;
    world.removeConstraint(joint.get());
    world.removeRigidBody(&limb);
  }
  state.counters["sag_deg"] = exploded ? NAN : sag;
  state.counters["late_w"] = exploded ? NAN : lateOmega;
  state.counters["exploded"] = exploded ? 1 : 0;
}

void Variants(benchmark::internal::Benchmark* b) {
  b->ArgNames({"variant", "spring", "damper"});
  for (const int spring : {150, 500, 5000, 10000}) {
    for (int v = kExplicitTorque; v <= kImplicitRows; ++v) b->Args({v, spring, 0});
  }
  for (int v = kExplicitTorque; v <= kImplicitRows; ++v) b->Args({v, 5000, 50});
}

BENCHMARK(HoldLimb)->Apply(Variants)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
