#pragma once
// The static collision geometry a navigation mesh is baked from: a world-space triangle soup.
// Triangles are solid from both sides (winding does not decide walkability), so converted
// collider meshes need no consistent orientation.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace rb {

struct NavGeometry {
  /// World-space vertex positions (metres).
  std::vector<glm::vec3> vertices;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> indices;

  /// Appends one triangle.
  void AppendTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  /// Appends the 12 triangles of a box with the given centre, half extents (metres, local axes)
  /// and rotation; faces are wound so (b - a) x (c - a) points out of the box.
  void AppendBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                 const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  /// Appends a mesh given in its own space, transformed to world space by `transform`.
  /// Indices refer to `meshVertices`; nothing is checked here (Build validates the result).
  void AppendMesh(std::span<const glm::vec3> meshVertices, std::span<const uint32_t> meshIndices,
                  const glm::mat4& transform = glm::mat4(1.0f));
  /// Number of triangles (indices / 3, rounded down).
  std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace rb
