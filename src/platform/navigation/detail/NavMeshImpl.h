#pragma once
// The state behind NavMesh. Members are declared in dependency order so they are destroyed in
// reverse: the crowd and queries before the mesh, the tile cache before the layers it points into.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/detail/DetourPtr.h"
#include "platform/navigation/detail/NavObstacleSet.h"
#include "platform/navigation/detail/NavTileBuilder.h"
#include "platform/navigation/detail/PolyReach.h"
#include "platform/navigation/detail/TileCacheHooks.h"

namespace rb {

struct NavMesh::Impl {
  Impl(const NavMeshBuildSettings& bakeSettings, const NavMeshOptions& options)
      : settings(bakeSettings), obstacles(options.maxObstacles, bakeSettings.agentRadius, bakeSettings.agentHeight) {}

  NavMeshBuildSettings settings;
  NavMeshBuildReport report;
  nav_detail::TileGrid grid;
  std::vector<nav_detail::Blob> layers;  // the tile cache reads these in place
  nav_detail::RunLengthCompressor compressor;
  dtTileCacheAlloc allocator;
  nav_detail::WalkableFlagsProcess meshProcess;
  nav_detail::DetourPtr<dtNavMesh> navMesh;
  nav_detail::DetourPtr<dtTileCache> tileCache;
  nav_detail::DetourPtr<dtNavMeshQuery> query;
  dtQueryFilter filter;
  nav_detail::NavObstacleSet obstacles;
  std::unique_ptr<NavCrowd> crowd;
  // Counts the changes of the mesh's shape (obstacles carving), so derived tables know when to go.
  std::uint64_t revision = 0;
  NavMesh::CarvingTime carving;
  mutable nav_detail::PolyReach reach;
};

}  // namespace rb
