#include "platform/navigation/NavGeometry.h"

#include <array>

#include <glm/geometric.hpp>

namespace rb {

void NavGeometry::AppendTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AppendBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation) {
  const auto base = static_cast<uint32_t>(vertices.size());
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                          (i & 4) ? halfExtents.z : -halfExtents.z);
    vertices.push_back(centre + rotation * local);
  }
  // Each face walks its four corners around the face; the winding is then checked against the
  // outward axis in local space so it holds for any sign of the half extents.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      std::array<uint32_t, 4> quad{};
      const std::array<std::array<int, 2>, 4> around{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
      for (int k = 0; k < 4; ++k)
        quad[k] = static_cast<uint32_t>((side << axis) | (around[k][0] << u) | (around[k][1] << v));
      const auto corner = [&](uint32_t c) {
        return glm::vec3((c & 1) ? halfExtents.x : -halfExtents.x, (c & 2) ? halfExtents.y : -halfExtents.y,
                         (c & 4) ? halfExtents.z : -halfExtents.z);
      };
      glm::vec3 outward(0.0f);
      outward[axis] = corner(quad[0])[axis];
      const glm::vec3 n = glm::cross(corner(quad[1]) - corner(quad[0]), corner(quad[2]) - corner(quad[0]));
      if (glm::dot(n, outward) < 0.0f) std::swap(quad[1], quad[3]);
      indices.insert(indices.end(),
                     {base + quad[0], base + quad[1], base + quad[2], base + quad[0], base + quad[2], base + quad[3]});
    }
  }
}

void NavGeometry::AppendMesh(std::span<const glm::vec3> meshVertices, std::span<const uint32_t> meshIndices,
                             const glm::mat4& transform) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + meshVertices.size());
  for (const glm::vec3& p : meshVertices) vertices.emplace_back(transform * glm::vec4(p, 1.0f));
  indices.reserve(indices.size() + meshIndices.size());
  for (const uint32_t i : meshIndices) indices.push_back(base + i);
}

}  // namespace rb
