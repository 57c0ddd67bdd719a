#pragma once
// Which polygons of a small mesh a path can reach from which, worked out once per shape of the
// mesh. On a mesh this small a path query cannot run out of search nodes, path slots or corners,
// so a path between two polygons is complete exactly when the second is reachable from the first:
// asking this table gives CalculatePath's status without searching.
#include <bitset>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace rb::nav_detail {

class PolyReach {
 public:
  /// Most polygons a mesh may have for the table to stand in for a search: a path of n polygons
  /// has at most n + 1 corners, well inside the query's 256 (and its 1024 polygons, 4096 nodes).
  static constexpr int kMaxPolys = 200;

  /// Whether `to` can be reached from `from` through links the filter lets a path take; none
  /// when the mesh is too large for the table to be exact, or a reference is unknown. Rebuilds
  /// the table when `revision` differs from the one it was built for.
  std::optional<bool> Reaches(const dtNavMesh& mesh, const dtQueryFilter& filter, std::uint64_t revision,
                              dtPolyRef from, dtPolyRef to);

 private:
  void Build(const dtNavMesh& mesh, const dtQueryFilter& filter);

  std::optional<std::uint64_t> builtFor_;
  bool usable_ = false;
  std::unordered_map<dtPolyRef, int> index_;
  std::vector<std::bitset<kMaxPolys>> reach_;
};

}  // namespace rb::nav_detail
