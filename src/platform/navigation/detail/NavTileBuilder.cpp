/*
 * Turns static triangles into compressed tile-cache layers in two passes. PlanTileGrid validates
 * the geometry and fixes the tile layout and cell counts. BuildTileLayers takes that grid, bins
 * the triangles by tile and runs each tile that has some through Recast's heightfield, filter,
 * erosion and layer stages. CacheParams and MeshParams need the resulting layer count, so they
 * come after the layers exist. They reuse the grid's origin and tile size, so one grid and one set
 * of settings must serve the whole bake.
 */
#include "platform/navigation/detail/NavTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/navigation/detail/DetourPtr.h"

namespace rb::nav_detail {

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

// Converting metres to cells must not lose a cell to rounding: 1.3 / 0.1 is 12.999999 in floats.
constexpr float kCellSlack = 1e-3f;
// Tile ids share 22 bits with polygon ids (the rest is the salt Detour needs to spot stale refs).
constexpr int kTileAndPolyBits = 22;
// At this limit 22 - 14 = 8 bits remain for polygons, which is 256 in each tile.
constexpr int kMaxTileBits = 14;
constexpr int kMaxTiles = 1 << kMaxTileBits;
constexpr int kMaxLayersPerTile = 32;

// Recast reports failures through its context's log; keep the last error for our message.
class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }
  const std::string& LastError() const { return lastError_; }

 protected:
  // The text is copied by its length, so it outlives Recast's message buffer. Other categories are
  // dropped, and a later error replaces an earlier one.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError_.assign(msg, static_cast<size_t>(len));
  }

 private:
  std::string lastError_;
};

// Rounds up, so that 2^r ids are enough for v items: 5 and 8 both give 3, and 1 gives 0.
int IntLog2(unsigned v) {
  int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

// The part after the colon depends on Recast having logged an error. Detour's layer builder takes
// no context, so its failures add nothing to the log.
std::string TileFailure(const char* step, int tx, int tz, const RecastLog& log) {
  std::string msg = std::string(step) + " failed for tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")";
  if (!log.LastError().empty()) msg += ": " + log.LastError();
  return msg;
}

}  // namespace

dtTileCacheParams TileGrid::CacheParams(const NavMeshBuildSettings& settings, int layerCount, int maxObstacles) const {
  dtTileCacheParams p{};
  std::memcpy(p.orig, boundsMin, sizeof(p.orig));
  p.cs = settings.cellSize;
  p.ch = settings.cellHeight;
  p.width = tileSize;
  p.height = tileSize;
  // Height and radius go over in metres, unlike the grid fields of the same names, which are
  // cells.
  p.walkableHeight = settings.agentHeight;
  p.walkableRadius = settings.agentRadius;
  // The tile cache turns this back into cells by truncation; half a cell keeps the count exact.
  p.walkableClimb = (static_cast<float>(walkableClimb) + 0.5f) * settings.cellHeight;
  p.maxSimplificationError = settings.maxSimplificationError;
  // Each stored layer takes one tile slot, so a bridge over a road can use two slots at one grid
  // position.
  p.maxTiles = std::max(layerCount, 1);
  p.maxObstacles = maxObstacles;
  return p;
}

bool TileGrid::MeshParams(const NavMeshBuildSettings& settings, int layerCount, dtNavMeshParams& out) const {
  // Tile and polygon ids trade bits: 300 layers need 9 bits, giving room for 512 tiles and 2^13 =
  // 8192 polygons in each. The floor of one bit covers zero or one layer.
  const int tileBits = std::max(IntLog2(static_cast<unsigned>(std::max(layerCount, 1))), 1);
  if (tileBits > kMaxTileBits) return false;
  out = dtNavMeshParams{};
  std::memcpy(out.orig, boundsMin, sizeof(out.orig));
  out.tileWidth = static_cast<float>(tileSize) * settings.cellSize;
  out.tileHeight = out.tileWidth;
  out.maxTiles = 1 << tileBits;
  out.maxPolys = 1 << (kTileAndPolyBits - tileBits);
  return true;
}

bool PlanTileGrid(const NavGeometry& geometry, const NavMeshBuildSettings& settings, TileGrid& grid,
                  std::string& error) {
  const std::vector<glm::vec3>& v = geometry.vertices;
  const std::vector<uint32_t>& idx = geometry.indices;
  if (v.empty() || idx.empty()) {
    error = "navigation geometry is empty";
    return false;
  }
  if (idx.size() % 3 != 0) {
    error = "navigation geometry has " + std::to_string(idx.size()) + " indices, not a multiple of 3";
    return false;
  }
  // Recast takes int counts and finds a vertex at float 3 * index, so that product has to fit an
  // int as well.
  if (v.size() > static_cast<size_t>(INT32_MAX / 3) || idx.size() > static_cast<size_t>(INT32_MAX)) {
    error = "navigation geometry is too large";
    return false;
  }
  // The bounds grow from vertices that triangles use, so an unreferenced vertex neither stretches
  // the grid nor fails the finite check.
  glm::vec3 lo(INFINITY);
  glm::vec3 hi(-INFINITY);
  bool anyArea = false;
  for (size_t i = 0; i < idx.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      if (idx[i + k] >= v.size()) {
        error = "navigation geometry index " + std::to_string(i + k) + " (" + std::to_string(idx[i + k]) +
                ") is out of range for " + std::to_string(v.size()) + " vertices";
        return false;
      }
      const glm::vec3& p = v[idx[i + k]];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        error = "navigation geometry vertex " + std::to_string(idx[i + k]) + " is not finite";
        return false;
      }
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // One triangle with a non-zero normal is enough here; BuildTileLayers skips the zero-area ones
    // itself.
    const glm::vec3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
    anyArea = anyArea || (n.x != 0.0f || n.y != 0.0f || n.z != 0.0f);
  }
  if (!anyArea) {
    error = "navigation geometry has only degenerate (zero-area) triangles";
    return false;
  }

  const float cs = settings.cellSize;
  // For example, 50 m at 0.3 m cells is 167 cells, and with 48-cell tiles that makes 4 tiles. A
  // side of zero length, such as a flat wall's, still gets one tile.
  const double cellsX = std::ceil(static_cast<double>(hi.x - lo.x) / cs);
  const double cellsZ = std::ceil(static_cast<double>(hi.z - lo.z) / cs);
  const double tilesX = std::max(1.0, std::ceil(cellsX / settings.tileSize));
  const double tilesZ = std::max(1.0, std::ceil(cellsZ / settings.tileSize));
  // The product is still a double, so an enormous span is rejected here before the casts to int
  // below could overflow.
  if (tilesX * tilesZ > kMaxTiles) {
    error = "navigation geometry spans " + std::to_string(hi.x - lo.x) + " x " + std::to_string(hi.z - lo.z) +
            " m, more than " + std::to_string(kMaxTiles) + " tiles at this cell and tile size";
    return false;
  }

  grid = TileGrid{};
  grid.boundsMin[0] = lo.x;
  grid.boundsMin[1] = lo.y;
  grid.boundsMin[2] = lo.z;
  grid.boundsMax[0] = hi.x;
  grid.boundsMax[1] = hi.y;
  grid.boundsMax[2] = hi.z;
  grid.tilesX = static_cast<int>(tilesX);
  grid.tilesZ = static_cast<int>(tilesZ);
  grid.tileSize = settings.tileSize;
  // Height and radius round up and climb rounds down, so the agent is treated as no smaller and no
  // better a climber than asked. With 0.2 m cells a climb of 0.9 m is 4.5 cells and becomes 4;
  // with 0.3 m cells a radius of 0.5 m becomes 2.
  grid.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight - kCellSlack));
  grid.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight + kCellSlack));
  grid.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - kCellSlack));
  // Erosion near a tile's edge depends on cells up to a radius outside it. The border supplies
  // them, plus three cells of padding, so a seam between tiles isn't eroded like a wall.
  grid.borderSize = grid.walkableRadius + 3;
  return true;
}

bool BuildTileLayers(const NavGeometry& geometry, const NavMeshBuildSettings& settings, const TileGrid& grid,
                     dtTileCacheCompressor& compressor, std::vector<Blob>& layers, std::string& error) {
  const std::vector<glm::vec3>& v = geometry.vertices;
  const std::vector<uint32_t>& idx = geometry.indices;
  const float cs = settings.cellSize;
  const float tileWorld = static_cast<float>(grid.tileSize) * cs;
  const float border = static_cast<float>(grid.borderSize) * cs;
  // The small tolerance lets a slope exactly at the limit pass despite rounding.
  const float walkableThreshold = std::cos(glm::radians(settings.agentMaxSlope)) - 1e-6f;

  // Sort triangles into the tiles whose bordered bounds they may touch, marking walkability once.
  const size_t triCount = idx.size() / 3;
  std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
  std::vector<std::vector<int>> tileTris(static_cast<size_t>(grid.tilesX * grid.tilesZ));
  for (size_t t = 0; t < triCount; ++t) {
    const glm::vec3& a = v[idx[3 * t]];
    const glm::vec3& b = v[idx[3 * t + 1]];
    const glm::vec3& c = v[idx[3 * t + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Written as a negation so that a NaN length is skipped along with zero.
    if (!(len > 0.0f)) continue;
    // Scaling the threshold by len saves normalising n. At a 45 degree limit |n.y| must reach
    // about 0.707 of the length. The absolute value makes winding irrelevant. Steeper triangles
    // keep RC_NULL_AREA but are still binned below, because walls must block the space they
    // occupy.
    if (std::fabs(n.y) >= walkableThreshold * len) areas[t] = RC_WALKABLE_AREA;
    const glm::vec3 lo = glm::min(a, glm::min(b, c));
    const glm::vec3 hi = glm::max(a, glm::max(b, c));
    // Clamping happens before the cast, so positions in the border outside the grid fall into the
    // nearest edge tile.
    const auto tileOf = [&](float x, float origin, int count) {
      const float f = std::floor((x - origin) / tileWorld);
      return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(count - 1)));
    };
    // Widening by the border puts a triangle into neighbours that need it. With 14.4 m tiles and a
    // 1.5 m border, one spanning 13 to 14 m from the origin gives floor(11.5 / 14.4) = 0 and
    // floor(15.5 / 14.4) = 1, so both tiles get it.
    const int x0 = tileOf(lo.x - border, grid.boundsMin[0], grid.tilesX);
    const int x1 = tileOf(hi.x + border, grid.boundsMin[0], grid.tilesX);
    const int z0 = tileOf(lo.z - border, grid.boundsMin[2], grid.tilesZ);
    const int z1 = tileOf(hi.z + border, grid.boundsMin[2], grid.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tileTris[static_cast<size_t>(z * grid.tilesX + x)].push_back(static_cast<int>(t));
  }

  RecastLog log;
  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  const auto* verts = reinterpret_cast<const float*>(v.data());
  const int vertCount = static_cast<int>(v.size());
  // The border lies on both sides: 48-cell tiles with a border of 5 rasterise 58 cells. The layer
  // builder strips it again, leaving 48.
  const int cellsPerSide = grid.tileSize + 2 * grid.borderSize;
  // The output starts empty, but after a failure it still holds the layers of the tiles finished
  // before it.
  layers.clear();
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      const std::vector<int>& list = tileTris[static_cast<size_t>(tz * grid.tilesX + tx)];
      if (list.empty()) continue;
      tris.clear();
      triAreas.clear();
      for (const int t : list) {
        for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(idx[3 * static_cast<size_t>(t) + k]));
        triAreas.push_back(areas[static_cast<size_t>(t)]);
      }
      // Each tile spans the full height of the geometry, while x and z are pushed out by the
      // border to match cellsPerSide.
      const float tileMin[3] = {grid.boundsMin[0] + tx * tileWorld - border, grid.boundsMin[1],
                                grid.boundsMin[2] + tz * tileWorld - border};
      const float tileMax[3] = {grid.boundsMin[0] + (tx + 1) * tileWorld + border, grid.boundsMax[1],
                                grid.boundsMin[2] + (tz + 1) * tileWorld + border};

      DetourPtr<rcHeightfield> solid(rcAllocHeightfield());
      if (!solid ||
          !rcCreateHeightfield(&log, *solid, cellsPerSide, cellsPerSide, tileMin, tileMax, cs, settings.cellHeight)) {
        error = TileFailure("creating the heightfield", tx, tz, log);
        return false;
      }
      if (!rcRasterizeTriangles(&log, verts, vertCount, tris.data(), triAreas.data(), static_cast<int>(triAreas.size()),
                                *solid, grid.walkableClimb)) {
        error = TileFailure("rasterising triangles", tx, tz, log);
        return false;
      }
      // This filter has to run before the ledge filter. It can make spans walkable again, which
      // would undo the ledge filter's work if the order were swapped.
      rcFilterLowHangingWalkableObstacles(&log, grid.walkableClimb, *solid);
      rcFilterLedgeSpans(&log, grid.walkableHeight, grid.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&log, grid.walkableHeight, *solid);

      DetourPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
      if (!compact || !rcBuildCompactHeightfield(&log, grid.walkableHeight, grid.walkableClimb, *solid, *compact)) {
        error = TileFailure("compacting the heightfield", tx, tz, log);
        return false;
      }
      // The compact form holds all that the later steps use, so the larger heightfield is released
      // before they allocate.
      solid.reset();
      // Erosion moves walkable ground back from walls by the agent's radius, and the result is
      // baked into the stored layers. Obstacles added later aren't covered by it, which is why
      // their footprints grow by the radius instead.
      if (grid.walkableRadius > 0 && !rcErodeWalkableArea(&log, grid.walkableRadius, *compact)) {
        error = TileFailure("eroding the walkable area", tx, tz, log);
        return false;
      }
      DetourPtr<rcHeightfieldLayerSet> layerSet(rcAllocHeightfieldLayerSet());
      if (!layerSet || !rcBuildHeightfieldLayers(&log, *compact, grid.borderSize, grid.walkableHeight, *layerSet)) {
        error = TileFailure("splitting height layers", tx, tz, log);
        return false;
      }
      for (int i = 0; i < std::min(layerSet->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layerSet->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The cache's second grid axis is called y but runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps these as single bytes, so a tile edge must not exceed 255 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* raw = nullptr;
        int rawSize = 0;
        const dtStatus status =
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &raw, &rawSize);
        // The buffer gets an owner before the status check, so it is released on failure too. The
        // blob below takes its own copy.
        const DetourPtr<unsigned char> data(raw);
        if (dtStatusFailed(status) || !data) {
          error = TileFailure("storing a tile layer", tx, tz, log);
          return false;
        }
        layers.emplace_back(data.get(), data.get() + rawSize);
      }
    }
  }
  return true;
}

}  // namespace rb::nav_detail
