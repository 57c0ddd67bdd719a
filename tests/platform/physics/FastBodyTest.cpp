// Small fast bodies against thin static surfaces, and bodies that fall out of the world.
#include <cmath>
#include <string>

#include "ComponentTestScene.h"
#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// A thin slab, as the arenas' floors, rims and walls are built (and thinner, to leave no doubt).
ColliderId AddSlab(PhysicsWorld& world, glm::vec3 center, glm::vec3 size) {
  ColliderDef slab;
  slab.size = size;
  slab.center = center;
  return Ok(world.CreateCollider(slab));
}

// A weapon's shape: a capsule along the body's z, optionally with a box head at its far end (so
// the body is a compound, which Bullet's own continuous collision leaves alone).
BodyId AddStick(PhysicsWorld& world, glm::vec3 position, glm::quat rotation, glm::vec3 velocity, bool head) {
  BodyDef def;
  def.position = position;
  def.rotation = rotation;
  def.velocity = velocity;
  def.mass = head ? 1.5f : 0.4f;
  const BodyId body = Ok(world.CreateBody(def));
  ColliderDef shaft;
  shaft.shape = ColliderShape::Capsule;
  shaft.axis = Axis::Z;
  shaft.radius = 0.03f;
  shaft.height = 1.0f;
  shaft.body = body;
  Ok(world.CreateCollider(shaft));
  if (head) {
    ColliderDef box;
    box.size = glm::vec3(0.2f, 0.4f, 0.2f);
    box.center = glm::vec3(0.0f, 0.0f, 0.55f);
    box.body = body;
    Ok(world.CreateCollider(box));
  }
  return body;
}

struct FastCase {
  const char* name;
  glm::quat rotation;  // of the stick: its length along the rotated z
  glm::vec3 velocity;  // m/s
  bool head;
};

class FastBody : public ::testing::TestWithParam<FastCase> {};

// 45 m/s carries a body 0.9 m in a step, through all of a 0.1 m floor: without a sweep the stick
// is below it after the first step and falls on.
TEST_P(FastBody, ThrownAtAThinFloorItStopsOnTop) {
  const FastCase& c = GetParam();
  PhysicsWorld world;
  AddSlab(world, glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(40.0f, 0.1f, 40.0f));
  const BodyId stick = AddStick(world, glm::vec3(0.0f, 1.2f, 0.0f), c.rotation, c.velocity, c.head);
  float lowest = 1e9f;
  for (int i = 0; i < 100; ++i) {
    ExpectOk(world.Step());
    lowest = std::min(lowest, world.WorldCenterOfMass(stick).y);
  }
  EXPECT_GT(lowest, -0.1f) << "the centre of mass went through the floor";
  EXPECT_GT(world.WorldCenterOfMass(stick).y, 0.0f);
  EXPECT_LT(world.WorldCenterOfMass(stick).y, 0.6f) << "it should lie on the floor";
}

const glm::quat kLying = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
const glm::quat kEndOn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
const glm::quat kSlanted = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));

INSTANTIATE_TEST_SUITE_P(
    Sticks, FastBody,
    ::testing::Values(FastCase{"LyingStraightDown", kLying, glm::vec3(0.0f, -45.0f, 0.0f), false},
                      FastCase{"EndOnStraightDown", kEndOn, glm::vec3(0.0f, -50.0f, 0.0f), false},
                      FastCase{"SlantedAndSideways", kSlanted, glm::vec3(8.0f, -45.0f, 4.0f), false},
                      FastCase{"HammerStraightDown", kLying, glm::vec3(0.0f, -45.0f, 0.0f), true},
                      FastCase{"HammerSlanted", kSlanted, glm::vec3(-15.0f, -45.0f, 5.0f), true}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

// Sliding along the floor into a wall that stands on it: pushed in deeper than it is thick in a
// step, the stick used to be thrown out under the wall's foot and off the floor's edge.
TEST(FastBodyWall, AStickThrownAlongTheFloorStopsAtAThinWall) {
  PhysicsWorld world;
  AddSlab(world, glm::vec3(-10.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f));  // ends at x = 0
  AddSlab(world, glm::vec3(0.05f, 2.0f, 0.0f), glm::vec3(0.1f, 4.0f, 20.0f));    // x 0 to 0.1, from y 0
  const glm::quat across = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const BodyId stick = AddStick(world, glm::vec3(-3.0f, 0.031f, 0.0f), across * kLying, glm::vec3(40.0f, 0.0f, 0.0f),
                                false);
  float farthest = -1e9f;
  for (int i = 0; i < 100; ++i) {
    ExpectOk(world.Step());
    farthest = std::max(farthest, world.WorldCenterOfMass(stick).x);
  }
  EXPECT_LT(farthest, 0.0f) << "the stick passed into or through the wall";
  EXPECT_GT(world.WorldCenterOfMass(stick).y, -0.1f);
}

// The guard: a free body that drops off the world's lowest static collider is disabled once it
// is fallDepth below it, and reported once; a body in a joint, and any body of a world without
// static colliders, is left to fall.
TEST(FallGuard, AFreeBodyBelowTheLowestStaticColliderIsDisabledAndReportedOnce) {
  PhysicsWorld world;
  AddFloor(world);  // bottom at y = -1
  const Primitive off = AddBox(world, glm::vec3(30.0f, 0.5f, 0.0f), glm::vec3(0.2f), 1.0f);  // beyond the floor
  const Primitive a = AddBox(world, glm::vec3(-30.0f, 0.5f, 0.0f), glm::vec3(0.2f), 1.0f);
  const Primitive b = AddBox(world, glm::vec3(-30.0f, 1.5f, 0.0f), glm::vec3(0.2f), 1.0f);
  JointDef joint;
  joint.body = a.body;
  joint.connectedBody = b.body;
  joint.linearMotion = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
  Ok(world.CreateJoint(joint));

  int reports = 0;
  int reportStep = -1;
  for (int i = 0; i < 200; ++i) {
    ExpectOk(world.Step());
    for (const BodyFallEvent& e : world.BodyFallEvents()) {
      EXPECT_EQ(e.body, off.body);
      EXPECT_LT(e.position.y, -6.0f + 0.1f);
      EXPECT_GT(e.position.y, -7.5f);
      ++reports;
      reportStep = i;
    }
  }
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(world.IsEnabled(off.body));
  const glm::vec3 where = world.Position(off.body);
  EXPECT_GT(where.y, -7.5f) << "a disabled body stays where it was taken out";
  EXPECT_LT(reportStep, 100);
  // The jointed pair fell on, far past the guard.
  EXPECT_TRUE(world.IsEnabled(a.body));
  EXPECT_LT(world.Position(a.body).y, -20.0f);
}

TEST(FallGuard, NothingIsTakenWithoutStaticCollidersOrWithTheGuardOff) {
  for (const bool floor : {false, true}) {
    WorldDef def;
    if (floor) def.fallDepth = kPhysicsInfinity;
    PhysicsWorld world(def);
    if (floor) AddSlab(world, glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(1.0f));
    const Primitive box = AddBox(world, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.2f), 1.0f);
    for (int i = 0; i < 200; ++i) {
      ExpectOk(world.Step());
      EXPECT_TRUE(world.BodyFallEvents().empty());
    }
    EXPECT_TRUE(world.IsEnabled(box.body));
    EXPECT_LT(world.Position(box.body).y, -50.0f);
  }
}

// Through the components: the fallen body's object is switched off at once, removed at the end
// of the frame, and named in one warning.
class FallGuardScene : public PhysicsScene {};

TEST_F(FallGuardScene, TheFallenObjectIsRemovedWithOneWarning) {
  LogCapture log;
  Floor();
  Rigidbody& ball = Ball("Lost Hatchet", Vec3(30.0f, 1.0f, 0.0f), 0.1f);
  const Ref<GameObject> object(&ball.gameObject());
  Steps(150);
  EXPECT_FALSE(object.Get()) << "the object should be gone";
  int warnings = 0;
  for (const std::string& line : log.lines) warnings += line.find("Lost Hatchet") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("fell out of the world"));
}

}  // namespace
}  // namespace rb
