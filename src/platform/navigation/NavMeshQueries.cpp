// NavMesh's read-only queries: paths, point sampling, random points, line casts, triangulation.
#include <array>
#include <cfloat>
#include <cmath>

#include <DetourCommon.h>
#include <glm/geometric.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/detail/NavMeshImpl.h"
#include "platform/navigation/detail/RandomScope.h"

namespace rb {

namespace {

// A longer route is truncated to this many polygons and so ends short of the goal, which
// CalculatePath reports as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kRaycastPolys = 256;
// Draws per RandomPointAround before falling back to the centre's own mesh point.
constexpr int kCircleDraws = 16;

// Every public query that takes coordinates tests them here first, so a NaN or infinity never
// reaches Detour.
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

struct Snapped {
  dtPolyRef ref = 0;
  glm::vec3 point{0.0f};
};

// Searches the box reaching `extents` to either side of `p`. Callers must test `ref`: when it is
// 0, `point` is just the origin.
Snapped Snap(const NavMesh::Impl& m, const glm::vec3& p, const glm::vec3& extents) {
  Snapped s;
  const float centre[3] = {p.x, p.y, p.z};
  const float half[3] = {extents.x, extents.y, extents.z};
  float nearest[3] = {0.0f, 0.0f, 0.0f};
  // Detour also succeeds when the box holds no polygon and leaves `ref` at 0, so the status alone
  // does not prove a hit.
  if (dtStatusFailed(m.query->findNearestPoly(centre, half, &m.filter, &s.ref, nearest))) s.ref = 0;
  if (s.ref) s.point = ToVec(nearest);
  return s;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Works in two stages: a search yields a corridor of polygons, then the corridor is pulled tight
// into corners. Clearing first means each early return reports Invalid with no corners left from
// an earlier call.
NavPathStatus NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const {
  path.Clear();
  if (!IsFinite(from) || !IsFinite(to)) return path.status;
  const Impl& m = *impl_;
  const glm::vec3 extents = QueryExtents();
  const Snapped start = Snap(m, from, extents);
  const Snapped end = Snap(m, to, extents);
  if (!start.ref || !end.ref) return path.status;

  // Scratch that Detour fills (and we read only as far as it says): not cleared per call, since
  // bots ask for paths every frame.
  std::array<dtPolyRef, kMaxPathPolys> polys;
  int polyCount = 0;
  const dtStatus found = m.query->findPath(start.ref, end.ref, &start.point.x, &end.point.x, &m.filter, polys.data(),
                                           &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return path.status;
  // The second test catches a route cut off by the polygon buffer: its last polygon is not the
  // goal's, though the search itself may have reached the goal.
  bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(polyCount - 1)] != end.ref;
  // A partial path ends at the point of its last polygon nearest the goal.
  float target[3] = {end.point.x, end.point.y, end.point.z};
  if (partial) {
    const float goal[3] = {end.point.x, end.point.y, end.point.z};
    m.query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], goal, target, nullptr);
  }
  std::array<float, kMaxCorners * 3> corners;
  int cornerCount = 0;
  // The target must belong to the corridor's last polygon, hence the adjusted point for partial
  // paths.
  const dtStatus straight = m.query->findStraightPath(&start.point.x, target, polys.data(), polyCount, corners.data(),
                                                      nullptr, nullptr, &cornerCount, kMaxCorners);
  if (dtStatusFailed(straight) || cornerCount == 0) return path.status;
  // A full corner buffer counts as success in Detour, but the corners then stop before the target,
  // so the path cannot be called Complete.
  partial = partial || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
  path.corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&corners[static_cast<size_t>(3 * i)]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path.status;
}

// Snaps both ends exactly as CalculatePath does, then asks the reachability data, which avoids a
// search. Only when that gives no answer is a full path computed and thrown away.
NavPathStatus NavMesh::PathStatus(const glm::vec3& from, const glm::vec3& to) const {
  if (!IsFinite(from) || !IsFinite(to)) return NavPathStatus::Invalid;
  const Impl& m = *impl_;
  const glm::vec3 extents = QueryExtents();
  const Snapped start = Snap(m, from, extents);
  const Snapped end = Snap(m, to, extents);
  if (!start.ref || !end.ref) return NavPathStatus::Invalid;
  if (const std::optional<bool> reaches = m.reach.Reaches(*m.navMesh, m.filter, m.revision, start.ref, end.ref)) {
    // A path to an unreachable polygon still runs to the nearest point of the last one it got to.
    return *reaches ? NavPathStatus::Complete : NavPathStatus::Partial;
  }
  NavPath path;
  return CalculatePath(from, to, path);
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
  if (!IsFinite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) return std::nullopt;
  const Snapped s = Snap(*impl_, point, glm::vec3(maxDistance));
  // The search volume is a box, whose corners lie farther away than `maxDistance`. With a limit of
  // 2, a mesh point offset by (1.5, 0, 1.5) is inside the box but 2.12 away, so it is rejected.
  if (!s.ref || glm::distance(s.point, point) > maxDistance) return std::nullopt;
  return s.point;
}

std::optional<glm::vec3> NavMesh::RandomPoint(const NavRandom& random) const {
  // Detour takes a plain function pointer as its random source, so the caller's functor is passed
  // through this scope, which must exist before the query runs.
  const nav_detail::RandomScope scope(random);
  dtPolyRef ref = 0;
  float p[3] = {0.0f, 0.0f, 0.0f};
  const dtStatus status = impl_->query->findRandomPoint(&impl_->filter, &nav_detail::RandomScope::Draw, &ref, p);
  if (dtStatusFailed(status) || !ref) return std::nullopt;
  return ToVec(p);
}

// Empty only for bad input or a centre off the mesh; otherwise a point always comes back. The
// circle is measured from the snapped centre, not from `centre` itself.
std::optional<glm::vec3> NavMesh::RandomPointAround(const glm::vec3& centre, float radius,
                                                    const NavRandom& random) const {
  if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0.0f) return std::nullopt;
  const Impl& m = *impl_;
  const Snapped start = Snap(m, centre, QueryExtents());
  if (!start.ref) return std::nullopt;
  const nav_detail::RandomScope scope(random);
  // Detour picks a polygon touching the circle and a point anywhere in it, which can lie outside
  // the circle; draw again until one lies inside.
  for (int i = 0; i < kCircleDraws; ++i) {
    dtPolyRef ref = 0;
    float p[3] = {0.0f, 0.0f, 0.0f};
    const dtStatus status = m.query->findRandomPointAroundCircle(start.ref, &start.point.x, radius, &m.filter,
                                                                 &nav_detail::RandomScope::Draw, &ref, p);
    if (dtStatusFailed(status) || !ref) break;
    // Height is ignored, so on a slope the true distance can exceed `radius`.
    if (HorizontalDistance(ToVec(p), start.point) <= radius) return ToVec(p);
  }
  return start.point;
}

NavRaycastHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  NavRaycastHit hit;
  // Preset to "blocked at the start", so bad input or a start off the mesh returns a hit with zero
  // distance and zero normal.
  hit.point = from;
  hit.hit = true;
  if (!IsFinite(from) || !IsFinite(to)) return hit;
  const Impl& m = *impl_;
  const Snapped start = Snap(m, from, QueryExtents());
  if (!start.ref) return hit;
  float t = 0.0f;
  float normal[3] = {0.0f, 0.0f, 0.0f};
  std::array<dtPolyRef, kRaycastPolys> polys;  // filled by Detour up to polyCount
  int polyCount = 0;
  const float end[3] = {to.x, to.y, to.z};
  if (dtStatusFailed(m.query->raycast(start.ref, &start.point.x, end, &m.filter, &t, normal, polys.data(), &polyCount,
                                      kRaycastPolys))) {
    hit.point = start.point;
    return hit;
  }
  // `t` is the fraction of the line covered: 0.25 on a 20 m line means blocked after 5 m. The
  // clamp below turns FLT_MAX into 1, the line's end.
  hit.hit = t <= 1.0f;  // Detour reports FLT_MAX when the line reaches its end
  hit.point = start.point + (to - start.point) * std::min(t, 1.0f);
  hit.normal = hit.hit ? ToVec(normal) : glm::vec3(0.0f);
  // The interpolated point lies on the straight line, which can pass above or below the ground.
  // The last polygon crossed supplies the surface height; if it has none there, the interpolated
  // height stays. Distance is taken afterwards so that it includes this correction.
  if (polyCount > 0) {
    float h = 0.0f;
    if (dtStatusSucceed(m.query->getPolyHeight(polys[static_cast<size_t>(polyCount - 1)], &hit.point.x, &h)))
      hit.point.y = h;
  }
  hit.distance = glm::distance(start.point, hit.point);
  return hit;
}

NavTriangulation NavMesh::Triangulation() const {
  NavTriangulation out;
  const dtNavMesh& mesh = *impl_->navMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // The loop runs over tile slots, and an unused slot has no header.
    if (!tile || !tile->header) continue;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const int vertCount = tile->header->vertCount;
    // Polygon vertices go in first and detail vertices directly after; the index arithmetic below
    // depends on this order.
    for (int v = 0; v < vertCount; ++v) out.vertices.push_back(ToVec(&tile->verts[3 * v]));
    for (int v = 0; v < tile->header->detailVertCount; ++v) out.vertices.push_back(ToVec(&tile->detailVerts[3 * v]));
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links without a surface and have no entry in `detailMeshes`.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        // Each detail triangle takes four bytes: three vertex numbers and one of edge flags.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(t)) * 4];
        std::array<uint32_t, 3> idx{};
        for (int k = 0; k < 3; ++k) {
          // Numbers below the polygon's vertex count name its own corners, the rest its detail
          // vertices. With base 100, 40 tile vertices, vertBase 10 and a 4-corner polygon, 2 gives
          // 100 + verts[2] and 5 gives 100 + 40 + 10 + 1 = 151.
          idx[static_cast<size_t>(k)] = tri[k] < poly.vertCount ? base + poly.verts[tri[k]]
                                                                : base + static_cast<uint32_t>(vertCount) +
                                                                      detail.vertBase + (tri[k] - poly.vertCount);
        }
        const glm::vec3& a = out.vertices[idx[0]];
        const glm::vec3 n = glm::cross(out.vertices[idx[1]] - a, out.vertices[idx[2]] - a);
        // Swapping two corners reverses the winding, so that the normal points up.
        if (n.y < 0.0f) std::swap(idx[1], idx[2]);
        out.indices.insert(out.indices.end(), idx.begin(), idx.end());
      }
    }
  }
  return out;
}

}  // namespace rb
