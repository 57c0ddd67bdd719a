// Joints: breaking, the force they report, drives and limits.
#include <cmath>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

TEST(Joints, BreakForceZeroBreaksInTheNextStep) {
  for (const float breakForce : {0.0f, kPhysicsInfinity}) {
    SCOPED_TRACE(breakForce);
    PhysicsWorld world;
    const Primitive a = AddBox(world, glm::vec3(0, 5, 0), glm::vec3(0.5f), 1.0f);
    const Primitive b = AddBox(world, glm::vec3(0, 4, 0), glm::vec3(0.5f), 1.0f);
    StepFor(world, 3);  // the joint is made between steps, as the game does
    JointDef def;
    def.body = a.body;
    def.connectedBody = b.body;
    def.breakForce = breakForce;
    def.userData = 12;
    const JointId joint = Ok(world.CreateJoint(def));
    ExpectOk(world.Step());
    if (breakForce == 0.0f) {
      ASSERT_EQ(world.JointBreakEvents().size(), 1u);
      EXPECT_EQ(world.JointBreakEvents()[0].joint, joint);
      EXPECT_EQ(world.JointBreakEvents()[0].userData, 12u);
      EXPECT_EQ(world.JointBreakEvents()[0].body, a.body);
      EXPECT_EQ(world.JointBreakEvents()[0].connectedBody, b.body);
      EXPECT_FALSE(world.IsValid(joint));
      ExpectOk(world.Step());
      EXPECT_TRUE(world.JointBreakEvents().empty());
    } else {
      StepFor(world, 50);
      EXPECT_TRUE(world.IsValid(joint));
      EXPECT_NEAR(glm::distance(world.Position(a.body), world.Position(b.body)), 1.0f, 0.01f);
    }
  }
}

TEST(Joints, BreakableGripHoldsLightLoadsAndTearsUnderHeavyOnes) {
  struct Case {
    const char* name;
    float weight;
    bool lift;
    bool breaks;
  };
  // A kinematic hand holds a hanging weight by a fixed joint that breaks above 4200 N, then
  // snatches it upward at 2 m/s: the grip must give the weight 2 m/s in one step.
  const Case cases[] = {
      {"10 kg hangs", 10.0f, false, false},
      {"100 kg hangs (981 N)", 100.0f, false, false},
      {"10 kg snatched (about 1100 N)", 10.0f, true, false},
      {"100 kg snatched (about 11000 N)", 100.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDef kinematic;
    kinematic.isKinematic = true;
    const Primitive hand = AddBox(world, glm::vec3(0, 2, 0), glm::vec3(0.1f), 1.0f, kinematic);
    const Primitive weight = AddBox(world, glm::vec3(0, 1.6f, 0), glm::vec3(0.3f), c.weight);
    FixedJointDef grip;
    grip.body = hand.body;
    grip.connectedBody = weight.body;
    grip.breakForce = 4200.0f;
    grip.breakTorque = 4200.0f;
    const JointId joint = Ok(world.CreateFixedJoint(grip));
    StepFor(world, 25);
    ASSERT_TRUE(world.IsValid(joint));
    EXPECT_NEAR(glm::length(world.CurrentForce(joint)), c.weight * 9.81f, c.weight * 9.81f * 0.02f);
    if (!c.lift) continue;
    glm::vec3 at = world.Position(hand.body);
    bool broke = false;
    for (int i = 0; i < 25 && !broke; ++i) {
      at.y += 2.0f * kDt;
      ExpectOk(world.MovePosition(hand.body, at));
      ExpectOk(world.Step());
      broke = !world.JointBreakEvents().empty();
      if (broke) {
        EXPECT_GT(glm::length(world.JointBreakEvents()[0].force), 4200.0f);
      }
    }
    EXPECT_EQ(broke, c.breaks);
    EXPECT_EQ(world.IsValid(joint), !c.breaks);
    if (!c.breaks) {
      EXPECT_NEAR(world.Velocity(weight.body).y, 2.0f, 0.05f);
    }
  }
}

TEST(Joints, AGripReportsTheForceItPassesBetweenTwoMovingBodies) {
  struct Case {
    const char* name;
    bool handPulls;
    bool chained;
    glm::vec3 force;  // on the hand (the held body feels the opposite), once the pull has run a while
  };
  // No gravity. A 1 kg hand grips a 9 kg body on its +x side; 100 N pulling either away from the
  // other gives both 10 m/s², so the grip passes on what the other one needs. Chained to a 20 kg
  // body, the held one weighs in as 29 kg.
  const Case cases[] = {
      {"the hand pulls", true, false, {90.0f, 0.0f, 0.0f}},
      {"the held body pulls", false, false, {10.0f, 0.0f, 0.0f}},
      {"the hand pulls a chain", true, true, {100.0f * 29.0f / 30.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    BodyDef awake;
    awake.canSleep = false;
    const Primitive hand = AddBox(world, glm::vec3(0, 2, 0), glm::vec3(0.1f), 1.0f, awake);
    const Primitive held = AddBox(world, glm::vec3(0.4f, 2, 0), glm::vec3(0.3f), 9.0f, awake);
    if (c.chained) {
      JointDef link;
      link.body = held.body;
      link.connectedBody = AddBox(world, glm::vec3(1.0f, 2, 0), glm::vec3(0.3f), 20.0f, awake).body;
      link.anchor = glm::vec3(0.3f, 0.0f, 0.0f);
      link.linearMotion = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
      (void)Ok(world.CreateJoint(link));
    }
    FixedJointDef grip;
    grip.body = hand.body;
    grip.connectedBody = held.body;
    const JointId joint = Ok(world.CreateFixedJoint(grip));
    const glm::vec3 pull = c.handPulls ? glm::vec3(-100.0f, 0.0f, 0.0f) : glm::vec3(100.0f, 0.0f, 0.0f);
    for (int i = 0; i < 10; ++i) {
      ExpectOk(world.AddForce(c.handPulls ? hand.body : held.body, pull));
      ExpectOk(world.Step());
    }
    EXPECT_LT(glm::distance(world.CurrentForce(joint), c.force), 0.5f);
  }
}

// A 2 kg limb hanging from a world pivot at its end by a joint with a slerp drive.
struct Limb {
  PhysicsWorld world;
  BodyId body;
  JointId joint;
};

ColliderDef CapsuleAlongX(float radius, float height) {
  ColliderDef capsule;
  capsule.shape = ColliderShape::Capsule;
  capsule.radius = radius;
  capsule.height = height;
  capsule.axis = Axis::X;
  return capsule;
}

// The limb points along +x from the pivot at the origin.
void BuildLimb(Limb& limb, const JointDrive& drive) {
  BodyDef def;
  def.position = glm::vec3(0.225f, 0.0f, 0.0f);
  def.mass = 2.0f;
  def.canSleep = false;
  limb.body = AddPrimitive(limb.world, def, CapsuleAlongX(0.06f, 0.45f)).body;
  JointDef joint;
  joint.body = limb.body;
  joint.anchor = glm::vec3(-0.225f, 0.0f, 0.0f);
  joint.slerpDrive = drive;
  limb.joint = Ok(limb.world.CreateJoint(joint));
}

TEST(Joints, StiffSlerpDriveHoldsALimbAgainstGravityWithoutOscillating) {
  for (const float spring : {5000.0f, 10000.0f}) {
    SCOPED_TRACE(spring);
    Limb limb;
    BuildLimb(limb, JointDrive{spring, 0.0f});
    float latest = 0.0f;
    for (int i = 0; i < 500; ++i) {
      ExpectOk(limb.world.Step());
      if (i >= 250) latest = std::max(latest, glm::length(limb.world.AngularVelocity(limb.body)));
    }
    // Gravity's torque, 2 kg · 9.81 · 0.225 m, against the spring.
    const float sag = 2.0f * 9.81f * 0.225f / spring;
    EXPECT_NEAR(glm::angle(limb.world.Rotation(limb.body)), sag, sag * 0.02f);
    EXPECT_LT(latest, 1e-3f);
  }
}

TEST(Joints, SlerpTargetIsTheConnectedFrameSeenFromTheBody) {
  Limb limb;
  ExpectOk(limb.world.SetGravity(glm::vec3(0.0f)));
  BuildLimb(limb, JointDrive{500.0f, 20.0f});
  const glm::quat target = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
  ExpectOk(limb.world.SetTargetRotation(limb.joint, target));
  StepFor(limb.world, 150);
  // The world frame is to appear turned +30° about z from the limb, so the limb turns -30°.
  const glm::quat expected = glm::inverse(target);
  EXPECT_LT(glm::angle(glm::inverse(expected) * limb.world.Rotation(limb.body)),
            glm::radians(0.5f));
  EXPECT_LT(glm::angle(glm::inverse(target) * limb.world.TargetRotation(limb.joint)), 1e-4f);
}

TEST(Joints, WeakDriveSettlesWhereItsSpringBalancesTheLoad) {
  // Far softer than the limb's inertia calls for: still exact at rest.
  Limb limb;
  BuildLimb(limb, JointDrive{150.0f, 0.0f});
  StepFor(limb.world, 500);
  const float torque = 2.0f * 9.81f * 0.225f;
  // Solve k·θ = m g L cos θ for the sagged angle.
  float theta = torque / 150.0f;
  for (int i = 0; i < 20; ++i) theta = torque * std::cos(theta) / 150.0f;
  EXPECT_NEAR(glm::angle(limb.world.Rotation(limb.body)), theta, 0.003f);
  EXPECT_LT(glm::length(limb.world.AngularVelocity(limb.body)), 1e-3f);
}

TEST(Joints, PositionDriveHoldsUntilItsForceLimit) {
  struct Case {
    const char* name;
    float maximumForce;
    bool holds;
  };
  for (const Case& c : {Case{"unlimited", kPhysicsInfinity, true}, Case{"50 N for a 98 N weight", 50.0f, false}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDef def;
    def.position = glm::vec3(0, 3, 0);
    def.mass = 10.0f;
    def.canSleep = false;
    const BodyId body = AddPrimitive(world, def, ColliderDef{}).body;
    JointDef hip;
    hip.body = body;
    hip.linearMotion = {JointMotion::Locked, JointMotion::Free, JointMotion::Locked};
    hip.linearDrive[1] = JointDrive{10000.0f, 200.0f, c.maximumForce};
    const JointId joint = Ok(world.CreateJoint(hip));
    StepFor(world, 100);
    if (c.holds) {
      EXPECT_NEAR(world.Position(body).y, 3.0f - 10.0f * 9.81f / 10000.0f, 1e-3f);
      // A target of (0, 0.5, 0) puts the world anchor 0.5 m above the body's: it sinks.
      ExpectOk(world.SetTargetPosition(joint, glm::vec3(0.0f, 0.5f, 0.0f)));
      StepFor(world, 100);
      EXPECT_NEAR(world.Position(body).y, 2.5f - 10.0f * 9.81f / 10000.0f, 1e-3f);
      EXPECT_NEAR(world.CurrentForce(joint).y, 98.1f, 1.0f);
    } else {
      EXPECT_LT(world.Position(body).y, 0.0f);  // falls
      EXPECT_NEAR(world.Position(body).x, 0.0f, 1e-4f);  // but stays on its locked axes
    }
  }
}

TEST(Joints, AngularLimitStopsTheLimb) {
  Limb limb;
  BuildLimb(limb, JointDrive{});
  // Gravity swings the free limb down about the joint's z axis; limit that swing to ±20°.
  ExpectOk(limb.world.SetAngularMotion(limb.joint, 2, JointMotion::Limited, -20.0f, 20.0f));
  StepFor(limb.world, 150);
  EXPECT_NEAR(glm::degrees(glm::angle(limb.world.Rotation(limb.body))), 20.0f, 1.0f);
  EXPECT_NEAR(glm::distance(limb.world.AnchorPosition(limb.joint),
                            limb.world.ConnectedAnchorPosition(limb.joint)),
              0.0f, 1e-3f);
}

TEST(Joints, AngularStopsHoldALimbDrivenAndFlungAtThem) {
  // A limb on a floating trunk, its drive aimed past its ±30° stops and swapped from side to
  // side, and blows of 5 to 40 rad/s on top. Stop rows are written only where a stop could act
  // within the step, so this is where one would be missed. Without stop rows a 100 drive
  // carries the limb 38° past them at worst, a 500 drive 145°; with them (and with Bullet's
  // rows, present every step) 10° and 37°.
  struct Case {
    float spring;
    float worstOvershoot;  // degrees
  };
  for (const Case& c : {Case{100.0f, 20.0f}, Case{500.0f, 80.0f}}) {
    SCOPED_TRACE(c.spring);
    PhysicsWorld world(WorldDef{glm::vec3(0.0f)});
    BodyDef trunkDef;
    trunkDef.mass = 10.0f;
    trunkDef.canSleep = false;
    ColliderDef box;
    box.shape = ColliderShape::Box;
    box.size = glm::vec3(0.3f);
    const BodyId trunk = AddPrimitive(world, trunkDef, box).body;
    BodyDef limbDef;
    limbDef.position = glm::vec3(0.4f, 0.0f, 0.0f);
    limbDef.mass = 2.0f;
    limbDef.canSleep = false;
    const BodyId limb = AddPrimitive(world, limbDef, CapsuleAlongX(0.05f, 0.4f)).body;
    JointDef def;
    def.body = limb;
    def.connectedBody = trunk;
    def.anchor = glm::vec3(-0.2f, 0.0f, 0.0f);
    def.angularMotion = {JointMotion::Locked, JointMotion::Locked, JointMotion::Limited};
    def.angularLowerLimit.z = -30.0f;
    def.angularUpperLimit.z = 30.0f;
    def.slerpDrive = JointDrive{c.spring, 20.0f};
    const JointId joint = Ok(world.CreateJoint(def));

    uint32_t seed = 12345u;
    float worstOvershoot = 0.0f;
    for (int step = 0; step < 3000; ++step) {
      if (step % 15 == 0) {
        const float target = (step / 15) % 2 ? 90.0f : -90.0f;
        ExpectOk(world.SetTargetRotation(joint, glm::angleAxis(glm::radians(target), glm::vec3(0, 0, 1))));
      }
      if (step % 7 == 0) {
        seed = seed * 1664525u + 1013904223u;
        const float speed = 5.0f + 35.0f * static_cast<float>(seed >> 8) / 16777216.0f;
        ExpectOk(world.AddTorque(limb, glm::vec3(0, 0, (seed & 1u) ? speed : -speed),
                                 ForceMode::VelocityChange));
      }
      ExpectOk(world.Step());
      glm::quat relative = glm::inverse(world.Rotation(trunk)) * world.Rotation(limb);
      if (relative.w < 0) relative = -relative;
      const float angle = glm::degrees(2.0f * std::atan2(relative.z, relative.w));
      worstOvershoot = std::max(worstOvershoot, std::abs(angle) - 30.0f);
    }
    EXPECT_LT(worstOvershoot, c.worstOvershoot);
  }
}

TEST(Joints, RemovingABodyTakesItsJointsWithoutBreakEvents) {
  PhysicsWorld world;
  const Primitive a = AddBox(world, glm::vec3(0, 5, 0), glm::vec3(0.5f), 1.0f);
  const Primitive b = AddBox(world, glm::vec3(0, 4, 0), glm::vec3(0.5f), 1.0f);
  const JointId joint = Ok(world.CreateJoint(JointDef{.body = a.body, .connectedBody = b.body}));
  ExpectOk(world.RemoveBody(b.body));
  EXPECT_FALSE(world.IsValid(joint));
  ExpectOk(world.Step());
  EXPECT_TRUE(world.JointBreakEvents().empty());
  EXPECT_LT(world.Velocity(a.body).y, 0.0f);  // free to fall
}

}  // namespace
}  // namespace rb
