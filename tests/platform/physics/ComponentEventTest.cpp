// Trigger, collision and joint-break calls through components: who gets them, what they carry,
// and what happens when the objects involved go away or change the scene inside the calls.
#include <cmath>

#include "ComponentTestScene.h"
#include "platform/physics/FixedJoint.h"

namespace rb::physics_test {
namespace {

using ComponentEvents = PhysicsScene;

// The shell's centre starts at 5.5 with radius 0.5, so it falls 5 m and lands at sqrt(2 · 9.81 ·
// 5) = 9.9 m/s after about 51 steps. The 70 steps leave close to 20 for the Continue calls counted
// below.
TEST_F(ComponentEvents, BallDroppedFromFiveMetresBeginsAtAboutNinePointNineReachingColliderAndBodyObjects) {
  GameObject& floor = Floor();
  CallRecorder& floorCalls = floor.AddComponent<CallRecorder>();
  // The body on a parent, its collider on a child: both objects hear the collision.
  GameObject& ball = Object("Ball", Vec3(0, 5.5f, 0));
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  CallRecorder& bodyCalls = ball.AddComponent<CallRecorder>();
  GameObject& shell = Object("Shell", Vec3(0, 5.5f, 0), &ball);
  shell.AddComponent<SphereCollider>().radius = 0.5f;
  CallRecorder& shellCalls = shell.AddComponent<CallRecorder>();
  Steps(70);

  for (const CallRecorder* r : {&bodyCalls, &shellCalls}) {
    const CallRecord* begin = r->First("Begin");
    ASSERT_NE(begin, nullptr);
    // The event carries the approach speed from before the contact is resolved, not what is left
    // after it. The tolerance covers a bit more than one step of gravity, 0.2 m/s, because the hit
    // falls somewhere between two steps.
    EXPECT_NEAR(glm::length(begin->collision.relativeVelocity), std::sqrt(2 * 9.81f * 5.0f), 0.25f);
    EXPECT_EQ(begin->other, "Floor");
    EXPECT_EQ(begin->collision.rigidbody.Get(), nullptr);  // the floor is static
    ASSERT_FALSE(begin->collision.contacts.empty());
    EXPECT_GT(begin->collision.contacts[0].normal.y, 0.9f);  // from the floor toward the ball
    EXPECT_GT(begin->collision.impulse.y, 0.0f);
    EXPECT_GT(r->Count("Continue"), 10);
  }
  // Each object once per step: the body's object is not called twice for its child's collider.
  EXPECT_EQ(bodyCalls.Count("Begin"), 1);
  const CallRecord* floorBegin = floorCalls.First("Begin");
  ASSERT_NE(floorBegin, nullptr);
  // The receiver sees the object holding the touched collider as the other one, while root and
  // rigidbody lead to the parent that owns the body.
  EXPECT_EQ(floorBegin->other, "Shell");
  EXPECT_EQ(floorBegin->collision.root.Get(), &ball);
  EXPECT_EQ(floorBegin->collision.rigidbody.Get(), &body);
  // Contact normals are turned round for each receiver: the floor gets the opposite sign to the
  // one the ball's recorders got.
  EXPECT_LT(floorBegin->collision.contacts[0].normal.y, -0.9f);
  EXPECT_GT(floorBegin->collision.relativeVelocity.y, 9.0f);  // the floor relative to the falling ball
}

// Hears only a contact's or an overlap's start.
class EdgeRecorder : public Component {
 public:
  static constexpr const char* kTypeName = "TestEdgeRecorder";
  int begins = 0;
  int enters = 0;
  void OnCollisionBegin(const Collision&) override { ++begins; }
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// Hears every call through the class it comes from.
class DerivedRecorder : public CallRecorder {
 public:
  static constexpr const char* kTypeName = "TestDerivedRecorder";
};

TEST_F(ComponentEvents, PerStepCallsReachEveryComponentThatOverridesThemOnEitherObjectOfASide) {
  GameObject& floor = Floor();
  EdgeRecorder& floorEdges = floor.AddComponent<EdgeRecorder>();
  GameObject& zone = TriggerZone("Zone", Vec3(4.0f));
  EdgeRecorder& zoneEdges = zone.AddComponent<EdgeRecorder>();
  // Nothing on the collider's own object listens step by step; its body's object does.
  GameObject& ball = Object("Ball", Vec3(0, 0.6f, 0));
  ball.AddComponent<Rigidbody>();
  DerivedRecorder& bodyCalls = ball.AddComponent<DerivedRecorder>();
  GameObject& shell = Object("Shell", Vec3(0, 0.6f, 0), &ball);
  shell.AddComponent<SphereCollider>().radius = 0.5f;
  EdgeRecorder& shellEdges = shell.AddComponent<EdgeRecorder>();
  Steps(30);

  EXPECT_EQ(bodyCalls.Count("Begin"), 1);
  EXPECT_GE(bodyCalls.Count("Continue"), 15);
  EXPECT_EQ(bodyCalls.Count("Enter"), 1);
  EXPECT_GE(bodyCalls.Count("Stay"), 25);
  EXPECT_EQ(floorEdges.begins, 1);
  EXPECT_EQ(shellEdges.begins, 1);
  EXPECT_EQ(shellEdges.enters, 1);
  EXPECT_EQ(zoneEdges.enters, 1);
}

TEST_F(ComponentEvents, TriggerStaysEveryStepAndLeavesWhenTheOtherObjectIsDeactivated) {
  GameObject& zone = TriggerZone("Zone", Vec3(4.0f));
  CallRecorder& zoneCalls = zone.AddComponent<CallRecorder>();
  Rigidbody& visitor = Ball("Visitor", Vec3(0, 0, 0));
  visitor.isKinematic = true;
  CallRecorder& visitorCalls = visitor.gameObject().AddComponent<CallRecorder>();
  Steps(6);
  EXPECT_EQ(zoneCalls.Count("Enter"), 1);
  EXPECT_EQ(zoneCalls.Count("Stay"), 5);
  EXPECT_EQ(visitorCalls.Count("Enter"), 1);
  EXPECT_EQ(zoneCalls.First("Enter")->other, "Visitor");
  EXPECT_EQ(visitorCalls.First("Enter")->other, "Zone");

  visitor.gameObject().SetActive(false);
  Steps(3);
  EXPECT_EQ(zoneCalls.Count("Leave"), 1);
  EXPECT_EQ(zoneCalls.calls.back().call, "Leave");
  EXPECT_EQ(visitorCalls.Count("Leave"), 0);  // an inactive object gets no calls
  EXPECT_EQ(zoneCalls.Count("Stay"), 5);
}

TEST_F(ComponentEvents, DestroyedBodySendsEndAndDisabledRecorderHearsNothing) {
  GameObject& floor = Floor();
  CallRecorder& floorCalls = floor.AddComponent<CallRecorder>();
  Rigidbody& ball = Ball("Ball", Vec3(0, 0.5f, 0));
  Rigidbody& other = Ball("Other", Vec3(3, 0.5f, 0));
  CallRecorder& otherCalls = other.gameObject().AddComponent<CallRecorder>();
  Steps(5);
  // One Begin for each ball. Both start with their lowest point at floor height, so they touch
  // within the first steps.
  ASSERT_EQ(floorCalls.Count("Begin"), 2);
  otherCalls.SetEnabled(false);
  // The other ball goes on resting on the floor, so an enabled recorder would gain a Continue in
  // each step from here on. An unchanged size shows that disabling stops delivery.
  const size_t heardBefore = otherCalls.calls.size();
  engine.world().Destroy(ball.gameObject());
  Steps(1);
  ASSERT_EQ(floorCalls.Count("End"), 1);
  // The record must still name the ball although its object has already been destroyed.
  EXPECT_EQ(floorCalls.First("End")->other, "Ball");
  Steps(3);
  EXPECT_EQ(floorCalls.Count("End"), 1);  // the world's own end of the pair is not sent twice
  EXPECT_EQ(otherCalls.calls.size(), heardBefore);
}

// Calls that change the scene: the ball destroys itself on its first contact; the grabber fixes
// itself to whatever it touches and keeps reporting contact with it.
class SelfDestroyer : public Component {
 public:
  static constexpr const char* kTypeName = "TestSelfDestroyer";
  void OnCollisionBegin(const Collision&) override { world().Destroy(gameObject()); }
};

class Grabber : public Component {
 public:
  static constexpr const char* kTypeName = "TestGrabber";
  void OnCollisionBegin(const Collision& c) override {
    // A static collider such as the floor has no rigidbody and is not grabbed. The second test
    // keeps it to one grip: without it, a later Begin with another body would add a further joint.
    if (!c.rigidbody || gameObject().GetComponent<FixedJoint>()) return;
    FixedJoint& grip = gameObject().AddComponent<FixedJoint>();
    grip.connectedBody = c.rigidbody;
  }
};

TEST_F(ComponentEvents, CallsMayDestroyObjectsAndAddJoints) {
  Floor();
  Rigidbody& doomed = Ball("Doomed", Vec3(0, 2, 0));
  doomed.gameObject().AddComponent<SelfDestroyer>();
  // The ball falls 1.5 m and touches the floor after about 28 steps; the remaining steps show that
  // the simulation carries on after an object was destroyed from inside its own collision call.
  Steps(60);
  EXPECT_EQ(engine.world().FindByName("Doomed"), nullptr);

  // A hand falling onto a resting crate grabs it.
  GameObject& crate = Object("Crate", Vec3(5, 0.5f, 0));
  crate.AddComponent<Rigidbody>().mass = 5;
  crate.AddComponent<BoxCollider>();
  // The hand's lowest point is at 1.05, only 0.05 above the crate's top, so it lands softly after
  // about 5 steps and most of the 30 steps run with the grip in place.
  Rigidbody& hand = Ball("Hand", Vec3(5, 1.3f, 0), 0.25f);
  hand.gameObject().AddComponent<Grabber>();
  CallRecorder& handCalls = hand.gameObject().AddComponent<CallRecorder>();
  Steps(30);
  FixedJoint* grip = hand.gameObject().GetComponent<FixedJoint>();
  ASSERT_NE(grip, nullptr);
  EXPECT_TRUE(grip->IsJoined());
  // The held crate keeps touching the hand.
  const int before = handCalls.Count("Continue");
  Steps(10);
  // Joining two bodies must not silence their contact: at least one Continue per step, and no End
  // below.
  EXPECT_GE(handCalls.Count("Continue") - before, 10);
  EXPECT_EQ(handCalls.Count("End"), 0);
}

// The snatch takes the weight from rest to 2 m/s in one 0.02 s step, an acceleration of 100 m/s².
// With gravity that is 10 · 109.81 = 1098 N or 100 · 109.81 = 10981 N, on either side of the
// limit. Hanging still, even the heavy weight needs only 981 N, so the grip must survive the first
// part in both cases.
TEST_F(ComponentEvents, FixedJointAddedAtRunTimeHoldsTenKilogramsAndBreaksUnderAHundred) {
  // A kinematic hand grabs a hanging weight with a grip that breaks above 4200 N, then snatches it
  // upward at 2 m/s: about 1100 N for 10 kg, about 11000 N for 100 kg.
  const struct {
    float mass;
    bool breaks;
  } cases[] = {{10.0f, false}, {100.0f, true}};
  float x = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mass);
    // The objects of the first case stay in the scene, so the second is built 5 m away from them.
    x += 5.0f;
    GameObject& handObject = Object("Hand", Vec3(x, 2, 0));
    Rigidbody& hand = handObject.AddComponent<Rigidbody>();
    hand.isKinematic = true;
    handObject.AddComponent<BoxCollider>().size = Vec3(0.2f);
    CallRecorder& calls = handObject.AddComponent<CallRecorder>();
    GameObject& weight = Object("Weight", Vec3(x, 1.6f, 0));
    Rigidbody& body = weight.AddComponent<Rigidbody>();
    body.mass = c.mass;
    weight.AddComponent<BoxCollider>().size = Vec3(0.6f);
    // Gravity stays off until the grip exists. A single free step would drop the weight by about
    // 0.004, already more than the 2e-3 allowed for its height below.
    body.useGravity = false;
    Steps(1);
    FixedJoint& grip = handObject.AddComponent<FixedJoint>();
    grip.connectedBody = &body;
    grip.breakForce = 4200.0f;
    grip.breakTorque = 4200.0f;
    body.useGravity = true;
    // Half a second for the joint force to settle to the plain weight before it is measured.
    Steps(25);
    ASSERT_TRUE(grip.IsJoined());
    EXPECT_NEAR(glm::length(grip.CurrentForce()), c.mass * 9.81f, c.mass * 9.81f * 0.02f);
    EXPECT_NEAR(weight.transform().Position().y, 1.6f, 2e-3f);
    // Stops at the first Break, since the grip is gone from then on; a grip that holds is pulled
    // for the full 25 steps.
    for (int i = 0; i < 25 && calls.Count("Break") == 0; ++i) {
      // The target is built from the hand's current position, 0.04 further up each step, which
      // makes 2 m/s.
      hand.MovePosition(handObject.transform().Position() + Vec3(0, 2.0f * kDt, 0));
      Steps(1);
    }
    EXPECT_EQ(calls.Count("Break"), c.breaks ? 1 : 0);
    if (c.breaks) {
      EXPECT_GT(calls.First("Break")->force, 4200.0f);
      EXPECT_EQ(handObject.GetComponent<FixedJoint>(), nullptr);  // a broken joint's component goes
    } else {
      // The weight has taken on the hand's speed, so the grip passes the motion on instead of
      // stretching.
      EXPECT_NEAR(body.velocity.y, 2.0f, 0.05f);
    }
  }
}

TEST_F(ComponentEvents, AFixedJointKeepsReportingContactButNeverPushesItsOverlappingBodiesApart) {
  // A kinematic hand grips a 10 kg weight hanging under it that reaches into it by `overlap`: the
  // grip carries the weight alone and the pair keeps touching; once the grip goes, the overlap is
  // pushed out again.
  for (const float overlap : {0.0f, 0.02f, 0.05f}) {
    SCOPED_TRACE(overlap);
    // Spreads the cases out along x, at 0, 8 and 20, because earlier pairs are left in the scene.
    const float x = 4.0f * overlap * 100.0f;
    GameObject& handObject = Object("Hand", Vec3(x, 3, 0));
    Rigidbody& hand = handObject.AddComponent<Rigidbody>();
    hand.isKinematic = true;
    hand.canSleep = false;
    handObject.AddComponent<SphereCollider>().radius = 0.15f;
    CallRecorder& calls = handObject.AddComponent<CallRecorder>();
    // The centres are the sum of the radii minus the overlap apart: for 0.02 that is 0.33, which
    // puts the weight at y = 2.67.
    GameObject& weight = Object("Weight", Vec3(x, 3.0f - (0.15f + 0.2f - overlap), 0));
    Rigidbody& body = weight.AddComponent<Rigidbody>();
    body.mass = 10.0f;
    body.useGravity = false;
    weight.AddComponent<SphereCollider>().radius = 0.2f;
    Steps(1);
    FixedJoint& grip = handObject.AddComponent<FixedJoint>();
    grip.connectedBody = &body;
    body.useGravity = true;
    Steps(20);
    ASSERT_TRUE(grip.IsJoined());
    // If the contact pushed the bodies apart, the grip would have to hold that push as well and
    // its force would differ from the 98.1 N of the weight.
    EXPECT_NEAR(glm::length(grip.CurrentForce()), 10.0f * 9.81f, 2.0f);
    const int before = calls.Count("Continue");
    Steps(10);
    // Exactly one Continue per step, also for the pair that starts with no overlap and merely
    // touches.
    EXPECT_EQ(calls.Count("Continue") - before, 10);
    EXPECT_EQ(calls.Count("End"), 0);

    // Without gravity and with no speed left over, only the contact can separate the pair.
    // Otherwise the weight would simply fall away and the gap would prove nothing.
    body.useGravity = false;
    body.SetVelocity(Vec3(0.0f));
    grip.Destroy();
    Steps(30);
    // Distance between the centres minus both radii, 0.15 + 0.2. A negative value is overlap that
    // remains: the deepest case starts near -0.05 and has to come back to within 0.005.
    const float gap = glm::distance(weight.transform().Position(), handObject.transform().Position()) - 0.35f;
    EXPECT_GT(gap, -0.005f) << "without the grip the overlap is resolved again";
  }
}

TEST_F(ComponentEvents, JointWithBreakForceZeroBreaksInTheNextStepAndJointsNeedABody) {
  GameObject& a = Object("A", Vec3(0, 5, 0));
  a.AddComponent<Rigidbody>();
  a.AddComponent<BoxCollider>();
  CallRecorder& calls = a.AddComponent<CallRecorder>();
  // Zero is a real limit here, not a way to say unbreakable: the load of the first step already
  // exceeds it.
  a.AddComponent<FixedJoint>().breakForce = 0.0f;
  Steps(1);
  EXPECT_EQ(calls.Count("Break"), 1);

  // Capturing starts only after the first half, so the line count below covers just the loose
  // joint.
  LogCapture log;
  GameObject& loose = Object("Loose", Vec3(3, 5, 0));
  loose.AddComponent<FixedJoint>();
  // Two steps, so that a message repeated in each step would show up as a second line.
  Steps(2);
  EXPECT_TRUE(log.Contains("Loose: FixedJoint: a joint needs a Rigidbody"));
  EXPECT_EQ(log.lines.size(), 1u);  // said once, not every step
}

// Along the line stand a trigger at z = 2, a box on layer 5 at z = 4 and the wall at z = 6. Each
// query below differs in which of them it may see.
TEST_F(ComponentEvents, LineCastIgnoresTriggersAndLayersOutsideItsMaskAndNamesTheComponent) {
  GameObject& near = Object("NearTrigger", Vec3(0, 0, 2));
  BoxCollider& t = near.AddComponent<BoxCollider>();
  t.isTrigger = true;
  GameObject& masked = Object("OtherLayer", Vec3(0, 0, 4));
  masked.SetLayer(5);
  masked.AddComponent<BoxCollider>();
  GameObject& wall = Object("Wall", Vec3(0, 0, 6));
  BoxCollider& wallBox = wall.AddComponent<BoxCollider>();

  // The mask admits layer 0 alone, so the box at z = 4 is passed over and the hit is the wall's
  // near face at 6 - 0.5 = 5.5.
  const auto hit = physics.LineCast(Vec3(0, 0, 0), Vec3(0, 0, 10), 1u << 0);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider.Get(), &wallBox);
  EXPECT_EQ(hit->gameObject.Get(), &wall);
  EXPECT_NEAR(hit->point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  const auto all = physics.LineCast(Vec3(0, 0, 0), Vec3(0, 0, 10));
  ASSERT_TRUE(all.has_value());
  // With the default mask the box on layer 5 is hit first, but the nearer trigger is still
  // skipped.
  EXPECT_EQ(all->gameObject.Get(), &masked);
  EXPECT_FALSE(physics.LineCast(Vec3(0, 0, 0), Vec3(0, 0, 1)).has_value());

  // The sphere spans z from 1.4 to 2.6 and the next box begins at 3.5, so only the trigger can be
  // found, and only because the last argument asks for triggers.
  const std::vector<Collider*> around = physics.OverlapSphere(Vec3(0, 0, 2), 0.6f, kAllLayers, true);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0], &t);
  EXPECT_TRUE(physics.OverlapSphere(Vec3(0, 0, 2), 0.6f).empty());
}

// A name's position in layerNames is its layer number: Fighter is eighth counting from 0 and
// FighterRoot ninth, the numbers given to SetLayer below.
TEST_F(ComponentEvents, LayerMatrixFromDataStopsPairsAndBadFilesNameFileAndLine) {
  PhysicsLayers layers;
  std::string error;
  ASSERT_TRUE(ParsePhysicsLayers("physics.json", R"({"layerNames": ["Default", "", "", "", "", "", "", "", "Fighter", "FighterRoot"],
      "ignore": [["Fighter", "FighterRoot"]]})", layers, error)) << error;
  physics.ApplyLayers(layers);
  EXPECT_EQ(physics.LayerIndex("FighterRoot"), 9);
  GameObject& floor = Floor();
  floor.SetLayer(9);
  Rigidbody& fighter = Ball("Fighter", Vec3(0, 1, 0));
  fighter.gameObject().SetLayer(8);
  // The control: this ball stays on its default layer, which no ignored pair mentions, so it must
  // land on the same floor the fighter falls through.
  Rigidbody& other = Ball("Plain", Vec3(3, 1, 0));
  Steps(50);
  EXPECT_LT(fighter.transform().Position().y, -1.0f);  // fell through
  EXPECT_NEAR(other.transform().Position().y, 0.5f, 0.05f);

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"{\"layerNames\": [\"A\"],\n \"ignore\": [[\"A\", \"Nope\"]]}", "physics.json:2: ignore[0]: unknown layer \"Nope\""},
      {"{\"layers\": []}", "physics.json:1: unknown key \"layers\""},
      {"{\"ignore\": [[\"Default\"]]}", "expected a pair"},
  };
  for (const auto& b : bad) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the check.
    std::string e;
    PhysicsLayers l;
    EXPECT_FALSE(ParsePhysicsLayers("physics.json", b.text, l, e));
    // Only a part of the message is compared. In the first case the faulty entry follows a
    // newline, so the reported line has to be 2.
    EXPECT_NE(e.find(b.message), std::string::npos) << e;
  }
  PhysicsLayers missing;
  // A file that does not exist is not an error: loading succeeds and no pair is ignored.
  EXPECT_TRUE(LoadPhysicsLayers("/nonexistent/physics.json", "settings/physics.json", missing, error));
  EXPECT_TRUE(missing.ignore.empty());
}

}  // namespace
}  // namespace rb::physics_test
