#pragma once
// Small arenas built in code for the navigation tests. Every floor's walkable top is at y = 0.
#include <memory>

#include <gtest/gtest.h>

#include "platform/navigation/NavMesh.h"

namespace rb::navtest {

/// A square slab `size` metres wide centred on the origin.
inline NavGeometry Floor(float size = 20.0f) {
  NavGeometry g;
  g.AppendBox({0.0f, -0.5f, 0.0f}, {0.5f * size, 0.5f, 0.5f * size});
  return g;
}

/// The floor with a 3 m high wall along z at x = 0, from z = -6 to z = 6.
inline NavGeometry FloorWithWall() {
  NavGeometry g = Floor();
  g.AppendBox({0.0f, 1.5f, 0.0f}, {0.25f, 1.5f, 6.0f});
  return g;
}

/// A 30 m floor with a closed room: walls around x and z in [4, 10].
inline NavGeometry FloorWithClosedRoom() {
  NavGeometry g = Floor(30.0f);
  g.AppendBox({7.0f, 1.5f, 4.0f}, {3.25f, 1.5f, 0.25f});
  g.AppendBox({7.0f, 1.5f, 10.0f}, {3.25f, 1.5f, 0.25f});
  g.AppendBox({4.0f, 1.5f, 7.0f}, {0.25f, 1.5f, 3.25f});
  g.AppendBox({10.0f, 1.5f, 7.0f}, {0.25f, 1.5f, 3.25f});
  return g;
}

/// Builds or fails the current test with the build's error.
inline std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings = {},
                                          const NavMeshOptions& options = {}) {
  NavMeshBuildResult r = NavMesh::Build(geometry, settings, options);
  EXPECT_TRUE(r.IsOk()) << r.error;
  return std::move(r.mesh);
}

}  // namespace rb::navtest
