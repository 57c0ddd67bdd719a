/*
 * Builds, inverts and applies the affine matrices that place interface rectangles, with a quick
 * path for those that neither turn nor mirror.
 */
#include "platform/ui/UiMatrix.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace rb::uimath {

glm::mat3 RotationScale(float degrees, glm::vec2 scale) {
  glm::mat3 m(1.0f);
  // Without a turn the off-diagonal terms stay exactly 0, which is what IsAxisAligned compares
  // against.
  if (degrees == 0.0f) {
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
  }
  const float r = glm::radians(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  return m;
}

std::optional<glm::mat3> Inverse(const glm::mat3& m) {
  // The determinant of the 2x2 part is enough for an affine matrix, whose last row is 0, 0, 1.
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (!std::isfinite(det) || std::fabs(det) < 1e-9f) return std::nullopt;
  return glm::inverse(m);
}

std::array<glm::vec2, 4> Corners(const glm::mat3& m, const UiRect& r) {
  return {Apply(m, r.min), Apply(m, {r.min.x, r.max.y}), Apply(m, r.max), Apply(m, {r.max.x, r.min.y})};
}

UiRect Bounds(const glm::mat3& m, const UiRect& r) {
  // Positive scales keep min at the bottom-left, so two corners are enough. Otherwise a corner may
  // land anywhere and all four are compared.
  if (IsAxisAligned(m)) return UiRect{Apply(m, r.min), Apply(m, r.max)};
  const auto c = Corners(m, r);
  UiRect out{c[0], c[0]};
  for (const glm::vec2& p : c) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

UiRect Intersect(const UiRect& a, const UiRect& b) { return UiRect{glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool IsAxisAligned(const glm::mat3& m) { return m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] > 0.0f && m[1][1] > 0.0f; }

}  // namespace rb::uimath
