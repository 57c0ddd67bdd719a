/*
 * Fills a collider definition with triangles, either from a named primitive or from the
 * component's own vertices and indices. A non-empty primitive name wins, which is why SetMesh
 * clears it, and SetMesh also raises version_ to mark the change.
 */
#include "platform/physics/MeshCollider.h"

namespace rb {

void MeshCollider::SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshIndices) {
  primitive.clear();
  vertices = std::move(meshVertices);
  indices = std::move(meshIndices);
  ++version_;
}

bool PrimitiveMesh(const std::string& name, std::vector<Vec3>& v, std::vector<uint32_t>& i) {
  v.clear();
  i.clear();
  if (name == "quad") {
    v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    i = {0, 1, 2, 0, 2, 3};
  } else if (name == "plane") {
    v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    i = {0, 2, 1, 0, 3, 2};
  } else if (name == "cube") {
    // The bits of k pick the signs of x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int k = 0; k < 8; ++k) v.emplace_back((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
    i = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  } else {
    return false;
  }
  return true;
}

bool MeshCollider::FillShape(ColliderDef& def, std::string& error) const {
  def.shape = ColliderShape::Mesh;
  if (!primitive.empty()) {
    // An unknown name fails with both arrays already cleared.
    if (!PrimitiveMesh(primitive, def.vertices, def.indices)) {
      error = "unknown primitive \"" + primitive + "\" (quad, plane or cube)";
      return false;
    }
    return true;
  }
  if (indices.empty() || indices.size() % 3 != 0) {
    error = "a mesh needs three indices per triangle (has " + std::to_string(indices.size()) + ")";
    return false;
  }
  def.vertices.assign(vertices.begin(), vertices.end());
  def.indices.clear();
  def.indices.reserve(indices.size());
  for (size_t k = 0; k < indices.size(); ++k) {
    const int index = indices[k];
    // The sign is tested first because a negative index cast to size_t would become huge. With no
    // vertices, every index fails.
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      error = "indices[" + std::to_string(k) + "] = " + std::to_string(index) + " names no vertex (" +
              std::to_string(vertices.size()) + " vertices)";
      // On failure def keeps the vertices and the indices accepted so far, so callers must not use
      // it after false.
      return false;
    }
    def.indices.push_back(static_cast<uint32_t>(index));
  }
  return true;
}

}  // namespace rb
