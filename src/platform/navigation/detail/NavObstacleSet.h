#pragma once
// The game's obstacles and their requests to the tile cache. Changes are collected as they are made
// and sent in Apply, in batches small enough that every tile they touch is rebuilt.
#include <cstdint>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "platform/navigation/NavTypes.h"

namespace rb::nav_detail {

class NavObstacleSet {
 public:
  /// `agentRadius` and `agentHeight` are the bake's: footprints grow by the radius and reach down
  /// one height, as the static geometry's walls do.
  NavObstacleSet(int maxObstacles, float agentRadius, float agentHeight);

  /// True for finite values and positive sizes.
  static bool IsValid(const NavObstacleDef& def);

  /// Unset id for a bad definition or when full. The NavMesh obstacle calls forward here.
  NavObstacleId Add(const NavObstacleDef& def);
  /// False for a stale id.
  bool Remove(NavObstacleId id);
  /// False for a stale id or a bad definition.
  bool Set(NavObstacleId id, const NavObstacleDef& def);
  /// False for a stale id.
  bool SetEnabled(NavObstacleId id, bool enabled);
  /// None for a stale id.
  std::optional<NavObstacleDef> Get(NavObstacleId id) const;
  /// Live obstacles, enabled or not.
  int Count() const { return alive_; }
  /// Appends the definitions of the enabled obstacles.
  void AppendEnabled(std::vector<NavObstacleDef>& out) const;

  /// Sends pending changes to `cache` and rebuilds the affected tiles of `mesh` until it is current.
  /// True when it had changes to send (the mesh may have changed).
  bool Apply(dtTileCache& cache, dtNavMesh& mesh);

 private:
  struct Slot {
    uint32_t generation = 0;
    bool alive = false;
    bool dirty = false;  // shape changed while carving: remove and add again
    NavObstacleDef def;
    dtObstacleRef ref = 0;  // 0 while not in the tile cache
  };

  Slot* Find(NavObstacleId id);
  const Slot* Find(NavObstacleId id) const;
  /// Sends up to `budget` requests; true when some change is still waiting.
  bool Submit(dtTileCache& cache, int budget);
  dtStatus AddToCache(dtTileCache& cache, const NavObstacleDef& def, dtObstacleRef& ref) const;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<dtObstacleRef> removed_;  // refs of removed obstacles still carving
  int maxObstacles_ = 0;
  int alive_ = 0;
  float agentRadius_ = 0.0f;
  float agentHeight_ = 0.0f;
  bool pending_ = false;
};

}  // namespace rb::nav_detail
