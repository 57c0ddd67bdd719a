/*
 * Covers obstacles that cut holes into a baked mesh while the program runs. Adding, moving,
 * switching or removing one is only a request; the mesh changes at the next Update, so the tests
 * change, update and then query. A hole shows either as a path that bends or as a point that
 * SamplePosition no longer finds. Obstacles are addressed by ids that combine a slot index with a
 * generation, and the last test pins what happens to an id once its slot is reused.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "NavTestScenes.h"

namespace rb {
namespace {

using navtest::BuildMesh;

// True when some point of the path lies inside the footprint (points are sampled every 5 cm).
bool PathEnters(const NavPath& path, const std::function<bool(const glm::vec3&)>& inside) {
  // Starts at the second corner, so a path with fewer than two corners has no segment and never
  // enters anything.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1];
    const glm::vec3 b = path.corners[i];
    // At least one step, as two corners less than 5 cm apart would otherwise give zero steps and a
    // division by zero. A 10 m segment gets about 200.
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int s = 0; s <= steps; ++s)
      if (inside(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)))) return true;
  }
  return false;
}

// The definition and the footprint describe one shape twice, by hand, and must be changed
// together. The footprint looks at x and z only.
struct ObstacleCase {
  const char* name;
  NavObstacleDef def;
  std::function<bool(const glm::vec3&)> footprint;  // the obstacle itself, not grown
};

void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }

class NavObstacleCarving : public testing::TestWithParam<ObstacleCase> {};

// Takes one obstacle through its whole life: added, switched off, switched on and removed. Every
// shape sits at the origin across the line from x = -8 to 8, so two corners mean no hole and more
// than two mean a detour.
TEST_P(NavObstacleCarving, PathGoesAroundWhileOnAndStraightWhenOff) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 from(-8, 0, 0), to(8, 0, 0);
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 2u);

  const NavObstacleId id = mesh->AddObstacle(GetParam().def);
  ASSERT_TRUE(id.IsSet());
  EXPECT_EQ(mesh->ObstacleCount(), 1);
  // Nothing changes until the tile cache is updated.
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);

  // A single frame's Update has to be enough for the hole to appear.
  mesh->Update(1.0f / 60.0f);
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);
  EXPECT_FALSE(PathEnters(path, GetParam().footprint));
  // Carving keeps an agent radius of room around the footprint as walls do.
  EXPECT_FALSE(PathEnters(path, [&](const glm::vec3& p) {
    // Shifts the path point by 0.9 m in four directions and asks whether it lands in the
    // footprint. For the box, x = -1.5 shifts to -0.6 and is too close, while x = -2 shifts to
    // -1.1 and passes. The 10 cm below the 1 m radius allow for voxel rounding.
    for (const glm::vec3 d :
         {glm::vec3(0.9f, 0, 0), glm::vec3(-0.9f, 0, 0), glm::vec3(0, 0, 0.9f), glm::vec3(0, 0, -0.9f)})
      if (GetParam().footprint(p + d)) return true;
    return false;
  }));

  // Switching off keeps the obstacle and its id, so it can come back without being defined again.
  ASSERT_TRUE(mesh->SetObstacleEnabled(id, false));
  mesh->Update(1.0f / 60.0f);
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);

  ASSERT_TRUE(mesh->SetObstacleEnabled(id, true));
  mesh->Update(1.0f / 60.0f);
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);

  // Once removed, the id is refused by every call that takes it, even before the next Update.
  ASSERT_TRUE(mesh->RemoveObstacle(id));
  EXPECT_FALSE(mesh->RemoveObstacle(id));
  EXPECT_FALSE(mesh->SetObstacleEnabled(id, true));
  EXPECT_FALSE(mesh->Obstacle(id).has_value());
  mesh->Update(1.0f / 60.0f);
  ASSERT_EQ(mesh->CalculatePath(from, to, path), NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
}

// The turned box swaps its x and z half extents and turns by 90 degrees, so it must carve exactly
// the first box's footprint. The hanging box spans y 1.6 to 2.2 and touches no floor, yet has to
// block the way.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NavObstacleCarving,
    testing::Values(
        ObstacleCase{"Box",
                     {.shape = NavObstacleShape::Box, .centre = {0, 1, 0}, .halfExtents = {1, 1, 3}},
                     [](const glm::vec3& p) { return std::fabs(p.x) <= 1.0f && std::fabs(p.z) <= 3.0f; }},
        ObstacleCase{"TurnedBox",
                     {.shape = NavObstacleShape::Box, .centre = {0, 1, 0}, .halfExtents = {3, 1, 1}, .yawDegrees = 90},
                     [](const glm::vec3& p) { return std::fabs(p.x) <= 1.0f && std::fabs(p.z) <= 3.0f; }},
        ObstacleCase{"Cylinder",
                     {.shape = NavObstacleShape::Cylinder, .centre = {0, 1, 0}, .radius = 2, .height = 2},
                     [](const glm::vec3& p) { return std::hypot(p.x, p.z) <= 2.0f; }},
        ObstacleCase{"BoxHangingAtHeadHeight",
                     {.shape = NavObstacleShape::Box, .centre = {0, 1.9f, 0}, .halfExtents = {1, 0.3f, 3}},
                     [](const glm::vec3& p) { return std::fabs(p.x) <= 1.0f && std::fabs(p.z) <= 3.0f; }}),
    [](const testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

// The point (3, 3) is 4.24 m from the centre along the box, inside its 5 m half length. The point
// (3, -3) is as far off to the side, well beyond 0.3 m plus the margin. A reversed yaw would swap
// all four results.
TEST(NavObstacle, YawTurnsPlusZTowardPlusX) {
  // A long thin box turned +45 degrees lies along the x = z diagonal, not along x = -z.
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  const NavObstacleId id = mesh->AddObstacle(
      {.shape = NavObstacleShape::Box, .centre = {0, 1, 0}, .halfExtents = {0.3f, 1, 5}, .yawDegrees = 45});
  ASSERT_TRUE(id.IsSet());
  mesh->Update(0.0f);
  EXPECT_FALSE(mesh->SamplePosition({3, 0, 3}, 0.3f).has_value());
  EXPECT_FALSE(mesh->SamplePosition({-3, 0, -3}, 0.3f).has_value());
  EXPECT_TRUE(mesh->SamplePosition({3, 0, -3}, 0.3f).has_value());
  EXPECT_TRUE(mesh->SamplePosition({-3, 0, 3}, 0.3f).has_value());
}

// The boxes span y 3 to 5 and y -4 to -2. Both are valid and get an id, but neither reaches the
// space an agent needs above the floor.
TEST(NavObstacle, HighObstacleOrOneBelowTheFloorDoesNotCarve) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  ASSERT_TRUE(mesh->AddObstacle({.centre = {0, 4, 0}, .halfExtents = {2, 1, 2}}).IsSet());   // above head height
  ASSERT_TRUE(mesh->AddObstacle({.centre = {5, -3, 5}, .halfExtents = {2, 1, 2}}).IsSet());  // under the floor
  mesh->Update(0.0f);
  EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.3f).has_value());
  EXPECT_TRUE(mesh->SamplePosition({5, 0, 5}, 0.3f).has_value());
}

// SetObstacle keeps the id and replaces the whole definition. Both places are sampled after the
// move, because the old tiles have to be filled in as well as the new ones cut.
TEST(NavObstacle, MovingAnObstacleMovesTheHole) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavObstacleDef def{.shape = NavObstacleShape::Cylinder, .centre = {-4, 1, 0}, .radius = 1, .height = 2};
  const NavObstacleId id = mesh->AddObstacle(def);
  mesh->Update(0.0f);
  EXPECT_FALSE(mesh->SamplePosition({-4, 0, 0}, 0.3f).has_value());
  def.centre = {4, 1, 0};
  ASSERT_TRUE(mesh->SetObstacle(id, def));
  mesh->Update(0.0f);
  EXPECT_TRUE(mesh->SamplePosition({-4, 0, 0}, 0.3f).has_value());
  EXPECT_FALSE(mesh->SamplePosition({4, 0, 0}, 0.3f).has_value());
  EXPECT_EQ(mesh->Obstacle(id)->centre, glm::vec3(4, 1, 0));
}

TEST(NavObstacle, ManyChangesInOneFrameAllTakeEffect) {
  // 60 obstacles over small tiles touch far more tiles than the tile cache queues for rebuilding
  // at once (64); none may be left uncarved.
  NavMeshBuildSettings smallTiles;
  smallTiles.tileSize = 16;
  const auto mesh = BuildMesh(navtest::Floor(60.0f), smallTiles);
  ASSERT_NE(mesh, nullptr);
  std::vector<glm::vec3> centres;
  for (int i = 0; i < 60; ++i) {
    // Twelve columns 5 m apart and five rows 10 m apart: i = 59 gives column 11 and row 4, so (28,
    // 1, 15). All centres lie on the 60 m floor.
    const glm::vec3 c(-27.0f + 5.0f * static_cast<float>(i % 12), 1.0f, -25.0f + 10.0f * static_cast<float>(i / 12));
    centres.push_back(c);
    ASSERT_TRUE(mesh->AddObstacle({.centre = c, .halfExtents = {1, 1, 1}}).IsSet());
  }
  // One call has to work through every pending tile, even when the queue fills up on the way.
  mesh->Update(0.0f);
  for (const glm::vec3& c : centres)
    EXPECT_FALSE(mesh->SamplePosition({c.x, 0, c.z}, 0.3f).has_value()) << c.x << "," << c.z;
}

TEST(NavObstacle, BadDefinitionsAndCapacityAreRefused) {
  NavMeshOptions options;
  options.maxObstacles = 2;
  const auto mesh = BuildMesh(navtest::Floor(), {}, options);
  ASSERT_NE(mesh, nullptr);
  // Refused definitions must not use up a slot; with room for only two obstacles, the two valid
  // ones that follow would otherwise not fit.
  EXPECT_FALSE(mesh->AddObstacle({.halfExtents = {0, 1, 1}}).IsSet());
  EXPECT_FALSE(mesh->AddObstacle({.centre = {NAN, 0, 0}}).IsSet());
  EXPECT_FALSE(mesh->AddObstacle({.shape = NavObstacleShape::Cylinder, .radius = -1}).IsSet());
  const NavObstacleId a = mesh->AddObstacle({});
  const NavObstacleId b = mesh->AddObstacle({});
  ASSERT_TRUE(a.IsSet());
  ASSERT_TRUE(b.IsSet());
  EXPECT_FALSE(mesh->AddObstacle({}).IsSet());
  EXPECT_FALSE(mesh->SetObstacle(a, {.halfExtents = {1, -1, 1}}));
  // The slot is free for the next AddObstacle at once, without an Update in between.
  ASSERT_TRUE(mesh->RemoveObstacle(a));
  const NavObstacleId c = mesh->AddObstacle({});
  ASSERT_TRUE(c.IsSet());
  EXPECT_EQ(c.index, a.index);  // the slot is reused under a new generation
  // The old id has the same index as the new one but an older generation, so it must not reach the
  // obstacle that now holds the slot.
  EXPECT_FALSE(mesh->Obstacle(a).has_value());
  EXPECT_TRUE(mesh->Obstacle(c).has_value());
}

}  // namespace
}  // namespace rb
