#pragma once
// GPU copies of the world's meshes (private to the GL backend). Meshes are immutable, so a copy is
// made once per mesh id and freed when the world drops the mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlObjects.h"

namespace rb::gl {

/// A mesh ready to draw: its vertex array has the mesh's attributes and index buffer bound;
/// the per-instance attributes are pointed at the instance buffer at draw time.
struct GpuMesh {
  std::uint32_t generation = 0;
  VertexArray vao;
  Buffer vertices;
  Buffer indices;
  GLsizei indexCount = 0;
  glm::vec3 center{0.0f};  ///< Mesh-space centre of its bounds.
  float radius = 0.0f;     ///< Radius of the sphere round its bounds.
};

class MeshCache {
 public:
  /// The GPU mesh for `id`, uploaded on first use; null for an empty or stale id. The pointer
  /// stays valid until the mesh is pruned, however many other meshes are added meanwhile.
  [[nodiscard]] const GpuMesh* Get(const RenderWorld& world, MeshId id);
  /// Frees the copies of meshes the world no longer holds.
  void Prune(const RenderWorld& world);

 private:
  std::vector<std::unique_ptr<GpuMesh>> entries_;
};

}  // namespace rb::gl
