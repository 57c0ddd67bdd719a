/*
 * Checks the camera's arithmetic against answers worked out by hand and against its own matrices.
 * Points go from world to viewport, where x and y run from 0 to 1 across the picture and z is the
 * depth, then on to screen pixels and back as points or rays. The last test feeds in broken
 * cameras and looks for the matching complaint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"

namespace rb {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ProjectionCase {
  std::string name;
  Camera camera;
  glm::vec3 world;
  glm::vec3 viewport;
};

TEST(CameraProjection, MapsKnownPointsToViewport) {
  Camera level;
  level.fieldOfViewDegrees = 60.0f;
  // At depth d the view reaches d · tan(30°) above and below the axis, half of the 60° field. At
  // depth 10 that is about 5.77, and times 16/9 about 10.26 to each side.
  const float t = std::tan(glm::radians(30.0f));
  Camera turned = level;
  turned.position = {1, 2, 3};
  turned.rotation = Yaw(90.0f);  // A positive turn about y takes forward (+z) toward +x.
  // For x = 1 at depth 10 the expected viewport x is 0.5 + 0.5 / 10.26, about 0.549. The turned
  // camera has −z on its right, so five units ahead its left edge lies at z = 3 + 5.13.
  const std::vector<ProjectionCase> cases{
      {"point on the axis is the centre", level, {0, 0, 7}, {0.5f, 0.5f, 7.0f}},
      {"top edge of the field of view", level, {0, 10 * t, 10}, {0.5f, 1.0f, 10.0f}},
      {"bottom edge", level, {0, -10 * t, 10}, {0.5f, 0.0f, 10.0f}},
      {"right edge widens with the aspect", level, {10 * t * kAspect, 0, 10}, {1.0f, 0.5f, 10.0f}},
      {"+x is on the right of the picture", level, {1, 0, 10}, {0.5f + 0.5f / (10 * t * kAspect), 0.5f, 10.0f}},
      {"turned camera looks along +x", turned, {6, 2, 3}, {0.5f, 0.5f, 5.0f}},
      {"turned camera: world +z is on its left", turned, {6, 2, 3 + 5 * t * kAspect}, {0.0f, 0.5f, 5.0f}},
      {"behind the camera: mirrored with negative depth", level, {0, 2 * t, -2}, {0.5f, 0.0f, -2.0f}},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.camera.WorldToViewport(c.world, kAspect), c.viewport);
  }
}

TEST(CameraProjection, AgreesWithTheRenderingMatrices) {
  Camera c;
  c.position = {3, 4, -6};
  // The pitch applies first and the yaw second. A positive turn about x tips forward (+z) toward
  // −y, so the camera looks down and toward −x, with the three points below ahead of it.
  c.rotation = Yaw(-20.0f) * glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
  c.fieldOfViewDegrees = 50.0f;
  const glm::mat4 clip = c.ProjectionMatrix(kAspect) * c.ViewMatrix();
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 3), glm::vec3(-4, 0.5f, 8)}) {
    SCOPED_TRACE(p.x);
    const glm::vec4 h = clip * glm::vec4(p, 1.0f);
    const glm::vec3 v = c.WorldToViewport(p, kAspect);
    ASSERT_GT(h.w, 0.0f);
    // Clip x over w runs from −1 to 1 across the picture; the scale and offset bring it to the
    // viewport's 0 to 1.
    EXPECT_NEAR(h.x / h.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(h.y / h.w * 0.5f + 0.5f, v.y, 1e-4f);
    // The eye looks down −z, so clip w is the depth in front of the camera.
    EXPECT_NEAR(h.w, v.z, 1e-3f);
  }
}

TEST(CameraProjection, ViewportAndScreenRoundTrip) {
  Camera c;
  c.position = {1, 5, -10};
  c.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
  const glm::vec2 screen(1920, 1080);
  const glm::vec3 world(2, 0.5f, 4);
  const glm::vec3 v = c.WorldToViewport(world, kAspect);
  const glm::vec3 s = Camera::ViewportToScreen(v, screen);
  EXPECT_NEAR(s.x, v.x * 1920.0f, 1e-3f);
  EXPECT_NEAR(s.y, v.y * 1080.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.z, v.z);
  ExpectNear(c.ViewportToWorld(v, kAspect), world, 1e-3f);

  // The ray through the point's pixel passes through the point.
  const Ray ray = c.ScreenToRay(glm::vec2(s), screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const glm::vec3 toPoint = world - ray.origin;
  // With a unit direction, the cross product's length is the point's distance from the ray's line.
  // The dot product below rules out a ray pointing away.
  EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
  // It starts on the near plane.
  EXPECT_NEAR(glm::dot(ray.origin - c.position, c.Forward()), c.nearClip, 1e-4f);

  // A zero-sized screen maps to the corner rather than dividing by zero.
  ExpectNear(Camera::ScreenToViewport({5, 5, 1}, {0, 0}), {0, 0, 1});
}

TEST(CameraProjection, PointInTheCameraPlaneHasNoViewportPosition) {
  // A point level with the camera has depth 0, so dividing by the depth gives no finite x, while z
  // still reports the 0.
  const glm::vec3 v = Camera{}.WorldToViewport({1, 0, 0}, kAspect);
  EXPECT_FALSE(std::isfinite(v.x));
  EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST(CameraValidation, NamesEachFault) {
  struct Case {
    std::string name;
    Camera camera;
    std::string fault;
  };
  Camera nan;
  nan.position.x = NAN;
  Camera fov;
  fov.fieldOfViewDegrees = 180.0f;
  Camera clip;
  clip.nearClip = 5.0f;
  clip.farClip = 5.0f;
  Camera zero;
  zero.rotation = glm::quat(0, 0, 0, 0);
  const std::vector<Case> cases{
      {"default", Camera{}, ""},
      {"non-finite pose", nan, "not finite"},
      {"field of view", fov, "field of view"},
      {"clip planes", clip, "near < far"},
      {"zero rotation", zero, "zero quaternion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = ValidateCamera(c.camera);
    // Every string contains the empty one, so a search would pass the default camera whatever
    // message came back. It needs an exact comparison.
    if (c.fault.empty()) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

}  // namespace
}  // namespace rb
