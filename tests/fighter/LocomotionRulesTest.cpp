#include "fighter/LocomotionRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rb {
namespace {

constexpr float kStep = 0.02f;

TEST(SpeedMeasure, DistancePerStepOverFive) {
  struct Case {
    Vec3 from, to;
    float dt, expected;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, kStep, 0.0f},           // perfectly still root
      {{0, 0, 0}, {0.1f, 0, 0}, kStep, 1.0f},        // 0.1 units in a 0.02 s step
      {{0, 0, 0}, {0, 0, 0.13f}, kStep, 1.3f},       // walking at 6.5 units/s
      {{0, 0, 0}, {0.3f, 0.4f, 0}, kStep, 5.0f},     // vertical motion counts too
      {{0, 0, 0}, {1, 0, 0}, 0.0f, 0.0f},            // no step: no speed, never a division by 0
      {{0, 0, 0}, {NAN, 0, 0}, kStep, 0.0f},         // a broken pose never propagates
  };
  for (const Case& c : cases) EXPECT_NEAR(MeasureSpeed(c.from, c.to, c.dt), c.expected, 1e-5f);
}

TEST(MoveKeys, KeysOverrideTheStickInOrder) {
  struct Case {
    const char* name;
    Vec2 stick;
    MoveKeys keys;
    Vec2 expected;
  };
  const Case cases[] = {
      {"none keeps the stick", {0.3f, -0.2f}, {}, {0.3f, -0.2f}},
      {"W", {0, 0}, {true, false, false, false}, {0, 1.5f}},
      {"S", {0, 0}, {false, false, true, false}, {0, -1.5f}},
      {"A", {0, 0}, {false, true, false, false}, {-1.5f, 0}},
      {"D", {0, 0}, {false, false, false, true}, {1.5f, 0}},
      {"W+S: S is tested last", {0, 0}, {true, false, true, false}, {0, -1.5f}},
      {"A+D: D is tested last", {0, 0}, {false, true, false, true}, {1.5f, 0}},
      {"W keeps the stick's x", {0.4f, -0.9f}, {true, false, false, false}, {0.4f, 1.5f}},
      {"diagonal", {0, 0}, {true, true, false, false}, {-1.5f, 1.5f}},
  };
  for (const Case& c : cases) {
    const Vec2 got = ApplyMoveKeys(c.stick, c.keys);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
  }
}

TEST(HipSpring, StandingResetsAndAirRampsTowardStiff) {
  EXPECT_FLOAT_EQ(NextHipSpring(500.0f, true, 0.016f), 500.0f);
  EXPECT_FLOAT_EQ(NextHipSpring(7000.0f, true, 0.016f), 500.0f);
  EXPECT_FLOAT_EQ(NextHipSpring(500.0f, false, 0.1f), 500.0f + 9500.0f * 0.1f);
  // Reaching the stiff value exactly starts over, even in the air.
  EXPECT_FLOAT_EQ(NextHipSpring(10000.0f, false, 0.016f), 500.0f);
  // A long fall approaches 10000 without passing it; a huge frame time cannot overshoot.
  float k = 500.0f;
  for (int i = 0; i < 600; ++i) {
    k = NextHipSpring(k, false, 1.0f / 60.0f);
    ASSERT_LE(k, 10000.0f);
  }
  EXPECT_GT(k, 9990.0f);
  EXPECT_LE(NextHipSpring(500.0f, false, 5.0f), 10000.0f);
}

TEST(Steering, FacesTheDirectionWithinTheStepsDegrees) {
  const Quat current = EulerToQuat({0, 0, 0});
  struct Case {
    Vec3 direction;
    float expectedYaw;
  };
  const Case cases[] = {
      {{1, 0, 0}, 90.0f},         // +z turns toward +x clockwise from above
      {{0, 0, -1}, 180.0f},
      {{-1, 0, 0}, 270.0f},
      {{1, 5, 1}, 45.0f},         // the vertical part of the direction is dropped
  };
  for (const Case& c : cases) {
    const Quat q = SteerRotation(current, c.direction, kStep);
    // The result lies at most 0.02 degrees from the facing rotation, toward the current one.
    EXPECT_LE(AngleBetween(q, LookRotation(Flatten(c.direction))), kStep + 1e-3f);
    const float yaw = QuatToEuler(q).y;
    EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.expectedYaw, 0.05f) << c.direction.x;
  }
  // Straight up or nothing: no turn at all.
  const Quat tilted = EulerToQuat({0, 33, 0});
  EXPECT_LT(AngleBetween(SteerRotation(tilted, {0, 1, 0}, kStep), tilted), 1e-3f);
  EXPECT_LT(AngleBetween(SteerRotation(tilted, {0, 0, 0}, kStep), tilted), 1e-3f);
}

// The hip turns with a steered root but must not take on the root's lean: its x and z rotations
// are locked, so a tilt it picked up would stay for good.
TEST(Steering, TheHipFollowsTheRootsTurnButNotItsLean) {
  struct Case {
    Vec3 rootEuler;  // the root before steering, leaning after a knock-back
    Vec3 direction;
    float turnDegrees;  // how far the heading turns, clockwise from above
  };
  const Case cases[] = {
      {{12, 0, 0}, {1, 0, 0}, 90.0f},
      {{-8, 30, 15}, {0, 0, -1}, 150.0f},
      {{20, 200, -10}, {1, 0, 0}, -110.0f},
      {{0, 0, 0}, {0, 0, 1}, 0.0f},
  };
  const Quat hip = EulerToQuat({0, 40, 0});
  for (const Case& c : cases) {
    const Quat root = EulerToQuat(c.rootEuler);
    const Quat facing = SteerRotation(root, c.direction, kStep);
    const Quat turned = HeadingTurn(root, facing) * hip;
    EXPECT_NEAR((turned * Vec3(0, 1, 0)).y, 1.0f, 1e-5f) << c.rootEuler.x;
    const Vec3 f = turned * Vec3(0, 0, 1);
    const float heading = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(std::remainder(heading - 40.0f - c.turnDegrees, 360.0f), 0.0f, 0.1f) << c.rootEuler.x;
  }
  // A root pointing straight up has no heading to turn from.
  EXPECT_LT(AngleBetween(HeadingTurn(EulerToQuat({-90, 0, 0}), Quat(1, 0, 0, 0)), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST(Walking, AHalfPushedStickWalksAtFullSpeed) {
  // The stick only chooses the direction: the step length is the skin's speed either way.
  struct Case {
    float walkSpeed;
    Vec2 stick;
  };
  const Case cases[] = {{6.5f, {0, 1}}, {6.5f, {0, 0.5f}}, {6.5f, {0.2f, 0.1f}}, {8.0f, {1.5f, 1.5f}}, {5.0f, {0, -0.3f}}};
  for (const Case& c : cases) {
    const Quat facing = SteerRotation(Quat(1, 0, 0, 0), Vec3(c.stick.x, 0, c.stick.y), kStep);
    const Vec3 forward = facing * Vec3(0, 0, 1);
    const Vec3 to = WalkTarget({2, 0, 3}, forward, kStep, c.walkSpeed);
    EXPECT_NEAR(glm::length(to - Vec3(2, 0, 3)), c.walkSpeed * kStep, 1e-5f);
    EXPECT_NEAR(MeasureSpeed({2, 0, 3}, to, kStep), c.walkSpeed / 5.0f, 1e-4f);
  }
}

TEST(CameraRelative, TurnsTheStickByTheCameraAndDropsItsPitch) {
  // A camera behind the fighter looking down at 40°: "up" on the stick is the camera's ground
  // forward, not into the floor.
  const Quat cam = EulerToQuat({40, 90, 0});
  const Vec3 d = CameraRelative({0, 1}, cam);
  EXPECT_NEAR(d.y, 0.0f, 1e-6f);
  EXPECT_NEAR(d.x, std::cos(glm::radians(40.0f)), 1e-5f);
  EXPECT_NEAR(d.z, 0.0f, 1e-5f);
  // A camera looking straight down its stick axis would lose the direction: the raw one stays.
  const Vec3 straightDown = CameraRelative({0, 1}, EulerToQuat({90, 0, 0}));
  EXPECT_NEAR(glm::length(straightDown - Vec3(0, 0, 1)), 0.0f, 1e-4f);
  EXPECT_EQ(CameraRelative({0, 0}, cam), Vec3(0.0f));
}

TEST(Uprighting, BlendsTowardUprightKeepingTheHeading) {
  const Quat fallen = EulerToQuat({70, 120, 30});
  Quat q = fallen;
  for (int i = 0; i < 100; ++i) q = UprightBlend(q, 5.0f * kStep);
  const Vec3 e = QuatToEuler(q);
  EXPECT_LT(AngleBetween(q, EulerToQuat({0, e.y, 0})), 0.5f);
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  // Tilted about one axis alone, or lying flat on its face (where the angles report no z at all),
  // a hip still gets up; an upright one is left as it is.
  for (const Vec3& tilt : {Vec3(20, 50, 0), Vec3(0, 50, 35), Vec3(90, 40, 0), Vec3(-90, 200, 0)}) {
    SCOPED_TRACE(tilt.x + tilt.z);
    Quat down = EulerToQuat(tilt);
    for (int i = 0; i < 100; ++i) down = UprightBlend(down, 5.0f * kStep);
    EXPECT_GT((down * Vec3(0, 1, 0)).y, 0.999f);
  }
  const Quat upright = EulerToQuat({0, 50, 0});
  EXPECT_EQ(UprightBlend(upright, 0.5f), upright);
  // A fraction above 1 lands exactly upright, never beyond.
  EXPECT_LT(AngleBetween(UprightBlend(fallen, 3.0f), EulerToQuat({0, QuatToEuler(fallen).y, 0})), 0.05f);
}

TEST(LegRule, StatusesSpringsAndSwing) {
  struct Case {
    const char* name;
    LegStatus current;
    LegInput in;
    LegStatus status;
    bool changed;
    float spring;
    bool reset;
    bool writeZ;
    float z;
  };
  const Case cases[] = {
      {"first step walking", LegStatus::Unset, {false, true, 1.3f, 10, false}, LegStatus::Walk, true, 5000, false, true, 0.425f},
      {"keeps walking, inverted", LegStatus::Walk, {false, true, 0.5f, 10, true}, LegStatus::Walk, false, 0, false, true, -0.425f},
      {"exactly 0.1 walks", LegStatus::Idle, {false, true, 0.1f, -4, false}, LegStatus::Walk, true, 5000, false, true, -0.17f},
      {"slow stands idle", LegStatus::Walk, {false, true, 0.05f, 10, false}, LegStatus::Idle, true, 500, true, false, 0},
      {"already idle", LegStatus::Idle, {false, true, 0.0f, 10, false}, LegStatus::Idle, false, 0, false, false, 0},
      {"in the air: no 0.85", LegStatus::Walk, {false, false, 2.0f, 10, false}, LegStatus::Offground, true, 150, false, true, 0.5f},
      {"still in the air", LegStatus::Offground, {false, false, 0.0f, -10, true}, LegStatus::Offground, false, 0, false, true, 0.5f},
      {"knocked out goes limp", LegStatus::Walk, {true, true, 1.0f, 10, false}, LegStatus::Limp, true, 0, true, false, 0},
      {"limp stays limp", LegStatus::Limp, {true, false, 1.0f, 10, false}, LegStatus::Limp, false, 0, false, false, 0},
      {"unset limb goes limp", LegStatus::Unset, {true, false, 0.0f, 0, false}, LegStatus::Limp, true, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    const LegOutput out = StepLeg(c.current, c.in);
    EXPECT_EQ(out.status, c.status) << c.name;
    EXPECT_EQ(out.statusChanged, c.changed) << c.name;
    if (c.changed) { EXPECT_FLOAT_EQ(out.spring, c.spring) << c.name; }
    EXPECT_EQ(out.resetTarget, c.reset) << c.name;
    EXPECT_EQ(out.writeZ, c.writeZ) << c.name;
    if (c.writeZ) { EXPECT_NEAR(out.z, c.z, 1e-5f) << c.name; }
  }
  EXPECT_EQ(LegStatusName(LegStatus::Walk), "walk");
  EXPECT_EQ(LegStatusName(LegStatus::Limp), "");
  EXPECT_NE(LegStatusName(LegStatus::Unset), LegStatusName(LegStatus::Limp));
  EXPECT_FLOAT_EQ(WrapAngle180(350.0f), -10.0f);
  EXPECT_FLOAT_EQ(WrapAngle180(180.0f), 180.0f);
  EXPECT_FLOAT_EQ(WrapAngle180(12.0f), 12.0f);
}

TEST(SpawnScale, LiftAndIndicatorHeight) {
  struct Case {
    float scale, lift, indicator;
  };
  const Case cases[] = {{1.0f, 0.0f, 3.0f}, {1.5f, 0.7f, 3.5f}, {0.8f, -0.28f, 2.8f}, {1.3f, 0.42f, 3.3f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(SpawnLift(c.scale), c.lift, 1e-5f);
    EXPECT_NEAR(IndicatorHeight(c.scale), c.indicator, 1e-5f);
  }
}

TEST(GroundRule, WeaponsItemsAndNonGround) {
  struct Case {
    const char* name;
    GroundContact contact;
    bool grounds;
  };
  const Case cases[] = {
      {"floor", {"Untagged", "Untagged"}, true},
      {"floor tagged Non-Ground", {"Untagged", "Non-Ground"}, false},
      {"own weapon", {"Weapon", "Untagged", true}, false},
      {"someone else's weapon", {"Weapon", "Untagged", false}, true},
      {"weapon part tagged Non-Ground still grounds", {"Weapon", "Non-Ground", false}, true},
      {"unowned item", {"Grabbable", "Untagged", false, true, false}, true},
      {"held item", {"Grabbable", "Untagged", false, true, true}, false},
      {"grabbable scenery without stats", {"Grabbable", "Untagged", false, false, false}, false},
      {"another fighter", {"Player", "Player"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGroundContact(c.contact), c.grounds) << c.name;
}

TEST(AttackModes, ManualUnlessAutoAndNotAGun) {
  struct Case {
    int setting, tab;
    bool manual;
  };
  const Case cases[] = {{0, 0, true}, {0, 3, true}, {1, 0, false}, {1, 2, false}, {1, 3, true}, {2, 1, true}};
  for (const Case& c : cases) EXPECT_EQ(IsManualAttack(c.setting, c.tab), c.manual) << c.setting << "/" << c.tab;
  EXPECT_EQ(AutoAttackDelayRange(2), Vec2(0.1f, 0.15f));
  EXPECT_EQ(AutoAttackDelayRange(1), Vec2(0.05f, 0.1f));
}

TEST(AttackModes, AutoSwingCirclesBothWays) {
  const Vec3 aim(2, 0, 0), fwd(0, 0, 1), right(1, 0, 0);
  const auto cw = AutoSwingPattern(aim, fwd, right, 1);
  const auto ccw = AutoSwingPattern(aim, fwd, right, 0);
  const Vec3 h(1, 0, 0);
  EXPECT_EQ(cw[0], h - fwd);
  EXPECT_EQ(cw[1], h + right);
  EXPECT_EQ(cw[2], h + fwd);
  EXPECT_EQ(cw[3], h - right);
  EXPECT_EQ(ccw[1], h - right);
  EXPECT_EQ(ccw[3], h + right);
}

}  // namespace
}  // namespace rb
