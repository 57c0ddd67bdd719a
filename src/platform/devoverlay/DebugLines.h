#pragma once
// World-space line segments that outline what the simulation and the navigation see: colliders
// (boxes, spheres and capsules as rings, meshes by their edges), the last step's contacts with
// their normals, joints from anchor to connected anchor, and the navigation mesh's triangles.
// The overlay projects them through the active camera and draws them over the picture.
#include <vector>

#include <glm/glm.hpp>

namespace rb {

class Engine;

struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  /// RGBA in [0, 1].
  glm::vec4 color{1.0f};
};

struct DebugDrawOptions {
  bool colliders = true;
  bool contacts = true;
  bool joints = true;
  bool navMesh = false;
  /// Segments a mesh collider or the navigation mesh may add at most (big arenas stay readable).
  int meshEdgeLimit = 20000;
};

class DebugLines {
 public:
  /// The segments for the engine's physics and navigation services (none without them).
  [[nodiscard]] static std::vector<DebugLine> Collect(Engine& engine, const DebugDrawOptions& options);
};

}  // namespace rb
