/*
 * Turns triangle geometry and settings into a running navigation mesh, then forwards run-time
 * calls to it. Build checks its input, plans the tile grid, fills the Detour mesh either from a
 * cache file or by baking layers, and finally creates the query and the crowd over that mesh. One
 * Impl holds all of this state, and it is wrapped in a NavMesh only once the last step has
 * succeeded. From then on Update carries obstacle changes into the tiles before it moves the
 * agents.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/navigation/detail/NavCacheFile.h"
#include "platform/navigation/detail/NavCrowdImpl.h"
#include "platform/navigation/detail/NavMeshImpl.h"

namespace rb {

namespace {

using nav_detail::Blob;
using nav_detail::DetourPtr;

// NavMeshOptions::maxAgents defaults to exactly this bound, so raising that default alone would
// make Build fail with default options.
constexpr int kMaxAgentsLimit = 1024;
// Obstacle ids keep 16 bits for the record index, and each obstacle may briefly hold two records
// (the old shape being removed while the new one is added).
constexpr int kMaxObstaclesLimit = 16384;

// Half extents of the snapping box, used both for the crowd and for QueryExtents() so that the two
// agree. The default settings give 2 * 1.0 + 0.2 = 2.2 m sideways and 2 m vertically.
glm::vec3 QueryExtentsFor(const NavMeshBuildSettings& s) {
  const float side = 2.0f * s.agentRadius + s.cellSize;
  return {side, s.agentHeight, side};
}

// Makes the mesh and tile cache for the stored layers and hands the layers to the cache.
bool InitDetour(NavMesh::Impl& m, int maxObstacles, std::string& error) {
  const int layerCount = static_cast<int>(m.layers.size());
  dtNavMeshParams meshParams{};
  if (!m.grid.MeshParams(m.settings, layerCount, meshParams)) {
    error = "navigation mesh needs " + std::to_string(layerCount) + " tile layers, more than fit in tile ids";
    return false;
  }
  m.navMesh.reset(dtAllocNavMesh());
  m.tileCache.reset(dtAllocTileCache());
  // The default 128 obstacles reserve 256 records; with maxObstacles 0 the capacity is still 1.
  const dtTileCacheParams cacheParams = m.grid.CacheParams(m.settings, layerCount, std::max(2 * maxObstacles, 1));
  // The tile cache keeps pointers to the allocator, compressor and mesh process inside `m`, so the
  // Impl must stay at one address for as long as the cache lives.
  if (!m.navMesh || !m.tileCache || dtStatusFailed(m.navMesh->init(&meshParams)) ||
      dtStatusFailed(m.tileCache->init(&cacheParams, &m.allocator, &m.compressor, &m.meshProcess))) {
    error = "cannot initialise the navigation mesh";
    return false;
  }
  for (Blob& layer : m.layers) {
    // Flags of 0 leave the bytes owned by `m.layers`. The tile cache only points into them, so the
    // blobs must outlive it and must not be resized.
    if (dtStatusFailed(m.tileCache->addTile(layer.data(), static_cast<int>(layer.size()), 0, nullptr))) {
      error = "cannot add a tile layer to the tile cache";
      return false;
    }
  }
  return true;
}

bool AddCachedTiles(NavMesh::Impl& m, const std::vector<Blob>& tiles, std::string& error) {
  for (const Blob& tile : tiles) {
    // DT_TILE_FREE_DATA makes the mesh release this buffer with Detour's own free function, so the
    // bytes are copied into dtAlloc memory instead of passing the blob itself. If addTile fails,
    // `data` still owns the copy.
    DetourPtr<unsigned char> data(static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM)));
    if (!data) {
      error = "out of memory for a mesh tile";
      return false;
    }
    std::memcpy(data.get(), tile.data(), tile.size());
    if (dtStatusFailed(m.navMesh->addTile(data.get(), static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      error = "cached mesh tile rejected by Detour";
      return false;
    }
    static_cast<void>(data.release());  // the mesh owns it now
  }
  return true;
}

// getMaxTiles() counts slots, not tiles, so slots without a header or data are skipped. The result
// is what AddCachedTiles takes on a later load.
std::vector<Blob> CopyMeshTiles(const dtNavMesh& mesh) {
  std::vector<Blob> tiles;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header && t->data && t->dataSize > 0) tiles.emplace_back(t->data, t->data + t->dataSize);
  }
  return tiles;
}

void CountMesh(const dtNavMesh& mesh, NavMeshBuildReport& report) {
  report.tileCount = 0;
  report.polygonCount = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t || !t->header) continue;
    ++report.tileCount;
    report.polygonCount += t->header->polyCount;
  }
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// Uses the same hash and naming calls as Build, so both arrive at the same path. Hashing needs the
// geometry and settings, not a built mesh.
std::filesystem::path NavMesh::CacheFilePath(const std::filesystem::path& cacheDirectory, const NavGeometry& geometry,
                                             const NavMeshBuildSettings& settings) {
  return nav_detail::CacheFileName(cacheDirectory, nav_detail::HashBakeInput(geometry, settings));
}

NavMeshBuildResult NavMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                  const NavMeshOptions& options) {
  NavMeshBuildResult result;
  if (const std::string bad = settings.Validate(); !bad.empty()) {
    result.error = "navigation settings: " + bad;
    return result;
  }
  if (options.maxAgents < 1 || options.maxAgents > kMaxAgentsLimit || options.initialAgents < 1 ||
      options.maxObstacles < 0 || options.maxObstacles > kMaxObstaclesLimit) {
    result.error = "navigation options: maxAgents must lie in [1, " + std::to_string(kMaxAgentsLimit) +
                   "], initialAgents be at least 1 and maxObstacles lie in [0, " +
                   std::to_string(kMaxObstaclesLimit) + "]";
    return result;
  }
  auto impl = std::make_unique<Impl>(settings, options);
  Impl& m = *impl;
  if (!nav_detail::PlanTileGrid(geometry, settings, m.grid, result.error)) return result;

  // Refers to the report inside the Impl. It is copied to the result only at the end, so a failed
  // Build returns a default report and its cache message is not passed on.
  NavMeshBuildReport& report = m.report;
  const bool useCache = !options.cacheDirectory.empty();
  const uint64_t hash = useCache ? nav_detail::HashBakeInput(geometry, settings) : 0;
  if (useCache) {
    report.cacheFile = nav_detail::CacheFileName(options.cacheDirectory, hash);
    nav_detail::CacheContents cached;
    std::string why;
    switch (nav_detail::ReadCacheFile(report.cacheFile, hash, geometry, m.grid, cached, why)) {
      case nav_detail::CacheReadResult::Missing:
        break;
      case nav_detail::CacheReadResult::Rejected:
        report.cacheMessage = why;
        break;
      case nav_detail::CacheReadResult::Loaded:
        m.layers = std::move(cached.layers);
        // The layers are needed even though finished tiles are at hand, because the tile cache
        // rebuilds tiles from them when obstacles change.
        if (InitDetour(m, options.maxObstacles, why) && AddCachedTiles(m, cached.tiles, why)) {
          report.loadedFromCache = true;
        } else {
          report.cacheMessage = report.cacheFile.string() + ": " + why + "; baking again";
          // Clears a half-finished load so that baking starts afresh. The tile cache goes before
          // the layers it points into.
          m.tileCache.reset();
          m.navMesh.reset();
          m.layers.clear();
        }
        break;
    }
  }

  if (!report.loadedFromCache) {
    if (!nav_detail::BuildTileLayers(geometry, settings, m.grid, m.compressor, m.layers, result.error) ||
        !InitDetour(m, options.maxObstacles, result.error))
      return result;
    for (int tz = 0; tz < m.grid.tilesZ; ++tz) {
      for (int tx = 0; tx < m.grid.tilesX; ++tx) {
        // Builds every layer in the column at (tx, tz), so InitDetour must already have added all
        // the layers.
        if (dtStatusFailed(m.tileCache->buildNavMeshTilesAt(tx, tz, m.navMesh.get()))) {
          result.error = "cannot build navigation mesh tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")";
          return result;
        }
      }
    }
  }

  CountMesh(*m.navMesh, report);
  // Tested before the cache is written, so a bake without polygons never leaves a file behind.
  if (report.polygonCount == 0) {
    result.error = "navigation geometry has no walkable surface for agents of radius " +
                   std::to_string(settings.agentRadius) + " and height " + std::to_string(settings.agentHeight);
    return result;
  }
  if (useCache && !report.loadedFromCache) {
    // The layers are copied rather than moved, since the live tile cache still points into
    // `m.layers`. A failed write only adds to the cache message; the mesh remains usable.
    nav_detail::CacheContents contents{m.layers, CopyMeshTiles(*m.navMesh)};
    std::string why;
    if (nav_detail::WriteCacheFile(report.cacheFile, hash, geometry, contents, why))
      report.wroteCache = true;
    else
      report.cacheMessage += (report.cacheMessage.empty() ? "" : "; ") + why;
  }

  m.query.reset(dtAllocNavMeshQuery());
  // 4096 caps the nodes one search may use; a search that runs out can yield only a partial path.
  if (!m.query || dtStatusFailed(m.query->init(m.navMesh.get(), 4096))) {
    result.error = "cannot create the navigation query";
    return result;
  }
  // Validate accepts an agentRadius of 0, and half the height, which is above 0, then keeps this
  // positive. A radius of 0.3 with a height of 2 gives 1.0.
  const float crowdRadius = std::max(settings.agentRadius, 0.5f * settings.agentHeight);
  auto crowdImpl =
      NavCrowd::Impl::Create(*m.navMesh, std::min(options.initialAgents, options.maxAgents), options.maxAgents,
                             crowdRadius, QueryExtentsFor(settings), result.error);
  if (!crowdImpl) return result;
  m.crowd = std::make_unique<NavCrowd>(std::move(crowdImpl));

  result.report = report;
  result.mesh = std::make_unique<NavMesh>(std::move(impl));
  return result;
}

void NavMesh::Update(float dt) {
  // Returns before the obstacles are applied, so their changes wait for the next valid call. A dt
  // of 0 passes: it carves but does not step the crowd.
  if (!std::isfinite(dt) || dt < 0.0f) return;
  const auto start = std::chrono::steady_clock::now();
  // Runs before the crowd step so that agents move on the carved mesh. However many obstacles
  // changed, the revision rises by at most one per call.
  if (impl_->obstacles.Apply(*impl_->tileCache, *impl_->navMesh)) ++impl_->revision;
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  impl_->carving.totalSeconds += took;
  impl_->carving.longestSeconds = std::max(impl_->carving.longestSeconds, took);
  // Counts calls in which nothing was carved too, so totalSeconds / updates is the mean per
  // Update, not per carve.
  ++impl_->carving.updates;
  if (dt > 0.0f) impl_->crowd->Step(dt);
}

std::uint64_t NavMesh::Revision() const { return impl_->revision; }

NavMesh::CarvingTime NavMesh::Carving() const { return impl_->carving; }

glm::vec3 NavMesh::QueryExtents() const { return QueryExtentsFor(impl_->settings); }

// These calls reach only the obstacle records, without the mesh or tile cache, so queries see the
// old shape until Update.
NavObstacleId NavMesh::AddObstacle(const NavObstacleDef& def) { return impl_->obstacles.Add(def); }
bool NavMesh::RemoveObstacle(NavObstacleId id) { return impl_->obstacles.Remove(id); }
bool NavMesh::SetObstacle(NavObstacleId id, const NavObstacleDef& def) { return impl_->obstacles.Set(id, def); }
bool NavMesh::SetObstacleEnabled(NavObstacleId id, bool enabled) { return impl_->obstacles.SetEnabled(id, enabled); }
std::optional<NavObstacleDef> NavMesh::Obstacle(NavObstacleId id) const { return impl_->obstacles.Get(id); }
int NavMesh::ObstacleCount() const { return impl_->obstacles.Count(); }

NavCrowd& NavMesh::Crowd() { return *impl_->crowd; }
const NavCrowd& NavMesh::Crowd() const { return *impl_->crowd; }

void NavMesh::CollectDebugData(NavDebugData& out) const {
  out.mesh = Triangulation();
  out.agents.clear();
  const NavCrowd& crowd = *impl_->crowd;
  for (const NavAgentId id : crowd.Agents()) {
    NavDebugAgent a;
    a.id = id;
    a.position = crowd.Position(id).value_or(glm::vec3(0.0f));
    a.velocity = crowd.Velocity(id).value_or(glm::vec3(0.0f));
    const NavAgentParams params = crowd.Params(id).value_or(NavAgentParams{});
    a.radius = params.radius;
    a.height = params.height;
    a.onNavMesh = crowd.IsOnNavMesh(id);
    static_cast<void>(crowd.PathCorners(id, a.path));
    out.agents.push_back(std::move(a));
  }
  out.obstacles.clear();
  // Appends to the list, hence the clear just before; without it, reusing `out` would pile up
  // obstacles from earlier calls.
  impl_->obstacles.AppendEnabled(out.obstacles);
}

const NavMeshBuildSettings& NavMesh::Settings() const { return impl_->settings; }
const NavMeshBuildReport& NavMesh::Report() const { return impl_->report; }

}  // namespace rb
