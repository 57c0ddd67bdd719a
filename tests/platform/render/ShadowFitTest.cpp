#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ShadowFit.h"

namespace rb {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

Camera ArenaCamera() {
  Camera c;
  c.position = {0, 10, -16};
  c.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));  // Pitched down toward the arena.
  return c;
}

glm::vec3 ToMap(const ShadowFrame& f, const glm::vec3& p) {
  const glm::vec4 h = f.viewProj * glm::vec4(p, 1.0f);
  return glm::vec3(h) / h.w;
}

bool Inside(const glm::vec3& ndc) {
  return std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f && std::abs(ndc.z) <= 1.0f;
}

TEST(ShadowFit, CoversWhatTheCameraSeesOfTheArena) {
  const Bounds arena{{-20, 0, -20}, {20, 6, 20}};
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));
  const ShadowFrame f = FitShadowFrame(ArenaCamera(), kAspect, sun, 45.0f, arena, 2048);
  ASSERT_TRUE(f.valid);
  // Points of the arena floor the camera looks at, and a caster high in the arena.
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(5, 0, 4), glm::vec3(-6, 0, -3), glm::vec3(0, 6, 2)}) {
    SCOPED_TRACE(p.x);
    const Camera cam = ArenaCamera();
    const glm::vec3 v = cam.WorldToViewport(p, kAspect);
    ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) << "test point must be in view";
    EXPECT_TRUE(Inside(ToMap(f, p)));
  }
  // Nearer the sun is smaller depth, so casters sit in front of what they shade.
  const glm::vec3 ground(0, 0, 0);
  EXPECT_LT(ToMap(f, ground - sun * 3.0f).z, ToMap(f, ground).z);
  // Fitted to the view: a shorter shadow distance spends the same texels on less ground.
  const ShadowFrame nearOnly = FitShadowFrame(ArenaCamera(), kAspect, sun, 15.0f, arena, 2048);
  const ShadowFrame everything = FitShadowFrame(ArenaCamera(), kAspect, sun, 500.0f, arena, 2048);
  ASSERT_TRUE(nearOnly.valid && everything.valid);
  EXPECT_LT(nearOnly.texelSize, everything.texelSize * 0.75f);
  EXPECT_LE(f.texelSize, everything.texelSize);
}

TEST(ShadowFit, TexelSnappingKeepsTheMapStillUnderSmallMoves) {
  const Bounds arena{{-20, 0, -20}, {20, 6, 20}};
  const glm::vec3 sun(0, -1, 0.001f);
  Camera a = ArenaCamera();
  Camera b = a;
  b.position.x += 1e-4f;  // Far less than a texel.
  const ShadowFrame fa = FitShadowFrame(a, kAspect, sun, 45.0f, arena, 1024);
  const ShadowFrame fb = FitShadowFrame(b, kAspect, sun, 45.0f, arena, 1024);
  ASSERT_TRUE(fa.valid && fb.valid);
  const glm::vec3 p(1.234f, 0, 2.345f);
  EXPECT_NEAR(ToMap(fa, p).x, ToMap(fb, p).x, 1e-5f);
}

TEST(ShadowFit, NothingToShadowWhenTheCameraLooksAway) {
  const Bounds arena{{-5, 0, -5}, {5, 2, 5}};
  Camera away;
  away.position = {0, 2, -40};
  away.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));  // Facing −z, away from the arena.
  EXPECT_FALSE(FitShadowFrame(away, kAspect, {0, -1, 0.2f}, 30.0f, arena, 1024).valid);
  EXPECT_FALSE(FitShadowFrame(ArenaCamera(), kAspect, {0, 0, 0}, 30.0f, arena, 1024).valid);
  EXPECT_FALSE(FitShadowFrame(ArenaCamera(), kAspect, {0, -1, 0}, 30.0f, arena, 0).valid);
}

}  // namespace
}  // namespace rb
