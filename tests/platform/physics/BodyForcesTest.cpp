// Force modes, drag, explosions, rotation locks and mass: the numbers the game's constants were
// tuned against.
#include <cmath>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// Changes only the angular drag, so that spins can be compared with undamped figures. It does not
// switch gravity off; the tests that need that pass NoGravity() to the world.
BodyDef Floating() {
  BodyDef def;
  def.angularDrag = 0.0f;
  return def;
}

// Shared by the linear and the torque test. The mode decides the unit of amount, and expectedSpeed
// is a linear or an angular speed accordingly.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float amount;
  float mass;
  float expectedSpeed;
};

// With a step of 0.02 s the figures are 100 / 1 · 0.02 = 2 for a force, 10 / 2 = 5 for an impulse,
// 10 · 0.02 = 0.2 for an acceleration and 3 unchanged for a velocity change.
TEST(BodyForces, LinearModesChangeVelocityAsDefined) {
  const ForceCase cases[] = {
      {"force 100 N on 1 kg for one step", ForceMode::Force, 100.0f, 1.0f, 2.0f},
      {"impulse 10 on 2 kg", ForceMode::Impulse, 10.0f, 2.0f, 5.0f},
      {"acceleration ignores mass", ForceMode::Acceleration, 10.0f, 5.0f, 0.2f},
      {"velocity change ignores mass", ForceMode::VelocityChange, 3.0f, 7.0f, 3.0f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    const Primitive p = AddSphere(world, glm::vec3(0.0f), 0.5f, c.mass, Floating());
    ExpectOk(world.AddForce(p.body, glm::vec3(c.amount, 0.0f, 0.0f), c.mode));
    ExpectOk(world.Step());
    EXPECT_NEAR(world.Velocity(p.body).x, c.expectedSpeed, 1e-4f);
    // AddForce acts through the centre of mass, so it must not cause any spin.
    EXPECT_NEAR(glm::length(world.AngularVelocity(p.body)), 0.0f, 1e-6f);
    // Applied once: the next step keeps the velocity.
    ExpectOk(world.Step());
    EXPECT_NEAR(world.Velocity(p.body).x, c.expectedSpeed, 1e-4f);
  }
}

// The same four rules with inertia in place of mass: 50 / 2 · 0.02 = 0.5 for a torque and 2 / 2 =
// 1 for an angular impulse, while the other two modes leave the tensor out.
TEST(BodyForces, TorqueModesUseTheInertiaTensorUnlessTheyIgnoreMass) {
  // A 1 m cube of 12 kg has I = 12 · (1 + 1) / 12 = 2 kg·m² about every axis.
  const ForceCase cases[] = {
      {"torque 50 N·m for one step", ForceMode::Force, 50.0f, 12.0f, 0.5f},
      {"angular impulse 2", ForceMode::Impulse, 2.0f, 12.0f, 1.0f},
      {"angular acceleration", ForceMode::Acceleration, 10.0f, 12.0f, 0.2f},
      {"angular velocity change", ForceMode::VelocityChange, 3.0f, 12.0f, 3.0f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    const Primitive p = AddBox(world, glm::vec3(0.0f), glm::vec3(1.0f), c.mass, Floating());
    // Checked first, so that a wrong tensor is not mistaken for wrong handling of a mode.
    ASSERT_NEAR(world.InertiaTensor(p.body).y, 2.0f, 1e-4f);
    ExpectOk(world.AddTorque(p.body, glm::vec3(0.0f, c.amount, 0.0f), c.mode));
    ExpectOk(world.Step());
    EXPECT_NEAR(world.AngularVelocity(p.body).y, c.expectedSpeed, 1e-4f);
  }
}

TEST(BodyForces, DragScalesVelocityEachStep) {
  struct Case {
    const char* name;
    float drag;
    float angularDrag;
    int steps;
    float linearFactor;
    float angularFactor;
  };
  const Case cases[] = {
      {"drag 5 for 10 steps", 5.0f, 0.0f, 10, std::pow(0.9f, 10.0f), 1.0f},
      {"angular drag 5 for 10 steps", 0.0f, 5.0f, 10, 1.0f, std::pow(0.9f, 10.0f)},
      {"drag·dt above 1 stops the body", 60.0f, 60.0f, 1, 0.0f, 0.0f},
      {"no drag keeps everything", 0.0f, 0.0f, 10, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    BodyDef def;
    def.velocity = glm::vec3(10.0f, 0.0f, 0.0f);
    def.angularVelocity = glm::vec3(0.0f, 4.0f, 0.0f);
    def.drag = c.drag;
    def.angularDrag = c.angularDrag;
    const Primitive p = AddSphere(world, glm::vec3(0.0f), 0.5f, 1.0f, def);
    StepFor(world, c.steps);
    EXPECT_NEAR(world.Velocity(p.body).x, 10.0f * c.linearFactor, 1e-3f);
    EXPECT_NEAR(world.AngularVelocity(p.body).y, 4.0f * c.angularFactor, 1e-3f);
  }
}

// Strength fades as 1 - distance / radius, measured from the explosion's centre to the nearest
// collider point. From x = 3 to the sphere's surface at 0.5 is 2.5 m, so half of 10 remains, and 5
// / 2 kg = 2.5 m/s. For the cube the face at z = 1 is 2 m away out of 4, which again halves it.
// The push runs from the explosion's centre towards the body's.
TEST(BodyForces, ExplosionFallsOffWithDistanceToTheClosestColliderPoint) {
  struct Case {
    const char* name;
    ColliderShape shape;
    glm::vec3 center;
    float radius;
    ForceMode mode;
    glm::vec3 expectedVelocity;
  };
  // Strength 10 on a 2 kg body at the origin: a sphere of radius 0.5, or a 2 m cube.
  const Case cases[] = {
      {"half way out of range", ColliderShape::Sphere, {3, 0, 0}, 5, ForceMode::Impulse, {-2.5f, 0, 0}},
      {"centre inside the collider", ColliderShape::Sphere, {0.2f, 0, 0}, 5, ForceMode::Impulse, {-5, 0, 0}},
      {"beyond the radius", ColliderShape::Sphere, {10, 0, 0}, 5, ForceMode::Impulse, {0, 0, 0}},
      {"radius 0 reaches everywhere at full strength", ColliderShape::Sphere, {10, 0, 0}, 0,
       ForceMode::Impulse, {-5, 0, 0}},
      {"coincident centre pushes straight up", ColliderShape::Sphere, {0, 0, 0}, 1,
       ForceMode::Impulse, {0, 5, 0}},
      {"distance is to the box surface, not its centre", ColliderShape::Box, {0, 0, 3}, 4,
       ForceMode::Impulse, {0, 0, -2.5f}},
      {"default mode is a force over the step", ColliderShape::Sphere, {3, 0, 0}, 5,
       ForceMode::Force, {-2.5f * kDt, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    BodyDef body;
    body.mass = 2.0f;
    ColliderDef collider;
    collider.shape = c.shape;
    // Radius and size are both set for every case; the shape decides which of them counts.
    collider.radius = 0.5f;
    collider.size = glm::vec3(2.0f);
    const Primitive p = AddPrimitive(world, body, collider);
    ExpectOk(world.AddExplosionForce(p.body, 10.0f, c.center, c.radius, c.mode));
    ExpectOk(world.Step());
    const glm::vec3 v = world.Velocity(p.body);
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
  }
}

// The impulse comes first and the point second in AddForceAtPosition. It would turn the cube about
// all three axes, so each locked axis has something to resist.
TEST(BodyForces, RotationLocksHoldUnderOffCentreImpulses) {
  struct Case {
    const char* name;
    glm::bvec3 locks;
  };
  const Case cases[] = {
      {"all axes locked", glm::bvec3(true)},
      {"x and z locked (a standing hip)", glm::bvec3(true, false, true)},
      {"nothing locked", glm::bvec3(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    BodyDef def = Floating();
    def.lockRotation = c.locks;
    const Primitive p = AddBox(world, glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, def);
    // Torque about every axis: (1, 1, 0) × (0, 5, 5) = (5, -5, 5).
    ExpectOk(world.AddForceAtPosition(p.body, glm::vec3(0, 5, 5), glm::vec3(1, 1, 0),
                                      ForceMode::Impulse));
    StepFor(world, 10);
    const glm::vec3 w = world.AngularVelocity(p.body);
    for (int axis = 0; axis < 3; ++axis) {
      // A locked axis must be exactly zero, not merely small, or the error would add up over many
      // steps. A free axis gets 5 / (1/6) = 30 rad/s at the start, far above the threshold of 1.
      if (c.locks[axis]) {
        EXPECT_EQ(w[axis], 0.0f) << "axis " << axis;
      } else {
        EXPECT_GT(std::abs(w[axis]), 1.0f) << "axis " << axis;
      }
    }
    // The orientation can be expected to stay put only when no axis is free.
    if (glm::all(c.locks)) {
      EXPECT_NEAR(glm::angle(world.Rotation(p.body)), 0.0f, 1e-6f);
    }
  }
}

TEST(BodyForces, RotationLocksHoldWhenHitOffCentre) {
  PhysicsWorld world(NoGravity());
  BodyDef def;
  def.lockRotation = glm::bvec3(true);
  const Primitive target = AddBox(world, glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f), 5.0f, def);
  BodyDef ball;
  ball.velocity = glm::vec3(0.0f, 0.0f, -20.0f);
  AddSphere(world, glm::vec3(0.4f, 0.9f, 3.0f), 0.2f, 3.0f, ball);
  bool hit = false;
  for (int i = 0; i < 50; ++i) {
    ExpectOk(world.Step());
    // Contacts are read after each step, so one in any of the 50 steps counts.
    hit = hit || !world.ContactEvents().empty();
  }
  ASSERT_TRUE(hit);
  EXPECT_LT(world.Velocity(target.body).z, -1.0f);  // it was struck
  EXPECT_NEAR(glm::angle(world.Rotation(target.body)), 0.0f, 1e-6f);
}

// Tripling the mass must triple each part of the tensor and cut the spin from an equal impulse to
// a third. About z the inertia goes from 2 · (1 + 4) / 12 = 0.83 to 2.5, and the spin from 1.2 to
// 0.4 rad/s.
TEST(BodyForces, SetMassRescalesTheInertiaTensor) {
  PhysicsWorld world(NoGravity());
  const Primitive p = AddBox(world, glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 3.0f), 2.0f, Floating());
  const glm::vec3 before = world.InertiaTensor(p.body);
  ExpectOk(world.AddTorque(p.body, glm::vec3(0, 0, 1), ForceMode::Impulse));
  ExpectOk(world.Step());
  const float spinBefore = world.AngularVelocity(p.body).z;

  ExpectOk(world.SetMass(p.body, 6.0f));
  const glm::vec3 after = world.InertiaTensor(p.body);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(after[a], before[a] * 3.0f, 1e-4f);
  // An impulse adds to the spin already there, so the first one has to be cleared before the
  // second is measured.
  ExpectOk(world.SetAngularVelocity(p.body, glm::vec3(0.0f)));
  ExpectOk(world.AddTorque(p.body, glm::vec3(0, 0, 1), ForceMode::Impulse));
  ExpectOk(world.Step());
  EXPECT_NEAR(world.AngularVelocity(p.body).z, spinBefore / 3.0f, 1e-4f);
}

// Fifty steps of 0.02 s make one second, so the falling sphere reaches about -9.81 m/s. Its linear
// drag is the default, which must therefore be zero or very small. Nothing lies below the spheres,
// and they stand 3 m apart, so no contact disturbs them.
TEST(BodyForces, GravityCanBeSwitchedOffPerBody) {
  PhysicsWorld world;
  BodyDef floating;
  floating.useGravity = false;
  const Primitive still = AddSphere(world, glm::vec3(0, 5, 0), 0.5f, 1.0f, floating);
  const Primitive falling = AddSphere(world, glm::vec3(3, 5, 0), 0.5f, 1.0f);
  StepFor(world, 50);
  EXPECT_NEAR(world.Position(still.body).y, 5.0f, 1e-5f);
  EXPECT_NEAR(world.Velocity(falling.body).y, -9.81f, 0.02f);
}

}  // namespace
}  // namespace rb
