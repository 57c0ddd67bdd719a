// Changes made while bodies are resting, touching or jointed take effect at the next step.
#include <algorithm>
#include <functional>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// Each case lets a ball settle on the floor, makes one change to it or to the layer rules, then
// judges the result only by the height of the body's frame 75 steps (1.5 s) later.
TEST(RuntimeChanges, ColliderChangesActOnARestingBall) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, const Primitive&)> change;
    float restingHeight;  // of the body's frame; below 0 means it fell through the floor
  };
  // Heights follow from the ball's radius of 0.5: unchanged it rests at 0.5, doubled at 1.0,
  // scaled by 3 at 1.5. An entry of -1.0 is a marker for falling, not a height to match.
  const Case cases[] = {
      {"nothing", [](PhysicsWorld&, const Primitive&) {}, 0.5f},
      {"radius doubled",
       [](PhysicsWorld& w, const Primitive& p) {
         ColliderDef d;
         d.radius = 1.0f;
         ExpectOk(w.SetDimensions(p.collider, d));
       },
       1.0f},
      {"scaled by 3", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.SetScale(p.collider, glm::vec3(3.0f))); },
       1.5f},
      {"collider raised on its body",
       [](PhysicsWorld& w, const Primitive& p) {
         // The collider's centre still comes to rest at 0.5, and it now sits 1 above the body's
         // frame, so the frame ends at 0.5 - 1 = -0.5 while the ball is still held by the floor.
         ExpectOk(w.SetLocalPose(p.collider, {0, 1, 0}, glm::quat(1, 0, 0, 0)));
       },
       -0.5f},
      {"made a trigger", [](PhysicsWorld& w, const Primitive& p) { ExpectOk(w.SetTrigger(p.collider, true)); }, -1.0f},
      {"moved to a layer the floor ignores",
       [](PhysicsWorld& w, const Primitive& p) {
         ExpectOk(w.SetLayerCollision(0, 7, false));
         ExpectOk(w.SetLayer(p.collider, 7));
       },
       -1.0f},
      {"floor's layer pair switched off",
       [](PhysicsWorld& w, const Primitive&) { ExpectOk(w.SetLayerCollision(0, 0, false)); }, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case, because layer rules belong to the world and would otherwise carry
    // over into the next case.
    PhysicsWorld world;
    AddFloor(world);
    BodyDef awake;
    // Sleep is ruled out so that a case tests the change itself and not whether the change wakes a
    // sleeping body.
    awake.canSleep = false;
    const Primitive ball = AddSphere(world, glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 1.0f, awake);
    StepFor(world, 25);
    c.change(world, ball);
    StepFor(world, 75);
    const float y = world.Position(ball.body).y;
    // The cut lies between the -1.0 marker and the raised collider's genuine rest height of -0.5.
    // A free fall of 1.5 s covers about 11 m, so a ball that lost the floor is far below -1 by
    // now.
    if (c.restingHeight < -0.9f) {
      EXPECT_LT(y, -1.0f);
    } else {
      EXPECT_NEAR(y, c.restingHeight, 0.03f);
    }
  }
}

TEST(RuntimeChanges, MadeTriggerItReportsTriggerEventsInsteadOfContacts) {
  PhysicsWorld world;
  const ColliderId floor = AddFloor(world);
  const Primitive box = AddBox(world, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), 1.0f);
  StepFor(world, 5);
  ExpectOk(world.SetTrigger(box.collider, true));
  // Exactly one step, since the event lists describe the latest step: the old contact's End and
  // the trigger's Enter must both come from the same step.
  ExpectOk(world.Step());
  ASSERT_EQ(world.ContactEvents().size(), 1u);
  EXPECT_EQ(world.ContactEvents()[0].phase, ContactPhase::End);
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Enter);
  EXPECT_EQ(world.TriggerEvents()[0].trigger.collider, box.collider);
  EXPECT_EQ(world.TriggerEvents()[0].other.collider, floor);
}

TEST(RuntimeChanges, KinematicSwitchFreezesAndReleasesABody) {
  PhysicsWorld world;
  const Primitive ball = AddSphere(world, glm::vec3(0.0f, 10.0f, 0.0f), 0.5f, 1.0f);
  StepFor(world, 10);
  ExpectOk(world.SetKinematic(ball.body, true));
  // Read before any further step, so the exact comparison below also catches movement in the first
  // step after the switch.
  const float held = world.Position(ball.body).y;
  StepFor(world, 25);
  EXPECT_EQ(world.Position(ball.body).y, held);
  EXPECT_EQ(world.Velocity(ball.body), glm::vec3(0.0f));
  ExpectOk(world.SetKinematic(ball.body, false));
  StepFor(world, 25);
  // 25 steps are 0.5 s of fall from rest, about -4.9 m/s. Had the roughly -1.96 m/s gained before
  // the freeze come back on release, the result would be near -6.87 and miss the tolerance.
  EXPECT_NEAR(world.Velocity(ball.body).y, -9.81f * 0.5f, 0.05f);
}

TEST(RuntimeChanges, JointsOfADisabledBodyWaitForIt) {
  PhysicsWorld world;
  const Primitive anchor = AddBox(world, glm::vec3(0, 5, 0), glm::vec3(0.5f), 1.0f);
  const Primitive load = AddBox(world, glm::vec3(0, 4, 0), glm::vec3(0.5f), 1.0f);
  // With no floor in this world, the kinematic anchor is what the load can hang from.
  ExpectOk(world.SetKinematic(anchor.body, true));
  // Disabled before the joint exists, so the joint is created on a body that is not taking part
  // and must start working once it is enabled.
  ExpectOk(world.SetEnabled(load.body, false));
  const JointId joint = Ok(world.CreateJoint(JointDef{.body = load.body, .connectedBody = anchor.body}));
  StepFor(world, 10);
  EXPECT_EQ(world.CurrentForce(joint), glm::vec3(0.0f));
  ExpectOk(world.SetEnabled(load.body, true));
  StepFor(world, 25);
  EXPECT_NEAR(world.Position(load.body).y, 4.0f, 0.01f);  // held, not fallen
  // At rest the joint carries the load's weight, 1 kg times 9.81, upward on the load.
  EXPECT_NEAR(world.CurrentForce(joint).y, 9.81f, 0.2f);
}

TEST(RuntimeChanges, RemovingTheOnlySolidColliderOfAJointedBodyIsSafe) {
  PhysicsWorld world;
  AddFloor(world);
  const Primitive a = AddBox(world, glm::vec3(0, 0.5f, 0), glm::vec3(1.0f), 1.0f);
  const Primitive b = AddBox(world, glm::vec3(0, 1.5f, 0), glm::vec3(1.0f), 1.0f);
  const JointId joint = Ok(world.CreateJoint(JointDef{.body = b.body, .connectedBody = a.body}));
  StepFor(world, 5);
  ExpectOk(world.RemoveCollider(a.collider));
  // One second is enough for b to drop the 1 m from 1.5 to 0.5 and settle, with a kept 1 m below
  // it by the joint.
  StepFor(world, 50);
  // Without a collider, a sinks through the floor until it hangs from b, which rests on it.
  EXPECT_TRUE(world.IsValid(joint));
  EXPECT_NEAR(world.Position(b.body).y, 0.5f, 0.02f);
  EXPECT_NEAR(world.Position(a.body).y, -0.5f, 0.03f);
}

// A pair the rules turned away stays in the broad phase while the boxes overlap; the verdict
// must be worked out again when the rules change, in either direction.
TEST(RuntimeChanges, RuleChangesActOnPairsThatStayOverlapping) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, const Primitive&, const Primitive&)> before, after;
    // Also fixes the state before the change: the loop expects the opposite during the first ten
    // steps, so every case has to flip the outcome.
    bool touchingAfter;
  };
  // Shared by the lambdas that capture by reference, and declared ahead of the table so it
  // outlives them. The removal case fills it in its first lambda and reads it in its second.
  JointId joint;
  const Case cases[] = {
      {"layer pair switched back on",
       [](PhysicsWorld& w, const Primitive&, const Primitive& b) {
         ExpectOk(w.SetLayerCollision(0, 7, false));
         ExpectOk(w.SetLayer(b.collider, 7));
       },
       [](PhysicsWorld& w, const Primitive&, const Primitive&) { ExpectOk(w.SetLayerCollision(0, 7, true)); },
       true},
      {"moved back to a layer that collides",
       [](PhysicsWorld& w, const Primitive&, const Primitive& b) {
         ExpectOk(w.SetLayerCollision(0, 7, false));
         ExpectOk(w.SetLayer(b.collider, 7));
       },
       [](PhysicsWorld& w, const Primitive&, const Primitive& b) { ExpectOk(w.SetLayer(b.collider, 0)); }, true},
      {"the joint that kept them apart removed",
       [&](PhysicsWorld& w, const Primitive& a, const Primitive& b) {
         // A joint with default settings stops its two bodies from colliding, which is what this
         // case and the last one rely on.
         joint = Ok(w.CreateJoint(JointDef{.body = b.body, .connectedBody = a.body}));
       },
       [&](PhysicsWorld& w, const Primitive&, const Primitive&) { ExpectOk(w.RemoveJoint(joint)); }, true},
      {"one of two kinematic bodies made dynamic",
       [](PhysicsWorld& w, const Primitive& a, const Primitive& b) {
         ExpectOk(w.SetKinematic(a.body, true));
         ExpectOk(w.SetKinematic(b.body, true));
       },
       [](PhysicsWorld& w, const Primitive&, const Primitive& b) { ExpectOk(w.SetKinematic(b.body, false)); }, true},
      {"a joint made between touching bodies",
       [](PhysicsWorld&, const Primitive&, const Primitive&) {},
       [&](PhysicsWorld& w, const Primitive& a, const Primitive& b) {
         joint = Ok(w.CreateJoint(JointDef{.body = b.body, .connectedBody = a.body}));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without gravity nothing pulls the boxes apart while their contact is ruled out, so the
    // overlap is still there when the rule changes.
    PhysicsWorld world(NoGravity());
    BodyDef awake;
    awake.canSleep = false;
    const Primitive a = AddBox(world, glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, awake);
    // Boxes 1 wide with centres 0.9 apart overlap by 0.1.
    const Primitive b = AddBox(world, glm::vec3(0.9f, 0.0f, 0.0f), glm::vec3(1.0f), 1.0f, awake);
    const auto touching = [&] {
      return std::any_of(world.ContactEvents().begin(), world.ContactEvents().end(), [&](const ContactEvent& e) {
        // Either order of the two colliders counts, as the test does not depend on which one is
        // reported first.
        const bool ours = (e.a.collider == a.collider && e.b.collider == b.collider) ||
                          (e.a.collider == b.collider && e.b.collider == a.collider);
        // An End event still names the pair in the step where contact stops, so counting it would
        // make the last case look as if the boxes still touched.
        return ours && e.phase != ContactPhase::End;
      });
    };
    c.before(world, a, b);
    for (int i = 0; i < 10; ++i) {
      ExpectOk(world.Step());
      EXPECT_EQ(touching(), !c.touchingAfter) << "step " << i;
    }
    c.after(world, a, b);
    ExpectOk(world.Step());
    // Checked after a single step: a verdict that caught up only later would fail.
    EXPECT_EQ(touching(), c.touchingAfter);
  }
}

}  // namespace
}  // namespace rb
