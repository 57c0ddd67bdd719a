// Poses, kinematic moves, enabling, sleeping and centre of mass.
#include <chrono>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// The time inside Bullet's step is the floor a frame's cost is judged against: it must grow with
// every step and stay within the wall time of the steps, and a refused step adds nothing.
TEST(BodyMotion, TimeInsideTheLibrarysStepIsCountedPerStep) {
  PhysicsWorld world;
  AddFloor(world);
  for (int i = 0; i < 20; ++i) AddSphere(world, glm::vec3(0.0f, 0.5f + 1.1f * static_cast<float>(i), 0.0f), 0.5f, 1.0f);
  EXPECT_EQ(world.LibraryStepSeconds(), 0.0);
  const auto start = std::chrono::steady_clock::now();
  StepFor(world, 50);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double library = world.LibraryStepSeconds();
  EXPECT_GT(library, 0.0);
  EXPECT_LE(library, wall);
  EXPECT_FALSE(world.Step(-1.0f).IsOk());
  EXPECT_EQ(world.LibraryStepSeconds(), library);
  ExpectOk(world.Step());
  EXPECT_GT(world.LibraryStepSeconds(), library);
}

// MovePosition only queues a target. The next step places the body there and then integrates its
// velocity as usual, so x ends at 3 · 0.02 = 0.06 rather than 0. Velocity must come out unchanged,
// not derived from the 5 m jump.
TEST(BodyMotion, KinematicMoveOfADynamicBodyKeepsItsVelocity) {
  PhysicsWorld world(NoGravity());
  BodyDef def;
  def.velocity = glm::vec3(3.0f, 0.0f, 0.0f);
  const Primitive p = AddSphere(world, glm::vec3(0.0f), 0.5f, 1.0f, def);
  ExpectOk(world.MovePosition(p.body, glm::vec3(0.0f, 5.0f, 0.0f)));
  EXPECT_EQ(world.Position(p.body), glm::vec3(0.0f));  // applied at the next step
  ExpectOk(world.Step());
  const glm::vec3 expected = glm::vec3(0.0f, 5.0f, 0.0f) + def.velocity * kDt;
  EXPECT_NEAR(glm::distance(world.Position(p.body), expected), 0.0f, 1e-4f);
  EXPECT_NEAR(world.Velocity(p.body).x, 3.0f, 1e-5f);
}

TEST(BodyMotion, KinematicBodyMovedIntoADynamicOnePushesIt) {
  PhysicsWorld world;
  AddFloor(world);
  BodyDef kinematic;
  kinematic.isKinematic = true;
  const Primitive pusher = AddBox(world, glm::vec3(-2.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f, kinematic);
  const Primitive crate = AddBox(world, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f);
  bool touched = false;
  glm::vec3 at = world.Position(pusher.body);
  // 150 steps of 0.02 s at 1 m/s carry the pusher from x = -2 to 1. The gap between the facing
  // sides is 1 m, so contact starts after about 50 steps. At the end the front face is at 1.5 and
  // the crate's centre should be near 2.0; the 1.9 bound allows a little overlap.
  for (int i = 0; i < 150; ++i) {
    at.x += 1.0f * kDt;  // 1 m/s
    ExpectOk(world.MovePosition(pusher.body, at));
    ExpectOk(world.Step());
    for (const ContactEvent& e : world.ContactEvents()) {
      // The pusher can be on either side of an event pair, so both are compared.
      touched = touched || (e.a.body == pusher.body || e.b.body == pusher.body);
    }
  }
  EXPECT_TRUE(touched);
  EXPECT_NEAR(world.Position(pusher.body).x, 1.0f, 1e-3f);
  EXPECT_GT(world.Position(crate.body).x, 1.9f);  // kept ahead of the pusher's front face
}

TEST(BodyMotion, TeleportingAKinematicBodyGivesItNoVelocity) {
  PhysicsWorld world;
  BodyDef kinematic;
  kinematic.isKinematic = true;
  const Primitive wall = AddBox(world, glm::vec3(-5.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f, kinematic);
  const Primitive ball = AddSphere(world, glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 1.0f);
  // The scene has no floor. Falling for the 5 steps below would alone give 9.81 · 0.1 = 0.98 m/s
  // and use up the 1 m/s bound.
  ExpectOk(world.SetUseGravity(ball.body, false));
  // Placed touching the ball: a move would hit it at 200 m/s, a teleport does not.
  ExpectOk(world.SetPosition(wall.body, glm::vec3(-0.99f, 0.5f, 0.0f)));
  StepFor(world, 5);
  // The wall's face lands at -0.49, 0.01 inside the ball, so a gentle push out is allowed. What
  // must not appear is the speed of a 4 m jump made within one step.
  EXPECT_LT(glm::length(world.Velocity(ball.body)), 1.0f);
}

TEST(BodyMotion, DisabledBodiesLeaveTheSimulationAndComeBack) {
  PhysicsWorld world;
  AddFloor(world);
  const Primitive ball = AddSphere(world, glm::vec3(0.0f, 3.0f, 0.0f), 0.5f, 1.0f);
  ExpectOk(world.SetEnabled(ball.body, false));
  StepFor(world, 25);
  // Exact equality is intended: in these 25 steps an enabled ball would have fallen about 1.2 m.
  EXPECT_EQ(world.Position(ball.body).y, 3.0f);
  ExpectOk(world.SetEnabled(ball.body, true));
  // The 2.5 m fall takes about 0.7 s of these 2 s, which leaves the rest for settling.
  StepFor(world, 100);
  EXPECT_NEAR(world.Position(ball.body).y, 0.5f, 0.02f);  // fell and rests on the floor
}

TEST(BodyMotion, OnlyBodiesAllowedToSleepFallAsleep) {
  for (const bool canSleep : {true, false}) {
    SCOPED_TRACE(canSleep ? "may sleep" : "never sleeps");
    PhysicsWorld world;
    AddFloor(world);
    BodyDef def;
    def.canSleep = canSleep;
    const Primitive box = AddBox(world, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f, def);
    // Five seconds at rest, ample time for a body that may sleep to do so.
    StepFor(world, 250);
    EXPECT_EQ(world.IsSleeping(box.body), canSleep);
    // A push wakes it.
    ExpectOk(world.AddForce(box.body, glm::vec3(0, 5, 0), ForceMode::VelocityChange));
    ExpectOk(world.Step());
    EXPECT_FALSE(world.IsSleeping(box.body));
    // One step at nearly 5 m/s lifts the box by about 0.096, from 0.5 to roughly 0.596. A body
    // that woke but lost the push would stay below the bound.
    EXPECT_GT(world.Position(box.body).y, 0.55f);
  }
}

TEST(BodyMotion, CentreOfMassFollowsTheCollidersUnlessSet) {
  PhysicsWorld world(NoGravity());
  const BodyId body = Ok(world.CreateBody(BodyDef{}));
  ColliderDef big;
  big.shape = ColliderShape::Sphere;
  big.radius = 1.0f;
  big.center = glm::vec3(-1.0f, 0.0f, 0.0f);
  big.body = body;
  // The copy carries the shape and the owning body over, so both spheres belong to the same body.
  ColliderDef small = big;
  small.radius = 0.5f;
  small.center = glm::vec3(2.0f, 0.0f, 0.0f);
  Ok(world.CreateCollider(big));
  const ColliderId second = Ok(world.CreateCollider(small));
  // Volumes 1 : 1/8, so the centre sits at (-1 · 8 + 2) / 9.
  EXPECT_NEAR(world.CenterOfMass(body).x, -6.0f / 9.0f, 1e-4f);
  ExpectOk(world.SetCenterOfMass(body, glm::vec3(0.0f, 1.0f, 0.0f)));
  EXPECT_NEAR(glm::distance(world.WorldCenterOfMass(body), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  // The reset has to come before the check below: while the explicit centre is in force, x stays 0
  // whatever colliders are left. After it the big sphere alone decides, giving -1.
  ExpectOk(world.ResetCenterOfMass(body));
  ExpectOk(world.RemoveCollider(second));
  EXPECT_NEAR(world.CenterOfMass(body).x, -1.0f, 1e-5f);
  // The body's own frame never moved while its centre of mass did.
  EXPECT_EQ(world.Position(body), glm::vec3(0.0f));
}

TEST(BodyMotion, SpinningAboutAnOffsetCentreOfMassMovesTheBodyFrame) {
  PhysicsWorld world(NoGravity());
  BodyDef def;
  // With drag the spin would slow down and 50 steps, one second, would fall short of the half
  // turn.
  def.angularDrag = 0.0f;
  def.angularVelocity = glm::vec3(0.0f, 3.14159265f, 0.0f);  // half a turn per second
  def.centerOfMass = glm::vec3(1.0f, 0.0f, 0.0f);
  const Primitive p = AddSphere(world, glm::vec3(0.0f), 0.5f, 1.0f, def);
  StepFor(world, 50);
  // The frame circles the fixed centre of mass at (1, 0, 0): after half a turn it is at (2, 0, 0).
  EXPECT_NEAR(glm::distance(world.Position(p.body), glm::vec3(2.0f, 0.0f, 0.0f)), 0.0f, 0.02f);
  EXPECT_NEAR(glm::distance(world.WorldCenterOfMass(p.body), glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace rb
