// The angle clamp of the orbit camera and the spherical blend both follow cameras glide with.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraController2.h"
#include "camera/CameraMath.h"

namespace rb::camera_test {
namespace {

TEST(ClampAngle, WrapsOnceFromJustOutsideAFullTurnThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  const Case cases[] = {
      {15, -20, 80, 15},       // inside the limits
      {-25, -20, 80, -20},     // below the lowest pitch
      {95, -20, 80, 80},       // above the highest pitch
      {-370, -360, 360, -10},  // one turn added below −360
      {370, -360, 360, 10},    // one turn taken above 360
      {-360, -400, 400, -360}, // exactly −360 is not wrapped
      {360, -400, 400, 360},   // exactly 360 is not wrapped
      {-730, -400, 400, -370}, // a single wrap only: −730 + 360 = −370, still inside
      {-370, -20, 80, -10},    // the wrap comes before the clamp
      {725, -400, 400, 365},   // the wrap down is single too
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraController2::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(SlerpPosition, TurnsTheDirectionAboutTheOriginAndBlendsTheLength) {
  struct Case {
    const char* name;
    Vec3 a, b;
    float t;
    Vec3 expected;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"halfway round a right angle", {2, 0, 0}, {0, 0, 4}, 0.5f, Vec3(h, 0, h) * 3.0f},
      {"same direction is a straight blend", {1, 1, 0}, {3, 3, 0}, 0.25f, {1.5f, 1.5f, 0}},
      {"t below 0 stays at a", {1, 0, 0}, {0, 1, 0}, -2.0f, {1, 0, 0}},
      {"t above 1 stops at b", {1, 0, 0}, {0, 1, 0}, 7.0f, {0, 1, 0}},
      {"from the origin is a straight blend", {0, 0, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}},
      {"to the origin is a straight blend", {4, 0, 0}, {0, 0, 0}, 0.25f, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 r = SlerpPosition(c.a, c.b, c.t);
    EXPECT_NEAR(glm::length(r - c.expected), 0.0f, 1e-5f) << c.name << ": (" << r.x << ", " << r.y << ", " << r.z << ")";
  }
  // Opposite directions: any half turn keeps the length blend and ends perpendicular to both.
  const Vec3 r = SlerpPosition({2, 0, 0}, {-2, 0, 0}, 0.5f);
  EXPECT_NEAR(glm::length(r), 2.0f, 1e-5f);
  EXPECT_NEAR(r.x, 0.0f, 1e-5f);
}

TEST(OrbitPosition, LiesBehindTheFocusAlongYawAndPitch) {
  struct Case {
    float yaw, pitch, distance;
    Vec3 expected;  // offset from the focus
  };
  const Case cases[] = {
      {0, 0, 10, {0, 0, -10}},
      {90, 0, 10, {-10, 0, 0}},
      {0, 90, 4, {0, 4, 0}},
      {0, -30, 2, {0, -1, -std::sqrt(3.0f)}},
  };
  const Vec3 focus{1, 2, 3};
  for (const Case& c : cases)
    EXPECT_NEAR(glm::length(OrbitPosition(focus, c.yaw, c.pitch, c.distance) - (focus + c.expected)), 0.0f, 1e-4f)
        << c.yaw << ", " << c.pitch;
}

}  // namespace
}  // namespace rb::camera_test
