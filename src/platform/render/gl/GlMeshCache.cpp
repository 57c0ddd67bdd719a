/*
 * Uploads a world mesh to GL buffers when it is first asked for and returns the same copy
 * afterwards. entries_ is indexed by the id's index, and the stored generation tells whether the
 * slot still belongs to the mesh the id names. Get replaces a copy of another generation, and
 * Prune frees those the world no longer accepts.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <cstddef>

#include "platform/render/gl/GlShaders.h"

namespace rb::gl {

const GpuMesh* MeshCache::Get(const RenderWorld& world, MeshId id) {
  const auto* stored = world.Meshes().Find(id);
  if (!stored) return nullptr;
  // Growing the vector moves only the owning pointers, not the meshes, so pointers returned
  // earlier stay good.
  if (entries_.size() <= id.index) entries_.resize(id.index + 1);
  std::unique_ptr<GpuMesh>& slot = entries_[id.index];
  if (slot && slot->generation == id.generation) return slot.get();

  const MeshData& data = **stored;
  // If the index was reused for a newer mesh, this also deletes the old copy's GL objects.
  slot = std::make_unique<GpuMesh>();
  GpuMesh& m = *slot;
  m.generation = id.generation;
  m.vao = VertexArray::Make();
  m.vertices = Buffer::Make();
  m.indices = Buffer::Make();
  glBindVertexArray(m.vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it must be made while that array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(shaders::kUv);
  glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // Six consecutive attributes advance once per instance instead of once per vertex.
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(shaders::kModel + i));
    glVertexAttribDivisor(static_cast<GLuint>(shaders::kModel + i), 1);
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  m.center = (data.bounds.min + data.bounds.max) * 0.5f;
  // Half the diagonal of the bounds: a 2 by 2 by 1 box has a diagonal of 3, so a radius of 1.5.
  m.radius = glm::length(data.bounds.max - data.bounds.min) * 0.5f;
  return slot.get();
}

void MeshCache::Prune(const RenderWorld& world) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<GpuMesh>& slot = entries_[i];
    if (slot && !world.IsValid(MeshId{i, slot->generation})) slot.reset();
  }
}

}  // namespace rb::gl
