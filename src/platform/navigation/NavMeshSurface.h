#pragma once
// Marks a scene as walkable: when the scene loads, the navigation service bakes a mesh from the
// scene's static colliders (non-trigger colliders without a Rigidbody, or on kinematic bodies
// marked navigationStatic) on the named layers, for agents of these dimensions. One per scene.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace rb {

class NavigationSystem;

class NavMeshSurface : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshSurface";

  float agentRadius = 1.0f;   ///< m
  float agentHeight = 2.0f;   ///< m
  float maxClimb = 0.4f;      ///< m
  float maxSlope = 45.0f;     ///< degrees
  /// Physics layers (names from settings/physics.json, or numbers) whose colliders are baked;
  /// empty: every layer.
  std::vector<std::string> layers;

  /// Bakes again from the colliders as they are now (after the scene changed its static geometry).
  void Rebake();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<NavMeshSurface>& f) {
    f("agentRadius", &NavMeshSurface::agentRadius)("agentHeight", &NavMeshSurface::agentHeight)(
        "maxClimb", &NavMeshSurface::maxClimb)("maxSlope", &NavMeshSurface::maxSlope)("layers", &NavMeshSurface::layers);
    f.Op("Rebake", &NavMeshSurface::Rebake);
  }

 private:
  NavigationSystem* system_ = nullptr;
};

}  // namespace rb
