#pragma once
// A path over the navigation mesh, refilled in place by NavMesh::CalculatePath so a caller can keep
// one per agent without reallocating each frame.
#include <vector>

#include <glm/vec3.hpp>

namespace rb {

/// How far a computed path gets.
enum class NavPathStatus {
  Complete,  ///< The path reaches the mesh point nearest the requested end.
  Partial,   ///< The end cannot be reached; the path stops at the reachable point nearest it.
  Invalid,   ///< No path: the start or the end is not near the mesh.
};

struct NavPath {
  /// Status of the last computation (Invalid until one is made).
  NavPathStatus status = NavPathStatus::Invalid;
  /// Turning points in world space, from the start (snapped to the mesh) to the path's end;
  /// empty when the status is Invalid.
  std::vector<glm::vec3> corners;

  /// Makes the path Invalid and empty, keeping its storage.
  void Clear();
  /// Sum of the segment lengths between corners (metres); 0 for fewer than two corners.
  float Length() const;
};

}  // namespace rb
