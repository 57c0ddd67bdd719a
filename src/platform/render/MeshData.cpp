/*
 * Checks triangle meshes and builds flat-shaded ones. MakeStaticMesh validates the shared
 * positions, indices and uvs, gives each triangle three vertices of its own with the face normal,
 * and then computes the bounds. ValidateMesh makes similar checks on a finished mesh.
 */
#include "platform/render/MeshData.h"

#include <cmath>
#include <limits>

namespace rb {
namespace {

bool IsFiniteVec(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFiniteVec(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The cross product's length is twice the triangle's area, so dividing by it gives a unit normal:
// corners (0,0,0), (2,0,0), (0,3,0) give (0,0,6), then (0,0,1).
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A zero-area triangle covers no pixels, so any unit normal will do.
  return len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

// Stops at the first problem found. A mesh without vertices and indices passes.
std::string ValidateMesh(const MeshData& mesh) {
  if (mesh.indices.size() % 3 != 0) {
    return "index count " + std::to_string(mesh.indices.size()) + " is not a multiple of 3";
  }
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    if (!IsFiniteVec(v.position) || !IsFiniteVec(v.normal) || !IsFiniteVec(v.uv)) {
      return "vertex " + std::to_string(i) + " has a non-finite value";
    }
  }
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    if (mesh.indices[i] >= mesh.vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(mesh.indices[i]) + ") is out of range (" +
             std::to_string(mesh.vertices.size()) + " vertices)";
    }
  }
  return {};
}

Bounds ComputeBounds(std::span<const MeshVertex> vertices) {
  if (vertices.empty()) return {};
  // Starts inside out, so the first vertex sets both corners: (1,2,3) and (-1,5,0) give min
  // (-1,2,0) and max (1,5,3).
  Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
  for (const MeshVertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

RenderStatus MakeStaticMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                            std::span<const glm::vec2> uvs, MeshData& out) {
  if (indices.size() % 3 != 0) {
    return {"index count " + std::to_string(indices.size()) + " is not a multiple of 3"};
  }
  // Checked before the loops, which read uvs[i] by position index.
  if (!uvs.empty() && uvs.size() != positions.size()) {
    return {"there are " + std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) + " positions"};
  }
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!IsFiniteVec(positions[i]) || (!uvs.empty() && !IsFiniteVec(uvs[i]))) {
      return {"vertex " + std::to_string(i) + " has a non-finite value"};
    }
  }
  // Must pass before the build loop, which reads positions through these indices unchecked.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= positions.size()) {
      return {"index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is out of range (" +
              std::to_string(positions.size()) + " vertices)"};
    }
  }
  MeshData mesh;
  // One vertex per index: a quad of 4 positions and 6 indices becomes 6 vertices.
  mesh.vertices.reserve(indices.size());
  mesh.indices.reserve(indices.size());
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    const glm::vec3 n = FaceNormal(positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]]);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t src = indices[t + k];
      // Taken before the push below, so the size is the new vertex's own index.
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      mesh.vertices.push_back({positions[src], n, uvs.empty() ? glm::vec2(0.0f) : uvs[src]});
    }
  }
  // Covers the emitted corners, so a position no triangle uses does not widen the box.
  mesh.bounds = ComputeBounds(mesh.vertices);
  out = std::move(mesh);
  return {};
}

}  // namespace rb
