#pragma once
// A static triangle mesh: from data (vertices and three indices per triangle, local space) or from
// a named primitive. Meshes may sit on static objects or kinematic bodies only (the world refuses
// them on dynamic bodies, with an error naming the object).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace rb {

class MeshCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "MeshCollider";

  /// "" (use the data below), "quad" (1 × 1 in the xy plane), "plane" (10 × 10 in the xz plane)
  /// or "cube" (1 m, centred).
  std::string primitive;
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  /// Replaces the mesh data from code (the next step rebuilds the shape).
  void SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshIndices);

  bool FillShape(ColliderDef& def, std::string& error) const override;
  uint64_t ShapeVersion() const override { return version_; }

  static void Reflect(Fields<MeshCollider>& f) {
    f.Inherit<Collider>()("primitive", &MeshCollider::primitive)("vertices", &MeshCollider::vertices)(
        "indices", &MeshCollider::indices);
  }

 private:
  uint64_t version_ = 0;
};

/// The triangles of a primitive MeshCollider names; false for an unknown name.
[[nodiscard]] bool PrimitiveMesh(const std::string& name, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices);

}  // namespace rb
