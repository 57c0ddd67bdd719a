#pragma once
// Voxelises the static geometry tile by tile into compressed tile-cache layers. The layers are the
// durable bake: the tile cache turns them into mesh tiles, again whenever obstacles change.
#include <cstdint>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace rb::nav_detail {

using Blob = std::vector<unsigned char>;

/// The tile layout and voxel sizes derived from the geometry's bounds and the settings.
struct TileGrid {
  float boundsMin[3] = {0.0f, 0.0f, 0.0f};
  float boundsMax[3] = {0.0f, 0.0f, 0.0f};
  int tilesX = 0;
  int tilesZ = 0;
  int tileSize = 0;        ///< cells per tile edge
  int walkableHeight = 0;  ///< cells
  int walkableClimb = 0;   ///< cells
  int walkableRadius = 0;  ///< cells
  int borderSize = 0;      ///< cells of overlap rasterised around each tile

  /// Tile-cache parameters for `layerCount` stored layers and room for `maxObstacles`.
  dtTileCacheParams CacheParams(const NavMeshBuildSettings& settings, int layerCount, int maxObstacles) const;
  /// Mesh parameters for `layerCount` tiles; false when the count needs more id bits than there are.
  [[nodiscard]] bool MeshParams(const NavMeshBuildSettings& settings, int layerCount, dtNavMeshParams& out) const;
};

/// Checks the geometry (finite vertices, indices in range, some non-degenerate triangle) and lays
/// out the tiles; false with a message otherwise.
[[nodiscard]] bool PlanTileGrid(const NavGeometry& geometry, const NavMeshBuildSettings& settings, TileGrid& grid,
                                std::string& error);

/// Rasterises every tile of `grid` into compressed layers (one blob per layer, possibly none for
/// a tile without walkable area); false with a message when Recast fails.
[[nodiscard]] bool BuildTileLayers(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                   const TileGrid& grid, dtTileCacheCompressor& compressor, std::vector<Blob>& layers,
                                   std::string& error);

}  // namespace rb::nav_detail
