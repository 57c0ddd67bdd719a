#pragma once
// 2D affine transforms of the interface (glm::mat3, column vectors): canvas units, y up.
#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/UiRect.h"

namespace rb::uimath {

/// Moves by `offset`.
inline glm::mat3 Translation(glm::vec2 offset) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(offset, 1.0f);
  return m;
}
/// Turns by `degrees` (counter-clockwise seen with y up) after scaling by `scale`.
glm::mat3 RotationScale(float degrees, glm::vec2 scale);
/// `m` applied to point `p`.
inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
/// The inverse, or empty when `m` squashes the plane to a line or a point (a scale of 0).
std::optional<glm::mat3> Inverse(const glm::mat3& m);
/// Corners of `r` through `m`: bottom-left, top-left, top-right, bottom-right.
std::array<glm::vec2, 4> Corners(const glm::mat3& m, const UiRect& r);
/// The axis-aligned bounds of `r` through `m`.
UiRect Bounds(const glm::mat3& m, const UiRect& r);
/// The overlap of two rectangles (empty, with max < min, when they do not meet).
UiRect Intersect(const UiRect& a, const UiRect& b);
/// True when `m` only moves and scales by positive factors (no turn, no mirror).
bool IsAxisAligned(const glm::mat3& m);

}  // namespace rb::uimath
