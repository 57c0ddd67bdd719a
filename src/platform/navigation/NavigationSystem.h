#pragma once
// The navigation service: bakes the current scene's mesh when a NavMeshSurface appears (at scene
// load), keeps agents and obstacles of the scene on it, and advances the crowd after the per-frame
// calls (AfterFrameCalls), moving the agents' objects. Found with engine.Service<NavigationSystem>().
// Bakes are cached on disk keyed by a hash of the geometry and settings, so a second load of the
// same scene reads the mesh instead of baking it.
#include <filesystem>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace rb {

class NavMeshSurface;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem : public EngineSystem {
 public:
  /// `cacheDirectory` empty disables the disk cache.
  NavigationSystem(Engine& engine, std::filesystem::path cacheDirectory);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  /// $XDG_CACHE_HOME/ragbrawl/navmesh, else ~/.cache/ragbrawl/navmesh; empty when neither is known.
  static std::filesystem::path DefaultCacheDirectory();

  /// Bakes a pending mesh, then moves every agent by `dt` and its object with it.
  void AfterFrameCalls(float dt) override;
  /// Bakes right after a scene load.
  void AfterEndOfFrame() override;

  /// Bakes now from the scene's static colliders (true on success; failures are logged naming the
  /// surface's object, and leave no mesh).
  bool Bake();
  /// The current mesh, or null (no surface in the scene, or the bake failed).
  NavMesh* Mesh();
  /// How the current mesh was made (cache hit, counts).
  std::optional<NavMeshBuildReport> LastBuildReport() const;

  // ---- Queries the game calls (on the current mesh; empty / Invalid / false without one) ----
  /// The mesh point nearest `point` no farther than `maxDistance` (m).
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance);
  /// Path from `from` to `to` into `path`; true when Complete or Partial.
  bool CalculatePath(const Vec3& from, const Vec3& to, NavPath& path);
  /// A random mesh point drawn from the engine's random service (or a fixed sequence without one).
  std::optional<Vec3> RandomPoint();
  /// The mesh as carved now (kept until the mesh changes; valid until the next call).
  const NavTriangulation& Triangulation();
  /// Mesh, agents and obstacles for debug drawing (cleared when there is no mesh).
  void CollectDebugData(NavDebugData& out);

 private:
  friend class NavMeshSurface;
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  void Attach(NavMeshSurface& s);
  void Detach(NavMeshSurface& s);
  void Attach(NavMeshAgent& a);
  void Detach(NavMeshAgent& a);
  void Attach(NavMeshObstacle& o);
  void Detach(NavMeshObstacle& o);
  void EnsureMesh();
  void PlaceAgent(NavMeshAgent& a);
  void SyncAgent(NavMeshAgent& a);
  void SyncObstacle(NavMeshObstacle& o);
  void DropMesh();

  Engine* engine_;
  std::filesystem::path cacheDirectory_;
  std::unique_ptr<NavMesh> mesh_;
  NavMeshSurface* surface_ = nullptr;
  bool bakePending_ = false;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  uint32_t randomState_ = 12345u;
  // The last triangulation and what it was made from (a mesh, counted by meshesMade_, and its
  // revision), since bots draw destinations from it often.
  NavTriangulation triangulation_;
  std::optional<std::pair<uint64_t, uint64_t>> triangulated_;
  uint64_t meshesMade_ = 0;
};

/// Registers the navigation component types.
void RegisterNavigationComponents();
/// Adds the navigation service with the default cache directory.
NavigationSystem& InstallNavigation(Engine& engine);

}  // namespace rb
