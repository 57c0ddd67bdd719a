#pragma once
// Triangle meshes as the renderer takes them: flat-shaded, so every triangle carries its own face
// normal on its own vertices (a planar quad may share four).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace rb {

/// One corner of a triangle, in mesh space.
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< Unit face normal, pointing out of the front face.
  glm::vec2 uv{0.0f};                  ///< (0, 0) is the texture's top-left corner.
};

/// An immutable mesh definition. Triangles are `indices` taken three at a time; a triangle's front
/// is the side its normal points to.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  Bounds bounds;  ///< Mesh-space box around every vertex (filled by the makers below).
};

/// Empty when the mesh can be drawn; otherwise what is wrong with it ("index 7 is out of range
/// (5 vertices)", "vertex 3 has a non-finite position", ...).
[[nodiscard]] std::string ValidateMesh(const MeshData& mesh);

/// The box around `vertices` (a zero box for none).
[[nodiscard]] Bounds ComputeBounds(std::span<const MeshVertex> vertices);

/// Makes a flat-shaded mesh from shared vertex data: every triangle gets its own corners and face
/// normal (cross(b − a, c − a), so counter-clockwise corners seen from the front in a right-handed
/// view). `uvs` is empty or one per position. Fails on a count that is not a multiple of three,
/// an index out of range, a non-finite value or a uv count that differs from the positions'.
[[nodiscard]] RenderStatus MakeStaticMesh(std::span<const glm::vec3> positions,
                                          std::span<const std::uint32_t> indices,
                                          std::span<const glm::vec2> uvs, MeshData& out);

}  // namespace rb
