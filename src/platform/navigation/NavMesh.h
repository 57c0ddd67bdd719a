#pragma once
// A navigation mesh baked from static geometry into a tile cache, so that obstacles can carve it
// while the game runs, with path and point queries over it and the crowd of agents walking it.
// All positions are world space in metres. Not thread-safe: use one mesh from one thread.
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavTypes.h"

namespace rb {

class NavMesh;

/// Run-time capacities and the cache location; none of these change the baked mesh.
struct NavMeshOptions {
  /// Directory for baked-mesh cache files; empty disables the cache. Created when missing.
  std::filesystem::path cacheDirectory;
  /// Most agents alive at once. The crowd starts with room for `initialAgents` (or this, if
  /// fewer) and doubles its room whenever an agent comes to a full crowd, up to this; a match's
  /// demand, not this figure, decides what it holds.
  int maxAgents = 1024;
  int initialAgents = 64;
  /// Most obstacles alive at once.
  int maxObstacles = 128;
};

/// What happened while making a mesh, for logs and tests.
struct NavMeshBuildReport {
  /// True when the mesh came from the cache file instead of being baked.
  bool loadedFromCache = false;
  /// True when a cache file was written after baking.
  bool wroteCache = false;
  /// The cache file for this geometry and these settings; empty when the cache is disabled.
  std::filesystem::path cacheFile;
  /// Why the cache was not read or not written, naming the file; empty when nothing went wrong
  /// (a missing file is not a problem).
  std::string cacheMessage;
  /// Tile layers in the mesh.
  int tileCount = 0;
  /// Walkable polygons over all tiles.
  int polygonCount = 0;
};

/// The outcome of NavMesh::Build: a mesh, or an error message and no mesh.
struct NavMeshBuildResult {
  /// The mesh; null on failure.
  std::unique_ptr<NavMesh> mesh;
  /// Why there is no mesh; empty on success.
  std::string error;
  /// How the mesh was made (meaningful on success).
  NavMeshBuildReport report;
  /// True when there is a mesh.
  bool IsOk() const { return mesh != nullptr; }
};

class NavMesh {
 public:
  // ---- Making a mesh ----

  /// Bakes `geometry` with `settings`, or reads the bake from the cache when `options` names a
  /// cache directory holding a valid file for exactly this geometry and these settings; a missing,
  /// corrupt or stale file is ignored (the report says why) and replaced after baking. Fails, with
  /// a message and no mesh, for empty or malformed geometry, geometry without any walkable
  /// surface, or bad settings or options.
  [[nodiscard]] static NavMeshBuildResult Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                                const NavMeshOptions& options = {});
  /// The cache file Build reads and writes for this input inside `cacheDirectory`. Its name holds
  /// a 64-bit FNV-1a hash of the vertices, the indices and the settings.
  static std::filesystem::path CacheFilePath(const std::filesystem::path& cacheDirectory, const NavGeometry& geometry,
                                             const NavMeshBuildSettings& settings);

  // ---- Frame ----

  /// Applies obstacle changes (rebuilding the tiles they touch), then moves every agent along its
  /// path with crowd avoidance for `dt` seconds. A non-finite or negative dt moves nothing.
  void Update(float dt);

  // ---- Queries ----

  /// Computes a path from `from` to `to` into `path` (reusing its storage) and returns its status.
  /// Both ends are first snapped to the nearest mesh point within QueryExtents(); when either has
  /// none the path is Invalid and empty.
  NavPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const;
  /// The status CalculatePath gives for the same ends, found without making the path where the
  /// mesh is small enough to know it from which polygons reach which.
  NavPathStatus PathStatus(const glm::vec3& from, const glm::vec3& to) const;
  /// The mesh point nearest `point` no farther than `maxDistance` (m), or none.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
  /// A random mesh point drawn with `random` (roughly uniform by area), or none for an empty mesh.
  std::optional<glm::vec3> RandomPoint(const NavRandom& random) const;
  /// A random mesh point connected to `centre` and within `radius` (m, horizontally) of the mesh
  /// point nearest `centre` (snapped within QueryExtents()), or none when there is no such nearest
  /// point. When the draws keep landing outside the circle, that nearest point itself is returned.
  std::optional<glm::vec3> RandomPointAround(const glm::vec3& centre, float radius, const NavRandom& random) const;
  /// Walks a straight line from `from` toward `to` along the mesh surface and reports the first
  /// edge that blocks it.
  NavRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to) const;
  /// The whole mesh (as currently carved) as triangles.
  NavTriangulation Triangulation() const;
  /// Goes up each time obstacles may have changed the mesh's shape.
  std::uint64_t Revision() const;
  /// Wall time spent carving obstacles into the mesh: in all Update calls, and in the costliest one.
  struct CarvingTime {
    double totalSeconds = 0.0;
    double longestSeconds = 0.0;
    std::uint64_t updates = 0;
  };
  CarvingTime Carving() const;
  /// Half extents of the box (m) in which path ends are snapped to the mesh: twice the baked agent
  /// radius plus one cell horizontally, the agent height vertically.
  glm::vec3 QueryExtents() const;

  // ---- Obstacles ----

  /// Adds an obstacle; it carves from the next Update. An unset id for a non-finite or
  /// non-positive size, or when maxObstacles are alive.
  [[nodiscard]] NavObstacleId AddObstacle(const NavObstacleDef& def);
  /// Removes an obstacle (its carving goes at the next Update); false for a stale id.
  bool RemoveObstacle(NavObstacleId id);
  /// Replaces an obstacle's shape, place and switch; false for a stale id or a bad definition.
  bool SetObstacle(NavObstacleId id, const NavObstacleDef& def);
  /// Switches an obstacle on or off; false for a stale id.
  bool SetObstacleEnabled(NavObstacleId id, bool enabled);
  /// The obstacle's definition, or none for a stale id.
  std::optional<NavObstacleDef> Obstacle(NavObstacleId id) const;
  /// Number of obstacles alive (enabled or not).
  int ObstacleCount() const;

  // ---- Agents and debugging ----

  /// The agents walking this mesh.
  NavCrowd& Crowd();
  const NavCrowd& Crowd() const;
  /// Fills `out` with the triangulation, every agent's body and remaining path, and the enabled
  /// obstacles.
  void CollectDebugData(NavDebugData& out) const;

  /// The settings the mesh was baked with.
  const NavMeshBuildSettings& Settings() const;
  /// How the mesh was made.
  const NavMeshBuildReport& Report() const;

  /// The mesh's state; defined inside the navigation module, so only Build can make a mesh.
  struct Impl;
  /// Takes over a built state (used by Build).
  explicit NavMesh(std::unique_ptr<Impl> impl);
  /// Frees the mesh, its obstacles and its agents.
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
