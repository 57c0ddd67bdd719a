/*
 * Answers reachability between two polygons from a table of bit rows, one row per starting
 * polygon. The first query for a revision numbers the polygons and floods the link graph from each
 * of them; later queries cost two lookups and a bit test.
 */
#include "platform/navigation/detail/PolyReach.h"

namespace rb::nav_detail {
namespace {

// dtQueryFilter::passFilter, which this build of Detour keeps to itself.
bool Passes(const dtQueryFilter& filter, const dtPoly& poly) {
  return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

// The table is keyed by revision alone, so mesh and filter must stay the same while the revision
// does. A mesh found too large is remembered as well and not scanned again until the revision
// changes.
std::optional<bool> PolyReach::Reaches(const dtNavMesh& mesh, const dtQueryFilter& filter, std::uint64_t revision,
                                       dtPolyRef from, dtPolyRef to) {
  if (builtFor_ != revision) {
    Build(mesh, filter);
    builtFor_ = revision;
  }
  if (!usable_) return std::nullopt;
  const auto a = index_.find(from);
  const auto b = index_.find(to);
  if (a == index_.end() || b == index_.end()) return std::nullopt;
  // Row is the start and column the goal; links and filter may make the two directions differ.
  return reach_[static_cast<std::size_t>(a->second)].test(static_cast<std::size_t>(b->second));
}

void PolyReach::Build(const dtNavMesh& mesh, const dtQueryFilter& filter) {
  index_.clear();
  reach_.clear();
  usable_ = false;
  struct Poly {
    dtPolyRef ref;
    const dtMeshTile* tile;
    const dtPoly* poly;
  };
  std::vector<Poly> polys;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      // Exactly 200 polygons still fit; the 201st ends the build with the table marked unusable,
      // so the partly filled index is never consulted.
      if (static_cast<int>(polys.size()) == kMaxPolys) return;  // too large: searches stay the answer
      const dtPolyRef ref = base | static_cast<dtPolyRef>(p);
      index_.emplace(ref, static_cast<int>(polys.size()));
      polys.push_back({ref, tile, &tile->polys[p]});
    }
  }
  // A search from each polygon, stepping as the path search does: along every link whose far
  // polygon passes the filter (the start itself is never tested).
  reach_.assign(polys.size(), {});
  std::vector<int> open;
  for (std::size_t s = 0; s < polys.size(); ++s) {
    std::bitset<kMaxPolys>& seen = reach_[s];
    // A polygon reaches itself even when the filter rejects it.
    seen.set(s);
    open.assign(1, static_cast<int>(s));
    while (!open.empty()) {
      const Poly& at = polys[static_cast<std::size_t>(open.back())];
      open.pop_back();
      for (unsigned int l = at.poly->firstLink; l != DT_NULL_LINK; l = at.tile->links[l].next) {
        const dtPolyRef next = at.tile->links[l].ref;
        if (!next) continue;
        const auto it = index_.find(next);
        if (it == index_.end()) continue;
        const auto n = static_cast<std::size_t>(it->second);
        // Testing before pushing puts each polygon on the stack at most once per start, which also
        // ends the walk on cycles.
        if (seen.test(n) || !Passes(filter, *polys[n].poly)) continue;
        seen.set(n);
        open.push_back(it->second);
      }
    }
  }
  usable_ = true;
}

}  // namespace rb::nav_detail
