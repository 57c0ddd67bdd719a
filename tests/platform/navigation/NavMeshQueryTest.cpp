/*
 * Queries finished meshes: paths, nearest points, random points, raycasts and the triangulation.
 * Results are compared with distances worked out from the scene's dimensions, where walkable
 * ground ends 1 m short of floor edges and walls. Tolerances cover the rounding of the mesh to its
 * cells, mainly in height. Random queries take their numbers from a caller's function, so a seeded
 * source makes them repeatable. Obstacle changes take effect in Update, which therefore has to run
 * before a query can see them.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "NavTestScenes.h"

namespace rb {
namespace {

using navtest::BuildMesh;

// Returns a source of numbers from 0 up to 1 that always follows the same sequence for a seed. The
// engine sits behind a shared pointer so that copies of the function go on with one sequence; an
// engine stored in the lambda would be copied along and repeat its numbers.
NavRandom Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

TEST(NavMeshPath, GoesAroundAWall) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path), NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-5, 0, 0)), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(5, 0, 0)), 0.0f, 0.2f);
  // The wall ends at |z| = 6 and the mesh keeps 1 m from it: the shortest way round is about 17.5 m.
  EXPECT_GT(path.Length(), 17.0f);
  EXPECT_LT(path.Length(), 19.5f);
  bool roundTheEnd = false;
  // A corner beyond |z| = 6.5 can only belong to a way round one of the wall's ends, which lie at
  // 6.
  for (const glm::vec3& c : path.corners) roundTheEnd = roundTheEnd || std::fabs(c.z) > 6.5f;
  EXPECT_TRUE(roundTheEnd);
}

TEST(NavMeshPath, PathObjectIsReusedAndCleared) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path), NavPathStatus::Complete);
  // At z = 8 the line passes beyond the wall's end and its 1 m margin. The count of 2 also shows
  // that the corners of the first query were replaced and not added to.
  EXPECT_EQ(mesh->CalculatePath({-5, 0, 8}, {5, 0, 8}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);  // a clear line: start and end only
  // An end off the mesh makes the query fail, and the corners of the earlier success must not
  // remain.
  EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {500, 0, 0}, path), NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshPath, PointInsideAClosedRoomIsPartial) {
  const auto mesh = BuildMesh(navtest::FloorWithClosedRoom());
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 inside(7, 0, 7);
  ASSERT_TRUE(mesh->SamplePosition(inside, 0.3f).has_value()) << "the room's floor is mesh of its own";
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath({-8, 0, -8}, inside, path), NavPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  // It ends outside the walls (kept 1 m away from them), as near the point as the outside gets.
  const float gap = glm::distance(path.corners.back(), inside);
  EXPECT_GT(gap, 3.0f);
  EXPECT_LT(gap, 5.5f);
  // Inside the room, paths are complete.
  EXPECT_EQ(mesh->CalculatePath({6, 0, 6}, {8, 0, 8}, path), NavPathStatus::Complete);
}

// PathStatus gives the answer without the corners. Whatever it does to find it, the result must
// match CalculatePath for the same two ends, so both are run on many random pairs.
TEST(NavMeshPath, StatusAloneAgreesWithTheFullQuery) {
  const auto mesh = BuildMesh(navtest::FloorWithClosedRoom());
  ASSERT_NE(mesh, nullptr);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(-20.0f, 20.0f);  // some ends off the 30 m floor
  // Counts results by the numeric value of the status, which has to be 0, 1 or 2 to fit.
  int seen[3] = {0, 0, 0};
  NavPath path;
  for (int i = 0; i < 400; ++i) {
    // Every fourth path ends in the closed room, which nothing outside reaches.
    const glm::vec3 from(coord(random), 0.0f, coord(random));
    // For the room cases x runs from 5 to 8.96 as i goes from 0 to 396, at z = 7, so the goals
    // differ but stay within the room.
    const glm::vec3 to = i % 4 == 0 ? glm::vec3(5.0f + 0.01f * static_cast<float>(i % 400), 0.0f, 7.0f)
                                    : glm::vec3(coord(random), 0.0f, coord(random));
    const NavPathStatus full = mesh->CalculatePath(from, to, path);
    ASSERT_EQ(mesh->PathStatus(from, to), full) << i;
    ++seen[static_cast<int>(full)];
  }
  // Without this the loop could pass on pairs that all give the same status, and the comparison
  // would show little.
  for (const int n : seen) EXPECT_GT(n, 10) << "each status turns up";
}

TEST(NavMeshPath, StatusFollowsObstaclesThatCutTheMesh) {
  // The barrier rebuilds one column of 9.6 m tiles; both ends lie in tiles it leaves alone, so
  // only knowing that the mesh changed can tell that they no longer reach each other.
  const auto mesh = BuildMesh(navtest::Floor(40.0f));
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 west(-15, 0, 3);
  const glm::vec3 east(15, 0, -3);
  ASSERT_EQ(mesh->PathStatus(west, east), NavPathStatus::Complete);
  // The barrier covers x from 3.5 to 4.5 and z from -21 to 21, beyond both edges of the 40 m
  // floor, so no gap is left at the ends.
  const NavObstacleId barrier = mesh->AddObstacle({.centre = {4, 0.5f, 0}, .halfExtents = {0.5f, 1, 21}});
  ASSERT_TRUE(barrier.IsSet());
  // A step of zero seconds is enough to apply the waiting obstacle to the mesh.
  mesh->Update(0.0f);
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath(west, east, path), NavPathStatus::Partial);
  EXPECT_EQ(mesh->PathStatus(west, east), NavPathStatus::Partial);
  // Both ends lie west of the barrier, so the cut must not affect them.
  EXPECT_EQ(mesh->PathStatus(west, west + glm::vec3(0, 0, -6)), NavPathStatus::Complete);
  ASSERT_TRUE(mesh->RemoveObstacle(barrier));
  // Removal also waits for an update; the old status would stand until then.
  mesh->Update(0.0f);
  EXPECT_EQ(mesh->PathStatus(west, east), NavPathStatus::Complete);
}

TEST(NavMeshPath, EndsAwayFromTheMeshAreInvalid) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    glm::vec3 from, to;
  } cases[] = {
      {{0, 0, 0}, {100, 0, 100}},  // far beside the floor
      {{0, 0, 0}, {0, 10, 0}},     // high above it
      {{0, -8, 0}, {3, 0, 3}},     // start far below
      {{0, 0, 0}, {nan, 0, 0}},
  };
  for (const auto& c : cases) {
    NavPath path;
    // A leftover corner, so that the empty list checked below shows that the query cleared it.
    path.corners.push_back({1, 2, 3});
    EXPECT_EQ(mesh->CalculatePath(c.from, c.to, path), NavPathStatus::Invalid);
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
  }
}

TEST(NavMeshSample, FindsTheNearestPointOnlyWithinTheDistance) {
  // The 20 m floor is walkable to |x|, |z| <= 9 (1 m of agent radius from its edges). Its mesh
  // lies up to one cell height (0.1 m) above the floor, as voxel tops are rounded up.
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  // An empty expected value means that nothing lies within reach. From (12, 0, 0) the nearest mesh
  // is 3 m away at x = 9, so 4 m finds it and 2 m does not.
  const struct {
    glm::vec3 point;
    float maxDistance;
    std::optional<glm::vec3> expected;
  } cases[] = {
      {{2, 0, 3}, 0.15f, glm::vec3(2, 0, 3)}, {{2, 3, 3}, 4.0f, glm::vec3(2, 0, 3)},   // straight down
      {{2, 3, 3}, 2.0f, std::nullopt},        {{12, 0, 0}, 4.0f, glm::vec3(9, 0, 0)},  // beside the edge
      {{12, 0, 0}, 2.0f, std::nullopt},       {{100, 0, 100}, 5.0f, std::nullopt},    {{0, 0, 0}, -1.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<glm::vec3> got = mesh->SamplePosition(c.point, c.maxDistance);
    // Stops here on a mismatch, so that the expected point is dereferenced only when there is one.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.point.x << "," << c.point.y << " within " << c.maxDistance;
    if (got) {
      EXPECT_NEAR(glm::distance(*got, *c.expected), 0.0f, 0.25f);
      // The limit holds for the point returned, without the tolerance that its position is given
      // above.
      EXPECT_LE(glm::distance(*got, c.point), c.maxDistance);
    }
  }
}

TEST(NavMeshRandom, PointsLieOnTheMeshAndFollowTheSeed) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  const NavRandom random = Seeded(7);
  std::vector<glm::vec3> first;
  // Starts with the range inside out, so the first point sets both ends.
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 300; ++i) {
    const std::optional<glm::vec3> p = mesh->RandomPoint(random);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->y, 0.0f, 0.15f);
    EXPECT_LE(std::fabs(p->x), 9.05f);
    EXPECT_LE(std::fabs(p->z), 9.05f);
    // The wall's face at 0.25 plus the 1 m margin gives 1.25; 1.2 leaves 0.05 m for rounding.
    EXPECT_FALSE(std::fabs(p->x) < 1.2f && std::fabs(p->z) < 6.0f) << "inside the wall's margin";
    const std::optional<glm::vec3> back = mesh->SamplePosition(*p, 0.05f);
    EXPECT_TRUE(back.has_value());
    minX = std::min(minX, p->x);
    maxX = std::max(maxX, p->x);
    first.push_back(*p);
  }
  EXPECT_LT(minX, -6.0f);  // spread over the floor, not stuck in one polygon
  EXPECT_GT(maxX, 6.0f);
  const NavRandom again = Seeded(7);
  // Exact equality: the same seed on the same mesh must give the same points in the same order,
  // down to the last bit.
  for (const glm::vec3& expected : first) EXPECT_EQ(mesh->RandomPoint(again), expected);
}

TEST(NavMeshRandom, SourcesAtOrOutsideTheBoundsStayOnTheMesh) {
  // The game's draws include both bounds; Detour must never see 1.0 (or NaN).
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  for (const float v : {0.0f, 1.0f, 1.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Detour draws several numbers for one point, so a constant source puts the edge value into
    // each of those choices at once.
    const NavRandom constant = [v] { return v; };
    const std::optional<glm::vec3> p = mesh->RandomPoint(constant);
    ASSERT_TRUE(p.has_value()) << v;
    EXPECT_TRUE(mesh->SamplePosition(*p, 0.05f).has_value()) << v;
    const std::optional<glm::vec3> q = mesh->RandomPointAround({0, 0, 0}, 3.0f, constant);
    ASSERT_TRUE(q.has_value()) << v;
    EXPECT_TRUE(mesh->SamplePosition(*q, 0.05f).has_value()) << v;
  }
}

TEST(NavMeshRandom, PointsAroundStayInsideTheCircle) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  const NavRandom random = Seeded(11);
  const glm::vec3 centre(3, 0, -2);
  float farthest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    const std::optional<glm::vec3> p = mesh->RandomPointAround(centre, 2.5f, random);
    ASSERT_TRUE(p.has_value());
    // Measured in the ground plane, because the point takes its height from the mesh while the
    // centre lies at y = 0.
    const float d = std::hypot(p->x - centre.x, p->z - centre.z);
    EXPECT_LE(d, 2.5f + 1e-4f);
    farthest = std::max(farthest, d);
  }
  // Points bunched near the centre would meet the upper bound too; this shows that they also reach
  // the outer part of the circle.
  EXPECT_GT(farthest, 1.5f);
  // With no mesh near the centre there is nothing to choose from, and the result is empty.
  EXPECT_FALSE(mesh->RandomPointAround({200, 0, 0}, 2.0f, random).has_value());
}

TEST(NavMeshRaycast, StopsAtWallsAndPassesOpenGround) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  const NavRaycastHit blocked = mesh->Raycast({-5, 0, 0}, {5, 0, 0});
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.point.x, -1.25f, 0.3f);  // wall face at -0.25, kept 1 m off
  EXPECT_NEAR(blocked.point.z, 0.0f, 1e-3f);
  // From x = -5 to the mesh edge at -1.25 is 3.75 m.
  EXPECT_NEAR(blocked.distance, 3.75f, 0.3f);
  // The normal points back towards the start of the ray, against its +x direction.
  EXPECT_LT(blocked.normal.x, -0.9f);

  // Runs beside the wall and ends at x = -2, short of the mesh edge at -1.25, so nothing stops it.
  const NavRaycastHit open = mesh->Raycast({-5, 0, 3}, {-2, 0, 3});
  EXPECT_FALSE(open.hit);
  EXPECT_NEAR(glm::distance(open.point, glm::vec3(-2, 0, 3)), 0.0f, 0.15f);
  EXPECT_NEAR(open.distance, 3.0f, 0.1f);
  EXPECT_EQ(open.normal, glm::vec3(0.0f));

  // A ray that starts off the mesh counts as blocked where it stands: a hit at distance 0, not a
  // free line.
  const NavRaycastHit offMesh = mesh->Raycast({50, 0, 50}, {0, 0, 0});
  EXPECT_TRUE(offMesh.hit);
  EXPECT_EQ(offMesh.distance, 0.0f);
}

TEST(NavMeshTriangulation, CoversTheWalkableAreaWithUpwardTriangles) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  const NavTriangulation t = mesh->Triangulation();
  ASSERT_FALSE(t.indices.empty());
  ASSERT_EQ(t.indices.size() % 3, 0u);
  float area = 0.0f;
  for (size_t i = 0; i < t.indices.size(); i += 3) {
    ASSERT_LT(t.indices[i + 2], t.vertices.size());
    const glm::vec3 a = t.vertices[t.indices[i]];
    const glm::vec3 n = glm::cross(t.vertices[t.indices[i + 1]] - a, t.vertices[t.indices[i + 2]] - a);
    // Corners are ordered so that the cross product points up; zero is allowed for slivers.
    EXPECT_GE(n.y, 0.0f);
    // The y part of the cross product is twice the triangle's area seen from above: legs of 1 m
    // along x and z give 1, and so 0.5 m².
    area += 0.5f * n.y;  // horizontal projection
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.vertices[t.indices[i + k]].y, 0.0f, 0.15f);
  }
  // The 20 m floor loses 1 m on each side, leaving 18 × 18 = 324 m², and 5 percent of that allows
  // 16.2 m² of rounding at the edges. Overlapping triangles or holes would push the sum out of
  // that range once they add up to more.
  EXPECT_NEAR(area, 18.0f * 18.0f, 18.0f * 18.0f * 0.05f);
}

}  // namespace
}  // namespace rb
