// Trigger events: enter, stay every step, exit (also when a side is disabled or removed), and
// which pairs report at all.
#include <functional>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// Places a trigger box and a sphere in a world without gravity and reads TriggerEvents after each
// step of interest. Build fills a Scene with an overlapping pair, and Phases reduces a step's
// events to their phases, so that one pair can be followed through Enter, Stay, Exit and silence.
// The other tests set up their own worlds, one to vary which side has a body and one to carry a
// trigger on a kinematic body. The event list belongs to the latest step, so it has to be read
// before the world steps again.
struct Scene {
  PhysicsWorld world{NoGravity()};
  ColliderId trigger;
  Primitive visitor;
};

// A static trigger box with a dynamic ball floating inside it.
void Build(Scene& s) {
  ColliderDef trigger;
  // The box reaches 1 from the origin on each axis, and the ball at x = 0.2 with radius 0.3
  // reaches only 0.5, so the overlap is deep and does not hang on rounding. No body is set, which
  // leaves the trigger static.
  trigger.size = glm::vec3(2.0f);
  trigger.isTrigger = true;
  trigger.userData = 3;
  s.trigger = Ok(s.world.CreateCollider(trigger));
  s.visitor = AddSphere(s.world, glm::vec3(0.2f, 0.0f, 0.0f), 0.3f, 1.0f);
}

// Comparing the whole vector checks the number of events as well as their phase, so a duplicate or
// stray event fails too.
std::vector<TriggerPhase> Phases(const PhysicsWorld& world) {
  std::vector<TriggerPhase> phases;
  for (const TriggerEvent& e : world.TriggerEvents()) phases.push_back(e.phase);
  return phases;
}

TEST(TriggerEvents, StayFiresEveryStepAndDisablingEitherSideExits) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> leave;
  };
  // Each entry ends the same overlap another way. Moved to x = 5, the ball starts at 4.7, clear of
  // the box's face at 1; the other entries leave both shapes in place and take one side out of
  // play.
  const Case cases[] = {
      {"visitor moves out", [](Scene& s) { ExpectOk(s.world.SetPosition(s.visitor.body, {5, 0, 0})); }},
      {"trigger disabled", [](Scene& s) { ExpectOk(s.world.SetEnabled(s.trigger, false)); }},
      {"trigger removed", [](Scene& s) { ExpectOk(s.world.RemoveCollider(s.trigger)); }},
      {"visitor's collider disabled", [](Scene& s) { ExpectOk(s.world.SetEnabled(s.visitor.collider, false)); }},
      {"visitor's body disabled", [](Scene& s) { ExpectOk(s.world.SetEnabled(s.visitor.body, false)); }},
      {"visitor's body removed", [](Scene& s) { ExpectOk(s.world.RemoveBody(s.visitor.body)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Build(s);
    ExpectOk(s.world.Step());
    ASSERT_EQ(Phases(s.world), std::vector<TriggerPhase>{TriggerPhase::Enter});
    // This refers into the world's own list, so it is used only before the next Step.
    const TriggerEvent& enter = s.world.TriggerEvents()[0];
    EXPECT_EQ(enter.trigger.collider, s.trigger);
    EXPECT_EQ(enter.trigger.colliderUserData, 3u);
    EXPECT_EQ(enter.other.collider, s.visitor.collider);
    EXPECT_EQ(enter.other.body, s.visitor.body);
    for (int i = 0; i < 10; ++i) {
      ExpectOk(s.world.Step());
      EXPECT_EQ(Phases(s.world), std::vector<TriggerPhase>{TriggerPhase::Stay});
    }
    // The change is made between steps and the Exit appears in the next step's list, even when the
    // collider or body it concerns has already been removed.
    c.leave(s);
    ExpectOk(s.world.Step());
    EXPECT_EQ(Phases(s.world), std::vector<TriggerPhase>{TriggerPhase::Exit});
    // Exit is reported once; a second step must find nothing left of the pair.
    ExpectOk(s.world.Step());
    EXPECT_TRUE(s.world.TriggerEvents().empty());
    EXPECT_TRUE(s.world.ContactEvents().empty());  // a trigger never makes contacts
  }
}

TEST(TriggerEvents, ATriggerNeedsABodyOnOneSide) {
  struct Case {
    const char* name;
    bool visitorHasBody;
    // Read only when the visitor has a body.
    bool kinematic;
    bool triggerOnBody;
    bool reports;
  };
  const Case cases[] = {
      {"kinematic visitor", true, true, false, true},
      {"static visitor", false, false, false, false},
      {"trigger riding a kinematic body, static visitor", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world(NoGravity());
    ColliderDef trigger;
    trigger.size = glm::vec3(2.0f);
    trigger.isTrigger = true;
    if (c.triggerOnBody) {
      BodyDef carrier;
      carrier.isKinematic = true;
      carrier.position = glm::vec3(0.0f, 10.0f, 0.0f);
      trigger.body = Ok(world.CreateBody(carrier));
      // The carrier at y = 10 and the centre offset of -10 put the box back on the origin. The
      // shapes overlap exactly as in the other rows, so only the presence of a body can change the
      // result.
      trigger.center = glm::vec3(0.0f, -10.0f, 0.0f);
    }
    Ok(world.CreateCollider(trigger));
    ColliderDef visitor;
    visitor.shape = ColliderShape::Sphere;
    visitor.radius = 0.3f;
    if (c.visitorHasBody) {
      BodyDef body;
      body.isKinematic = c.kinematic;
      visitor.body = Ok(world.CreateBody(body));
    }
    Ok(world.CreateCollider(visitor));
    ExpectOk(world.Step());
    EXPECT_EQ(world.TriggerEvents().size(), c.reports ? 1u : 0u);
  }
}

TEST(TriggerEvents, ATriggerOnAMovingBodyFollowsIt) {
  PhysicsWorld world(NoGravity());
  BodyDef carrier;
  carrier.isKinematic = true;
  const BodyId hand = Ok(world.CreateBody(carrier));
  ColliderDef puncher;
  puncher.size = glm::vec3(0.45f);
  puncher.isTrigger = true;
  // Starting at the origin, the box reaches x = 0.225 while the target begins at 3.7. With the
  // hand at x = 4 the box's centre lies exactly on the target's.
  puncher.center = glm::vec3(0.0f, 0.0f, 0.5f);
  puncher.body = hand;
  const ColliderId cube = Ok(world.CreateCollider(puncher));
  const Primitive target = AddSphere(world, glm::vec3(4.0f, 0.0f, 0.5f), 0.3f, 1.0f);
  ExpectOk(world.Step());
  EXPECT_TRUE(world.TriggerEvents().empty());
  ExpectOk(world.MovePosition(hand, glm::vec3(4.0f, 0.0f, 0.0f)));
  ExpectOk(world.Step());
  // The second step leaves room for the overlap to be noticed a step after the move. The phase may
  // then be Enter or Stay, so only the participants are checked.
  ExpectOk(world.Step());
  ASSERT_FALSE(world.TriggerEvents().empty());
  EXPECT_EQ(world.TriggerEvents()[0].trigger.collider, cube);
  EXPECT_EQ(world.TriggerEvents()[0].other.body, target.body);
  EXPECT_EQ(world.TriggerEvents()[0].trigger.body, hand);
}

}  // namespace
}  // namespace rb
