/*
 * Builds the mesh of a partly filled image. After bad input is turned away and the amount clamped,
 * a straight fill shortens one side of a quad and a radial fill lays triangles round the centre.
 * Both cut the texture region by the same share as the rectangle, so the picture is uncovered
 * rather than squeezed.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/common.hpp>

namespace rb {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

UiQuad Straight(const UiRect& rect, const UvRect& uv, const FillSettings& s, float amount) {
  UiQuad q{rect.min, rect.max, uv.min, uv.max};
  // Runs from the edge where the fill starts towards the opposite one. From the right, with x from
  // 0 to 200 and an amount of 0.25, the left side moves to 200 + (0 - 200) * 0.25 = 150.
  const auto cut = [amount](float lo, float hi) { return lo + (hi - lo) * amount; };
  if (s.method == FillMethod::Horizontal) {
    if (s.origin == FillOrigin::Right) {
      q.min.x = cut(rect.max.x, rect.min.x);
      q.uvMin.x = cut(uv.max.x, uv.min.x);
    } else {
      q.max.x = cut(rect.min.x, rect.max.x);
      q.uvMax.x = cut(uv.min.x, uv.max.x);
    }
  } else {
    if (s.origin == FillOrigin::Top) {
      q.min.y = cut(rect.max.y, rect.min.y);
      q.uvMin.y = cut(uv.max.y, uv.min.y);
    } else {
      q.max.y = cut(rect.min.y, rect.max.y);
      q.uvMax.y = cut(uv.min.y, uv.max.y);
    }
  }
  return q;
}

// Where the ray from the centre at `angle` leaves the square [-1, 1]².
glm::vec2 OnSquare(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Scaling the larger component to 1 puts the point on an edge: 45 degrees, about (0.707, 0.707),
  // becomes the corner (1, 1).
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void Radial(UiMesh& mesh, const UiRect& rect, const UvRect& uv, const FillSettings& s, float amount) {
  float start = -0.25f * kTau;  // Bottom
  if (s.origin == FillOrigin::Right) start = 0.0f;
  if (s.origin == FillOrigin::Top) start = 0.25f * kTau;
  if (s.origin == FillOrigin::Left) start = 0.5f * kTau;
  const float direction = s.clockwise ? -1.0f : 1.0f;  // y up: clockwise turns the angle down
  const float sweep = amount * kTau;

  // The outline runs from the start ray through every square corner it passes to the end ray.
  std::vector<float> angles = {0.0f};
  // Angles are stored as distance travelled from the start ray. Clockwise from the bottom with an
  // amount of 0.25, the sweep is 90 degrees and the corner at 225 degrees lies 45 along, giving 0,
  // 45, 90 and two triangles.
  for (int k = 0; k < 4; ++k) {
    const float corner = (0.125f + 0.25f * static_cast<float>(k)) * kTau;
    float along = std::fmod((corner - start) * direction, kTau);
    if (along < 0.0f) along += kTau;
    if (along > 1e-5f && along < sweep - 1e-5f) angles.push_back(along);  // a corner on an end ray is that end
  }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end());

  const auto vertex = [&](glm::vec2 n) {  // n in [-1, 1]²
    const glm::vec2 t = (n + 1.0f) * 0.5f;
    return UiVertex{rect.min + t * rect.Size(), uv.min + t * (uv.max - uv.min)};
  };
  const UiVertex centre = vertex(glm::vec2(0.0f));
  // With the corners in the list, each outer edge stays on one side of the square; without them a
  // triangle would cut the corner off.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    mesh.AddTriangle(centre, vertex(OnSquare(start + direction * angles[i])),
                     vertex(OnSquare(start + direction * angles[i + 1])));
  }
}

}  // namespace

UiMesh FillGeometry::Build(const UiRect& rect, const UvRect& uv, const FillSettings& settings) {
  UiMesh mesh;
  // Written as "not greater than zero" so that a NaN size is refused along with empty and negative
  // ones.
  if (std::isnan(settings.amount) || !(rect.Width() > 0.0f) || !(rect.Height() > 0.0f)) return mesh;
  const float amount = std::clamp(settings.amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return mesh;
  if (settings.method == FillMethod::Radial360) {
    Radial(mesh, rect, uv, settings, amount);
  } else {
    mesh.AddQuad(Straight(rect, uv, settings, amount));
  }
  return mesh;
}

}  // namespace rb
