// Rigid bodies through components: forces reach the body, poses and velocities come back to the
// object, transforms and fields the game changes reach the simulation.
#include "ComponentTestScene.h"
#include "platform/physics/CapsuleCollider.h"

namespace rb::physics_test {
namespace {

using ComponentBody = PhysicsScene;

TEST_F(ComponentBody, ForceModesChangeTheMirroredVelocityAfterOneStep) {
  struct Case {
    ForceMode mode;
    float mass;
    Vec3 push;
    float expectedSpeed;
  };
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, {10, 0, 0}, 5.0f},         // J/m
      {ForceMode::Force, 1.0f, {100, 0, 0}, 2.0f},          // F·dt/m
      {ForceMode::VelocityChange, 7.0f, {3, 0, 0}, 3.0f},   // whatever the mass
      {ForceMode::Acceleration, 9.0f, {50, 0, 0}, 1.0f},    // a·dt
  };
  for (const Case& c : cases) {
    Rigidbody& body = Ball("Ball" + std::to_string(static_cast<int>(c.mode)), Vec3(10.0f * static_cast<float>(c.mode), 5, 0), 0.5f, c.mass);
    body.useGravity = false;
    body.AddForce(c.push, c.mode);
    Steps(1);
    EXPECT_NEAR(body.velocity.x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
  }
}

TEST_F(ComponentBody, DynamicBodyWritesItsPoseIntoItsObjectAndFieldWritesReachIt) {
  Rigidbody& body = Ball("Ball", Vec3(0, 10, 0));
  Steps(10);
  const float fallen = 10.0f - body.transform().Position().y;
  EXPECT_GT(fallen, 0.05f);
  EXPECT_LT(body.velocity.y, -1.0f);
  // Writing the mirrored field is a velocity change.
  body.velocity = Vec3(0, 20, 0);
  Steps(1);
  EXPECT_NEAR(body.velocity.y, 20.0f - 9.81f * kDt, 1e-3f);
  // Gravity switched off through the field.
  body.useGravity = false;
  const float vy = body.velocity.y;
  Steps(5);
  EXPECT_NEAR(body.velocity.y, vy, 1e-4f);
}

TEST_F(ComponentBody, MovingTheTransformTeleportsTheBodyKeepingItsVelocity) {
  Rigidbody& body = Ball("Ball", Vec3(0, 10, 0));
  body.useGravity = false;
  body.SetVelocity(Vec3(1, 0, 0));
  Steps(2);
  body.transform().SetPosition(Vec3(5, 3, 0));
  Steps(1);
  EXPECT_NEAR(body.transform().Position().x, 5.0f + kDt, 1e-4f);
  EXPECT_NEAR(body.transform().Position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body.velocity.x, 1.0f, 1e-4f);
}

TEST_F(ComponentBody, KinematicMovesThroughTheComponent) {
  // A dynamic body placed by MovePosition keeps its velocity and moves on by v·dt in that step.
  Rigidbody& dynamic = Ball("Dynamic", Vec3(0, 10, 0));
  dynamic.useGravity = false;
  dynamic.SetVelocity(Vec3(1, 0, 0));
  Steps(1);
  dynamic.MovePosition(Vec3(0, 20, 0));
  Steps(1);
  EXPECT_NEAR(dynamic.transform().Position().x, kDt, 1e-4f);
  EXPECT_NEAR(dynamic.transform().Position().y, 20.0f, 1e-4f);
  EXPECT_NEAR(dynamic.velocity.x, 1.0f, 1e-4f);

  // A kinematic paddle moved into a resting ball pushes it; its object follows the move.
  Floor();
  Rigidbody& ball = Ball("Ball", Vec3(10, 0.5f, 0));
  GameObject& paddle = Object("Paddle", Vec3(8.5f, 0.5f, 0));
  Rigidbody& kin = paddle.AddComponent<Rigidbody>();
  kin.isKinematic = true;
  paddle.AddComponent<BoxCollider>().size = Vec3(1, 1, 1);
  Steps(5);
  for (int i = 0; i < 10; ++i) {
    kin.MovePosition(paddle.transform().Position() + Vec3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(paddle.transform().Position().x, 9.5f, 1e-3f);
  EXPECT_GT(ball.transform().Position().x, 10.05f);
}

TEST_F(ComponentBody, MassChangesRescaleInertiaAndBadMassesAreRefusedNamingTheObject) {
  Rigidbody& body = Ball("Heavy", Vec3(0, 5, 0), 0.5f, 2.0f);
  Steps(1);
  const Vec3 inertia = body.InertiaTensor();
  EXPECT_TRUE(body.SetMass(4.0f));
  EXPECT_NEAR(body.InertiaTensor().x, 2.0f * inertia.x, 1e-5f);
  LogCapture log;
  EXPECT_FALSE(body.SetMass(-1.0f));
  EXPECT_EQ(body.mass, 4.0f);
  body.mass = std::numeric_limits<float>::quiet_NaN();  // written as data
  Steps(1);
  EXPECT_EQ(body.mass, 4.0f);
  EXPECT_TRUE(log.Contains("Heavy: Rigidbody: mass"));

  // A body made from bad data still simulates, with a clear message.
  Rigidbody& bad = Ball("BadData", Vec3(5, 5, 0));
  bad.mass = -3.0f;
  Steps(1);
  EXPECT_TRUE(log.Contains("BadData: Rigidbody: mass -3"));
  EXPECT_EQ(bad.mass, 1.0f);
}

TEST_F(ComponentBody, RotationLocksHoldUnderAnOffCentreHit) {
  Rigidbody& body = Ball("Locked", Vec3(0, 5, 0));
  body.useGravity = false;
  body.freezeRotationX = true;
  body.freezeRotationZ = true;
  body.AddForceAtPosition(Vec3(0, 0, 50), Vec3(0.3f, 5.4f, 0), ForceMode::Impulse);
  Steps(10);
  EXPECT_NEAR(body.angularVelocity.x, 0.0f, 1e-5f);
  EXPECT_NEAR(body.angularVelocity.z, 0.0f, 1e-5f);
  EXPECT_GT(std::abs(body.angularVelocity.y), 1.0f);  // free about y
}

TEST_F(ComponentBody, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
  struct Case {
    float x;  // ball centre; radius 0.5, explosion at the origin with radius 10
    float expected;
  };
  const Case cases[] = {{5.5f, 100.0f * (1.0f - 5.0f / 10.0f)}, {3.5f, 100.0f * (1.0f - 3.0f / 10.0f)}, {11.0f, 0.0f}};
  for (const Case& c : cases) {
    Rigidbody& body = Ball("Target" + std::to_string(c.x), Vec3(c.x, 50, 0));
    body.useGravity = false;
    body.AddExplosionForce(100.0f, Vec3(0, 50, 0), 10.0f, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-3f) << c.x;
    body.gameObject().SetActive(false);
  }
}

TEST_F(ComponentBody, CollidersOnChildrenJoinTheBodyAsACompoundScaledWithTheObject) {
  GameObject& root = Object("Cart", Vec3(0, 5, 0));
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.useGravity = false;
  GameObject& wheel = Object("Wheel", Vec3(2, 5, 0), &root);
  wheel.transform().SetLocalScale(Vec3(2.0f));
  SphereCollider& sphere = wheel.AddComponent<SphereCollider>();
  sphere.radius = 0.5f;
  Steps(1);
  EXPECT_EQ(sphere.AttachedRigidbody(), &body);
  const Aabb bounds = sphere.Bounds();
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 2.0f, 1e-3f);  // radius 0.5 scaled by 2
  EXPECT_NEAR(body.WorldCenterOfMass().x, 2.0f, 1e-3f);   // the only collider sets it
  // The compound moves as one: the child object rides along.
  body.SetVelocity(Vec3(0, 0, 1));
  Steps(10);
  EXPECT_NEAR(wheel.transform().Position().z, 10 * kDt, 1e-3f);
  EXPECT_NEAR(wheel.transform().Position().x, 2.0f, 1e-3f);
}

TEST_F(ComponentBody, DeactivationTakesTheBodyOutAndReactivationPutsItBack) {
  Rigidbody& body = Ball("Sleeper", Vec3(0, 10, 0));
  Steps(5);
  const float y = body.transform().Position().y;
  body.gameObject().SetActive(false);
  Steps(10);
  EXPECT_EQ(body.transform().Position().y, y);
  Ball("Blocker", Vec3(0, 10, 0));  // something in its old place would be hit if it were still there
  body.gameObject().SetActive(true);
  body.transform().SetPosition(Vec3(5, 10, 0));
  Steps(5);
  EXPECT_LT(body.transform().Position().y, 10.0f);
  EXPECT_NEAR(body.transform().Position().x, 5.0f, 1e-4f);
}

TEST_F(ComponentBody, DestroyingARigidbodyLeavesItsCollidersAsStaticOnes) {
  Floor();
  GameObject& crate = Object("Crate", Vec3(0, 3, 0));
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  BoxCollider& box = crate.AddComponent<BoxCollider>();
  Steps(2);
  body.Destroy();
  Steps(1);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
  // The collider is static now: a ball dropped on it rests on top of it.
  Rigidbody& ball = Ball("Ball", Vec3(0, 5, 0));
  Steps(150);
  EXPECT_NEAR(ball.transform().Position().y, crate.transform().Position().y + 0.5f + 0.5f, 0.05f);
}

}  // namespace
}  // namespace rb::physics_test
