/*
 * Appends quads and triangles to a shared vertex and index list, keeping each triangle
 * counter-clockwise and dropping those without area.
 */
#include "platform/ui/UiMesh.h"

#include <cmath>

namespace rb {
namespace {

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

void UiMesh::AddQuad(const UiQuad& q) {
  if (q.IsEmpty()) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({q.min, q.uvMin});
  vertices.push_back({{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}});
  vertices.push_back({q.max, q.uvMax});
  vertices.push_back({{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}});
  // Both triangles share the diagonal from base to base + 2, so four vertices serve six indices.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const float cross = Cross(a.position, b.position, c.position);
  // Written as a negated test so that a NaN position is dropped too: each comparison with NaN is
  // false.
  if (!(std::fabs(cross) > 1e-9f)) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  if (cross > 0.0f) {
    vertices.push_back(b);
    vertices.push_back(c);
  } else {
    vertices.push_back(c);
    vertices.push_back(b);
  }
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

float UiMesh::Area() const {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    area += 0.5f * std::fabs(Cross(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                   vertices[indices[i + 2]].position));
  }
  return area;
}

}  // namespace rb
