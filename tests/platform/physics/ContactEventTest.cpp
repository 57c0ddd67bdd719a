// Contact events: phases, what they carry, which pairs report, materials.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// The event of this step between two colliders, in either order.
std::optional<ContactEvent> Between(const PhysicsWorld& world, ColliderId x, ColliderId y) {
  // The match comes back as a copy, so a caller can still read it after a later Step has replaced
  // the world's list. Tests must not assume which collider is a, which is why both orders are
  // tried here and the sides are picked by id afterwards.
  for (const ContactEvent& e : world.ContactEvents()) {
    if ((e.a.collider == x && e.b.collider == y) || (e.a.collider == y && e.b.collider == x)) {
      return e;
    }
  }
  return std::nullopt;
}

// The ball's centre starts at 5.5 with radius 0.5, so its lowest point falls 5 m to the floor top
// at y = 0. Energy gives sqrt(2 · 9.81 · 5) = 9.9 m/s at impact.
TEST(ContactEvents, BallDroppedFromFiveMetresReportsItsImpactSpeed) {
  PhysicsWorld world;
  const ColliderId floor = AddFloor(world);
  BodyDef def;
  def.userData = 5;
  const Primitive ball = AddSphere(world, glm::vec3(0.0f, 5.5f, 0.0f), 0.5f, 1.0f, def);
  std::optional<ContactEvent> begin;
  // Stops at the first event, so begin holds the impact itself and not a later Continue. The fall
  // lasts about 1.01 s, some 51 steps of 0.02 s, well inside the 100 allowed.
  for (int i = 0; i < 100 && !begin; ++i) {
    ExpectOk(world.Step());
    begin = Between(world, ball.collider, floor);
  }
  ASSERT_TRUE(begin.has_value());
  EXPECT_EQ(begin->phase, ContactPhase::Begin);
  // One step of gravity adds about 0.2 m/s, so the tolerance of 0.3 covers landing partway through
  // a step.
  EXPECT_NEAR(glm::length(begin->relativeVelocity), std::sqrt(2.0f * 9.81f * 5.0f), 0.3f);
  const bool ballIsA = begin->a.collider == ball.collider;
  const PairSide& ballSide = ballIsA ? begin->a : begin->b;
  EXPECT_EQ(ballSide.body, ball.body);
  EXPECT_EQ(ballSide.bodyUserData, 5u);
  EXPECT_FALSE((ballIsA ? begin->b : begin->a).body.IsSet());  // the floor is static
  ASSERT_GE(begin->pointCount, 1);
  // Normals point from b to a and the impulse acts on a: both push the ball up.
  const float up = ballIsA ? 1.0f : -1.0f;
  EXPECT_NEAR(begin->points[0].normal.y * up, 1.0f, 1e-3f);
  EXPECT_NEAR(begin->points[0].point.y, 0.0f, 0.25f);
  EXPECT_GT(begin->impulse.y * up, 5.0f);  // it stopped about 1 kg at ~10 m/s
}

// Each way of ending a contact runs in a fresh world and must give the same sequence: one Begin, a
// Continue per step, one End, then silence. The removal cases matter most, as the End has to
// describe a collider that no longer exists.
TEST(ContactEvents, PairsBeginContinueAndEnd) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, const Primitive&)> separate;
  };
  const Case cases[] = {
      {"lifted away", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.SetPosition(p.body, {0, 5, 0})); }},
      {"collider disabled", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.SetEnabled(p.collider, false)); }},
      {"collider removed", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.RemoveCollider(p.collider)); }},
      {"body disabled", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.SetEnabled(p.body, false)); }},
      {"body removed", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.RemoveBody(p.body)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const ColliderId floor = AddFloor(world);
    BodyDef awake;
    // Sleep is ruled out so that the pair has to be reported in each of the steps below.
    awake.canSleep = false;
    // The box's bottom lies at 0.49 - 0.5 = -0.01, an overlap of 1 cm, so the very first step
    // already has a contact to begin.
    Primitive box = AddBox(world, glm::vec3(0.0f, 0.49f, 0.0f), glm::vec3(1.0f), 1.0f, awake);
    ExpectOk(world.SetUserData(box.collider, 9));
    ExpectOk(world.Step());
    ASSERT_TRUE(Between(world, box.collider, floor));
    EXPECT_EQ(Between(world, box.collider, floor)->phase, ContactPhase::Begin);
    for (int i = 0; i < 5; ++i) {
      ExpectOk(world.Step());
      ASSERT_TRUE(Between(world, box.collider, floor));
      EXPECT_EQ(Between(world, box.collider, floor)->phase, ContactPhase::Continue);
    }
    c.separate(world, box);
    ExpectOk(world.Step());
    const std::optional<ContactEvent> end = Between(world, box.collider, floor);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->phase, ContactPhase::End);
    // The user data must arrive with the End even after the collider or body was removed, since
    // the receiver can then no longer look it up in the world.
    EXPECT_EQ((end->a.collider == box.collider ? end->a : end->b).colliderUserData, 9u);
    ExpectOk(world.Step());
    EXPECT_FALSE(Between(world, box.collider, floor));
  }
}

TEST(ContactEvents, OnlyPairsWithADynamicBodyReport) {
  PhysicsWorld world;
  AddFloor(world);
  BodyDef kinematic;
  kinematic.isKinematic = true;
  // A kinematic box resting in the floor, and a static box overlapping it.
  AddBox(world, glm::vec3(0.0f, 0.4f, 0.0f), glm::vec3(1.0f), 1.0f, kinematic);
  ColliderDef wall;
  wall.center = glm::vec3(0.5f, 0.5f, 0.0f);
  Ok(world.CreateCollider(wall));
  StepFor(world, 3);
  EXPECT_TRUE(world.ContactEvents().empty());
}

// Collider centres are relative to the body at y = 0.6. The low sphere sits at 0.6 - 0.1 = 0.5 and
// just touches the floor with its 0.5 radius; the high one sits at 2.6 and clears it by 2.1 m.
TEST(ContactEvents, EachColliderOfACompoundBodyReportsAsItself) {
  PhysicsWorld world;
  const ColliderId floor = AddFloor(world);
  const BodyId body = Ok(world.CreateBody(BodyDef{.position = {0, 0.6f, 0}}));
  ColliderDef low;
  low.shape = ColliderShape::Sphere;
  low.radius = 0.5f;
  low.center = glm::vec3(1.0f, -0.1f, 0.0f);
  low.body = body;
  // The copy keeps shape, radius and body, so both spheres belong to the same body and differ only
  // in their centre.
  ColliderDef high = low;
  high.center = glm::vec3(-1.0f, 2.0f, 0.0f);
  const ColliderId lowId = Ok(world.CreateCollider(low));
  const ColliderId highId = Ok(world.CreateCollider(high));
  ExpectOk(world.Step());
  const std::optional<ContactEvent> e = Between(world, lowId, floor);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ((e->a.collider == lowId ? e->a : e->b).body, body);
  EXPECT_FALSE(Between(world, highId, floor));
}

TEST(ContactEvents, JointsStopContactsButFixedJointsKeepThem) {
  struct Case {
    const char* name;
    bool fixed;
  };
  for (const Case& c : {Case{"configurable joint", false}, Case{"fixed joint", true}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddFloor(world);
    const Primitive lower = AddBox(world, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f);
    // The upper box's bottom is at 1.49 - 0.5 = 0.99, 1 cm inside the lower box, whose top is at
    // 1.
    const Primitive upper = AddBox(world, glm::vec3(0.0f, 1.49f, 0.0f), glm::vec3(1.0f), 1.0f);
    StepFor(world, 5);
    // Contact has to exist before the joint is made; otherwise a count of zero below would prove
    // nothing.
    ASSERT_TRUE(Between(world, lower.collider, upper.collider));
    if (c.fixed) {
      Ok(world.CreateFixedJoint(FixedJointDef{.body = upper.body, .connectedBody = lower.body}));
    } else {
      JointDef joint;
      joint.body = upper.body;
      joint.connectedBody = lower.body;
      joint.anchor = glm::vec3(0.0f, -0.5f, 0.0f);
      Ok(world.CreateJoint(joint));
    }
    int reported = 0;
    for (int i = 0; i < 20; ++i) {
      ExpectOk(world.Step());
      const std::optional<ContactEvent> e = Between(world, lower.collider, upper.collider);
      // An End is not counted, because a joint that stops the contact may still close the earlier
      // one with such an event.
      if (e && e->phase != ContactPhase::End) ++reported;
    }
    EXPECT_EQ(reported, c.fixed ? 20 : 0);
  }
}

TEST(ContactEvents, FrictionIsTheAverageOfBothColliders) {
  struct Case {
    const char* name;
    float box;
    float floor;
  };
  // The last pair tells averaging from other rules: 0.2 and 1.0 average to 0.6, while the minimum
  // or the product would give 0.2 and the maximum 1.0.
  const Case cases[] = {{"0.8 on ice", 0.8f, 0.0f}, {"0.6 on 0.6", 0.6f, 0.6f}, {"0.2 on 1.0", 0.2f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // Static and dynamic friction are set equal, so the result does not depend on which of them
    // applies.
    AddFloor(world, 0.0f, PhysicsMaterial{c.floor, c.floor, 0.0f});
    const Primitive box = AddBox(world, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f);
    ExpectOk(world.SetMaterial(box.collider, PhysicsMaterial{c.box, c.box, 0.0f}));
    StepFor(world, 5);  // settle
    ExpectOk(world.SetVelocity(box.body, glm::vec3(6.0f, 0.0f, 0.0f)));
    StepFor(world, 25);
    const float mu = (c.box + c.floor) / 2.0f;
    // 25 steps of 0.02 s make 0.5 s of sliding. For 0.8 on ice, mu is 0.4 and the speed drops from
    // 6 to about 4.04 m/s; for the other two it drops to about 3.06. The box is still moving in
    // all cases, so the formula holds to the end.
    EXPECT_NEAR(world.Velocity(box.body).x, 6.0f - mu * 9.81f * 0.5f, 0.1f);
  }
}

TEST(ContactEvents, StaticFrictionHoldsWhereDynamicFrictionWouldSlide) {
  PhysicsWorld world;
  // A 20° slope: it holds a box with μs = 0.5 (> tan 20° = 0.36) whatever its μd.
  const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
  ColliderDef slope;
  slope.size = glm::vec3(20, 1, 20);
  slope.rotation = tilt;
  // Moving the centre half the thickness down the tilted normal puts the top face through the
  // origin. The box starts half its height up the same normal, flush with the slope.
  slope.center = tilt * glm::vec3(0, -0.5f, 0);
  slope.material = PhysicsMaterial{0.5f, 0.1f, 0.0f};
  Ok(world.CreateCollider(slope));
  BodyDef def;
  def.rotation = tilt;
  const Primitive box = AddBox(world, tilt * glm::vec3(0, 0.5f, 0), glm::vec3(1.0f), 1.0f, def);
  ExpectOk(world.SetMaterial(box.collider, PhysicsMaterial{0.5f, 0.1f, 0.0f}));
  StepFor(world, 100);
  // With only the dynamic 0.1 the box would accelerate at about 2.4 m/s² and be nearly 5 m away
  // after these 2 s, far beyond the 5 cm allowed.
  EXPECT_LT(glm::distance(world.Position(box.body), tilt * glm::vec3(0, 0.5f, 0)), 0.05f);
}

TEST(ContactEvents, BouncinessIsAveragedAndZeroByDefault) {
  struct Case {
    const char* name;
    float ball;
    float expectedRatio;
  };
  // The floor keeps its default material, so the ratio shows both the average, (1 + 0) / 2 = 0.5,
  // and the default of zero.
  for (const Case& c : {Case{"unset", 0.0f, 0.0f}, Case{"1 on a dead floor", 1.0f, 0.5f}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddFloor(world);
    const Primitive ball = AddSphere(world, glm::vec3(0.0f, 3.5f, 0.0f), 0.5f, 1.0f);
    ExpectOk(world.SetMaterial(ball.collider, PhysicsMaterial{0.6f, 0.6f, c.ball}));
    float impact = 0.0f;
    float rebound = 0.0f;
    for (int i = 0; i < 100; ++i) {
      // Read before the step, because the step that reports the contact also replaces the falling
      // speed with the rebound.
      const float before = -world.Velocity(ball.body).y;
      ExpectOk(world.Step());
      // A zero impact means no contact so far, so only the first landing is measured and later
      // bounces are ignored.
      if (impact == 0.0f && !world.ContactEvents().empty()) {
        impact = before;
        rebound = world.Velocity(ball.body).y;
      }
    }
    // A drop of 3 m lands at about 7.7 m/s; this also guards the division against a ball that
    // never landed.
    ASSERT_GT(impact, 5.0f);
    EXPECT_NEAR(rebound / impact, c.expectedRatio, 0.05f);
  }
}

TEST(ContactEvents, LayerMatrixDecidesWhichCollidersTouch) {
  PhysicsWorld world;
  const ColliderId floor = AddFloor(world);
  // The pair is switched off as (0, 4) and read back as (4, 0) below, so the matrix has to be
  // symmetric.
  ExpectOk(world.SetLayerCollision(0, 4, false));
  const Primitive ghost = AddSphere(world, glm::vec3(0, 1, 0), 0.5f, 1.0f);
  ExpectOk(world.SetLayer(ghost.collider, 4));
  const Primitive solid = AddSphere(world, glm::vec3(3, 1, 0), 0.5f, 1.0f);
  StepFor(world, 75);
  EXPECT_LT(world.Position(ghost.body).y, -1.0f);  // fell through the floor
  // The second ball kept its layer and rests at its radius, which shows that the floor itself
  // still collides.
  EXPECT_NEAR(world.Position(solid.body).y, 0.5f, 0.02f);
  EXPECT_FALSE(Between(world, ghost.collider, floor));
  EXPECT_FALSE(world.LayersCollide(4, 0));
  EXPECT_TRUE(world.LayersCollide(4, 4));
}

}  // namespace
}  // namespace rb
