/*
 * Builds the sun's orthographic matrix by comparing two boxes in light space. The corners of the
 * camera's view and of the scene bounds are rotated by LightBasis and boxed; their overlap in x
 * and y sets the square's size and centre, while depth comes from the scene alone. Unusable input
 * or no overlap returns the frame with valid still false.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace rb {
namespace {

// Starts inverted, so the first Add sets both min and max to that point.
struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};
  void Add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

std::array<glm::vec3, 8> Corners(const Bounds& b) {
  std::array<glm::vec3, 8> c{};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick max over min for x, y and z: i = 5 gives max x, min y, max z.
    c[static_cast<std::size_t>(i)] = glm::vec3((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
  }
  return c;
}

}  // namespace

glm::mat3 LightBasis(const glm::vec3& sunDirection) {
  const glm::vec3 f = glm::normalize(sunDirection);
  // A nearly vertical sun is almost parallel to the y axis, and their cross product would shrink
  // towards zero; z serves as reference instead.
  const glm::vec3 ref = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 r = glm::normalize(glm::cross(ref, f));
  const glm::vec3 u = glm::cross(f, r);
  // glm is column-major: transpose so that rows are r, u, f.
  return glm::transpose(glm::mat3(r, u, f));
}

ShadowFrame FitShadowFrame(const Camera& camera, float aspect, const glm::vec3& sunDirection, float shadowDistance,
                           const Bounds& sceneBounds, int mapSize) {
  ShadowFrame frame;
  // The negated comparisons also reject NaN.
  if (mapSize <= 0 || !(glm::length(sunDirection) > 0.0f) || !(aspect > 0.0f)) return frame;
  const glm::mat3 toLight = LightBasis(sunDirection);

  // The camera's view out to the shadow distance, in light space.
  Box view;
  // Keeps the far plane beyond the near one even when the shadow distance is shorter than
  // nearClip.
  const float farD = std::max(std::min(camera.farClip, shadowDistance), camera.nearClip * 1.01f);
  const float t = std::tan(glm::radians(camera.fieldOfViewDegrees) * 0.5f);
  const glm::quat r = glm::normalize(camera.rotation);
  for (const float d : {camera.nearClip, farD}) {
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sy : {-1.0f, 1.0f}) {
        const glm::vec3 local(sx * t * aspect * d, sy * t * d, d);
        view.Add(toLight * (camera.position + r * local));
      }
    }
  }
  Box scene;
  for (const glm::vec3& c : Corners(sceneBounds)) scene.Add(toLight * c);

  const glm::vec2 lo = glm::max(glm::vec2(view.min), glm::vec2(scene.min));
  const glm::vec2 hi = glm::min(glm::vec2(view.max), glm::vec2(scene.max));
  if (!(lo.x < hi.x && lo.y < hi.y)) return frame;

  // Square, with a texel of margin so filtering at the rim never reads outside.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * (1.0f + 2.0f / static_cast<float>(mapSize)) + 1e-3f;
  const float texel = extent / static_cast<float>(mapSize);
  glm::vec2 center = (lo + hi) * 0.5f;
  // Rounds down to a whole texel: with texel 0.02, a centre of 1.234 becomes 1.22.
  center = glm::floor(center / texel) * texel;
  const float half = extent * 0.5f;
  const float pad = 0.5f;
  // The padding keeps z1 above z0 for a flat scene, so the divisions below stay finite.
  const float z0 = scene.min.z - pad;
  const float z1 = scene.max.z + pad;

  glm::mat4 ortho(1.0f);
  ortho[0][0] = 1.0f / half;
  ortho[1][1] = 1.0f / half;
  // Maps z0 to −1 and z1 to 1: for −10 and 30 the scale is 0.05 and the offset −0.5.
  ortho[2][2] = 2.0f / (z1 - z0);
  ortho[3][0] = -center.x / half;
  ortho[3][1] = -center.y / half;
  ortho[3][2] = -(z1 + z0) / (z1 - z0);
  frame.viewProj = ortho * glm::mat4(toLight);
  frame.texelSize = texel;
  frame.valid = true;
  return frame;
}

}  // namespace rb
