#pragma once
// Geometry the interface hands to the renderer: positions in canvas units (y up) with texture
// coordinates, as indexed triangles.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace rb {

/// A texture region: the coordinates at its bottom-left and top-right corners as displayed. The
/// default is a whole image whose first row is its top (v = 0 at the top, see UiImage).
struct UvRect {
  glm::vec2 min{0.0f, 1.0f};
  glm::vec2 max{1.0f, 0.0f};
};

/// An axis-aligned textured quad: `uvMin` is the texture coordinate at `min` (bottom-left),
/// `uvMax` at `max` (top-right).
struct UiQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};

  /// True when it covers no area (a zero-width border slice).
  bool IsEmpty() const { return !(max.x > min.x) || !(max.y > min.y); }
  float Area() const { return IsEmpty() ? 0.0f : (max.x - min.x) * (max.y - min.y); }
};

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  /// Three per triangle, counter-clockwise seen with y up.
  std::vector<uint32_t> indices;

  /// Appends a quad as two triangles; empty quads add nothing.
  void AddQuad(const UiQuad& quad);
  /// Appends one triangle, reordered to be counter-clockwise; degenerate ones add nothing.
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  /// Total area of the triangles, canvas units squared.
  float Area() const;
  bool IsEmpty() const { return indices.empty(); }
};

}  // namespace rb
