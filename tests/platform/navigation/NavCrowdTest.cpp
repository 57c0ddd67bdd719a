/*
 * Drives crowd agents over small meshes and checks where they end up. A test builds a mesh, takes
 * the crowd from it by reference, adds agents, gives them destinations and then steps the mesh,
 * because planning and movement happen in its Update and not in the crowd calls. The crowd belongs
 * to the mesh, so the mesh pointer must stay alive as long as the reference is used. Getters
 * return optionals, so a direct dereference relies on the agent being live. Goals are given on the
 * floor at y = 0 while the mesh may lie slightly higher, which is why arrival is mostly measured
 * horizontally.
 */
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "NavTestScenes.h"

namespace rb {
namespace {

using navtest::BuildMesh;

// Runs the mesh for `seconds` in steps of `dt`, calling `each` after every step.
void Simulate(NavMesh& mesh, float seconds, float dt, const std::function<void()>& each = {}) {
  // Rounds up, so a fraction of a step becomes a whole one and the run is not cut short: 0.5 s in
  // steps of 1/60 s gives 30 updates.
  const int steps = static_cast<int>(std::ceil(seconds / dt));
  for (int i = 0; i < steps; ++i) {
    mesh.Update(dt);
    // The default callback is an empty std::function, and calling an empty one throws, hence the
    // test.
    if (each) each();
  }
}

// Horizontal distance. Height is left out so that the mesh's small offset above the floor does not
// count as distance to the goal.
float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The parameter is the time step in seconds; arrival has to hold for each step size listed below.
class NavCrowdArrival : public testing::TestWithParam<float> {};

TEST_P(NavCrowdArrival, AgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
  const float dt = GetParam();
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  // ASSERT leaves the test at once, which keeps the dereference on the next line from running on a
  // null mesh.
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  // Fields not named in the braces keep the defaults of the params struct.
  const NavAgentId id = crowd.AddAgent({-5, 0, 0}, {.speed = 3.5f, .acceleration = 8, .stoppingDistance = 0.5f});
  ASSERT_TRUE(crowd.IsValid(id));
  ASSERT_TRUE(crowd.IsOnNavMesh(id));
  const glm::vec3 goal(5, 0, 0);
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  EXPECT_EQ(crowd.Destination(id), goal);

  bool crossedWall = false;
  float travelled = 0.0f;
  // Read back from the crowd instead of reusing the literal, so that a shift on placement is not
  // counted as travel.
  glm::vec3 last = *crowd.Position(id);
  // The way round the wall is about 17.5 m, some 5 s at 3.5 m/s, so 12 s leaves time to arrive and
  // come to rest.
  Simulate(*mesh, 12.0f, dt, [&] {
    const glm::vec3 p = *crowd.Position(id);
    // The wall spans |x| < 0.25 and |z| < 6. At 3.5 m/s a step of 0.02 s covers 0.07 m, far less
    // than the 0.5 m thickness, so a crossing cannot slip between two samples.
    crossedWall = crossedWall || (std::fabs(p.x) < 0.25f && std::fabs(p.z) < 6.0f);
    travelled += Flat(p, last);
    last = p;
  });
  const glm::vec3 end = *crowd.Position(id);
  EXPECT_LE(Flat(end, goal), 0.5f + 0.02f);
  EXPECT_FALSE(crossedWall);
  // The straight line is 10 m. The way round is about 17.5 m less the last 0.5 m that is not
  // walked, so 16 m tells the two apart.
  EXPECT_GT(travelled, 16.0f);  // it went round, not through
  EXPECT_LT(glm::length(*crowd.Velocity(id)), 0.05f);
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
  EXPECT_LE(*crowd.RemainingDistance(id), 0.5f + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, NavCrowdArrival, testing::Values(0.02f, 1.0f / 60.0f),
                         [](const testing::TestParamInfo<float>& p) {
                           // Test names may hold only letters, digits and underscores, so the step
                           // is spelled out in words. Comparing floats with == works here because
                           // the parameter comes from the same literal.
                           return p.param == 0.02f ? std::string("PhysicsStep") : std::string("SixtiethOfASecond");
                         });

TEST(NavCrowd, LongStoppingDistanceStopsShortOfTheGoal) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({-8, 0, 0}, {.speed = 3.5f, .acceleration = 8, .stoppingDistance = 4.0f});
  ASSERT_TRUE(crowd.SetDestination(id, {8, 0, 0}));
  Simulate(*mesh, 10.0f, 1.0f / 60.0f);
  const float left = Flat(*crowd.Position(id), {8, 0, 0});
  // It starts braking 4 m out and brakes over about 3.5² / (2 · 8) = 0.77 m.
  EXPECT_LE(left, 4.0f);
  // Braking from 4 m out ends about 4 - 0.77 = 3.23 m from the goal; 2.8 leaves some 0.4 m for
  // step size and steering.
  EXPECT_GE(left, 2.8f);
  EXPECT_LT(glm::length(*crowd.Velocity(id)), 0.05f);
  // A farther destination releases it.
  ASSERT_TRUE(crowd.SetDestination(id, {-8, 0, 5}));
  // Half a second at 8 m/s² is enough to reach the 3.5 m/s limit, so 1 m/s shows clearly that the
  // agent has set off again.
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_GT(glm::length(*crowd.Velocity(id)), 1.0f);
}

// Speed zero must hold the agent in place without cancelling its destination: the path is still
// planned, and raising the speed later is enough to start the walk.
TEST(NavCrowd, SpeedZeroStaysPutButKeepsPlanning) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({-5, 0, 0}, {.speed = 0.0f, .acceleration = 100});
  const glm::vec3 start = *crowd.Position(id);
  ASSERT_TRUE(crowd.SetDestination(id, {5, 0, 0}));
  Simulate(*mesh, 2.0f, 1.0f / 60.0f);
  EXPECT_LT(glm::distance(*crowd.Position(id), start), 1e-4f);
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_FALSE(crowd.PathPending(id));
  EXPECT_GT(*crowd.RemainingDistance(id), 17.0f);  // the full way round the wall

  // No new SetDestination follows, so the movement checked below comes from the path planned while
  // the speed was zero.
  ASSERT_TRUE(crowd.SetSpeed(id, 3.0f));
  EXPECT_EQ(crowd.Params(id)->speed, 3.0f);
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_GT(glm::distance(*crowd.Position(id), start), 0.5f);
}

TEST(NavCrowd, UnreachableDestinationGivesAPartialPath) {
  const auto mesh = BuildMesh(navtest::FloorWithClosedRoom());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({-8, 0, -8});
  // Accepted although no route exists: the room's floor is mesh too, so the point itself is valid.
  // That it cannot be reached shows up only in the path status after planning.
  ASSERT_TRUE(crowd.SetDestination(id, {7, 0, 7}));
  EXPECT_TRUE(crowd.PathPending(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Invalid);  // not planned yet
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_FALSE(crowd.PathPending(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
}

// A refusal is reported by the return value, yet Destination still gives back the refused point.
// No path comes of it, so the status stays Invalid, the remaining distance is empty and the agent
// does not move.
TEST(NavCrowd, DestinationAwayFromTheMeshIsRefusedButKept) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({0, 0, 0});
  const glm::vec3 start = *crowd.Position(id);
  EXPECT_FALSE(crowd.SetDestination(id, {100, 0, 0}));
  EXPECT_EQ(crowd.Destination(id), glm::vec3(100, 0, 0));
  EXPECT_FALSE(crowd.SetDestination(id, {NAN, 0, 0}));
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Invalid);
  EXPECT_FALSE(crowd.RemainingDistance(id).has_value());
  EXPECT_LT(glm::distance(*crowd.Position(id), start), 1e-4f);
}

TEST(NavCrowd, ResetPathStopsTheAgent) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({-8, 0, 0}, {.speed = 3, .acceleration = 20});
  ASSERT_TRUE(crowd.SetDestination(id, {8, 0, 0}));
  Simulate(*mesh, 1.0f, 1.0f / 60.0f);
  // The agent has to be moving here, or the stop checked below would prove nothing.
  ASSERT_GT(glm::length(*crowd.Velocity(id)), 2.5f);
  ASSERT_TRUE(crowd.ResetPath(id));
  EXPECT_FALSE(crowd.Destination(id).has_value());
  EXPECT_FALSE(crowd.HasPath(id));
  // From 3 m/s at 20 m/s² the agent needs about 0.15 s to stop, well within this half second.
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_LT(glm::length(*crowd.Velocity(id)), 0.01f);
  const glm::vec3 stopped = *crowd.Position(id);
  // A second run after the stop catches slow drift that a velocity check alone could let through.
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_LT(glm::distance(*crowd.Position(id), stopped), 1e-4f);
}

TEST(NavCrowd, OffMeshAgentIsRecoveredByWarpingToASampledPoint) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const glm::vec3 outside(12, 0, 0);  // 3 m beyond the walkable edge
  const NavAgentId id = crowd.AddAgent(outside);
  ASSERT_TRUE(crowd.IsValid(id));
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  // Exact equality is intended: an agent placed off the mesh keeps the given position and is not
  // snapped to the edge.
  EXPECT_EQ(crowd.Position(id), outside);
  EXPECT_TRUE(crowd.SetDestination(id, {0, 0, 0}));  // kept for when it is back on the mesh
  Simulate(*mesh, 0.5f, 1.0f / 60.0f);
  EXPECT_EQ(crowd.Position(id), outside);
  EXPECT_FALSE(crowd.HasPath(id));

  // The nearest walkable point is about 3 m away, so a 5 m search reaches it.
  const std::optional<glm::vec3> back = mesh->SamplePosition(outside, 5.0f);
  ASSERT_TRUE(back.has_value());
  ASSERT_TRUE(crowd.Warp(id, *back));
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
  // The destination given while off the mesh is not set again. Arriving at the origin shows that
  // it survived the warp and was planned afterwards.
  Simulate(*mesh, 6.0f, 1.0f / 60.0f);
  EXPECT_LT(Flat(*crowd.Position(id), {0, 0, 0}), 0.3f);
}

TEST(NavCrowd, ObstacleDroppedOnAnAgentPushesItOffTheMesh) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({0, 0, 0});
  ASSERT_TRUE(crowd.IsOnNavMesh(id));
  // The box is 8 m square and reaches from y = 0 to y = 2, with the agent standing at its middle.
  ASSERT_TRUE(mesh->AddObstacle({.centre = {0, 1, 0}, .halfExtents = {4, 1, 4}}).IsSet());
  // One update both cuts the obstacle out of the mesh and makes the crowd notice that the agent
  // has lost its ground.
  mesh->Update(1.0f / 60.0f);
  EXPECT_FALSE(crowd.IsOnNavMesh(id));  // no mesh within the placement box any more
  // Open ground begins at least 4 m away, the box's half width; 6 m leaves room for a margin
  // around it.
  const std::optional<glm::vec3> back = mesh->SamplePosition(*crowd.Position(id), 6.0f);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(crowd.Warp(id, *back));
}

TEST(NavCrowd, AgentsAvoidEachOther) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  // The starts are shifted 0.1 m to either side in z, so the two do not meet exactly head on.
  const NavAgentId a = crowd.AddAgent({-7, 0, 0.1f}, {.speed = 3, .acceleration = 10, .radius = 0.6f});
  const NavAgentId b = crowd.AddAgent({7, 0, -0.1f}, {.speed = 3, .acceleration = 10, .radius = 0.6f});
  ASSERT_TRUE(crowd.SetDestination(a, {7, 0, 0}));
  ASSERT_TRUE(crowd.SetDestination(b, {-7, 0, 0}));
  float closest = 1e9f;
  Simulate(*mesh, 10.0f, 1.0f / 60.0f,
           [&] { closest = std::min(closest, Flat(*crowd.Position(a), *crowd.Position(b))); });
  // Two bodies of radius 0.6 touch at 1.2 m between centres, so this bound tolerates up to 0.2 m
  // of overlap.
  EXPECT_GT(closest, 1.0f);  // bodies of radius 0.6 never overlap much
  EXPECT_LT(Flat(*crowd.Position(a), {7, 0, 0}), 0.5f);
  EXPECT_LT(Flat(*crowd.Position(b), {-7, 0, 0}), 0.5f);
}

// A chaser sent to where another agent stands: with avoidance it stops a body's width off; without,
// it walks right up to the spot, and the one standing there is not pushed either.
TEST(NavCrowd, AnAgentThatDoesNotAvoidWalksIntoAnotherAgentsSpot) {
  struct Case {
    bool avoid;
    float nearestAllowed;  // the closest the chaser may end up
    float farthestAllowed;
  };
  // Both radii are 1, so bodies touch at 2 m. Avoidance must keep at least 1.6 m, with 1e9
  // standing for no upper limit; without it the chaser must come within 0.5 m of the other.
  for (const Case& c : {Case{true, 1.6f, 1e9f}, Case{false, 0.0f, 0.5f}}) {
    // A fresh mesh for each case, so agents of the first case are not around to disturb the
    // second.
    const auto mesh = BuildMesh(navtest::Floor());
    ASSERT_NE(mesh, nullptr);
    NavCrowd& crowd = mesh->Crowd();
    const NavAgentParams standing{.speed = 0, .acceleration = 100, .radius = 1, .avoidAgents = c.avoid};
    const NavAgentParams chasing{.speed = 4, .acceleration = 100, .radius = 1, .avoidAgents = c.avoid};
    const NavAgentId target = crowd.AddAgent({3, 0, 0}, standing);
    const NavAgentId chaser = crowd.AddAgent({-5, 0, 0}, chasing);
    ASSERT_TRUE(crowd.SetDestination(chaser, {3, 0, 0}));
    Simulate(*mesh, 6.0f, 1.0f / 60.0f);
    const float gap = Flat(*crowd.Position(chaser), *crowd.Position(target));
    EXPECT_GE(gap, c.nearestAllowed) << "avoid " << c.avoid;
    EXPECT_LE(gap, c.farthestAllowed) << "avoid " << c.avoid;
    if (!c.avoid) {
      EXPECT_LT(Flat(*crowd.Position(target), {3, 0, 0}), 0.05f) << "the standing one stays put";
    }
  }
}

// Removing an agent frees its slot for the next one, but the old id must stay dead: calls with it
// return false or an empty optional even after the slot is taken again.
TEST(NavCrowd, RemovedAgentIdGoesStale) {
  NavMeshOptions options;
  options.maxAgents = 2;
  const auto mesh = BuildMesh(navtest::Floor(), {}, options);
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId a = crowd.AddAgent({0, 0, 0});
  const NavAgentId b = crowd.AddAgent({3, 0, 0});
  ASSERT_TRUE(a.IsSet());
  ASSERT_TRUE(b.IsSet());
  EXPECT_FALSE(crowd.AddAgent({5, 0, 0}).IsSet());  // full
  EXPECT_FALSE(crowd.AddAgent({0, 0, 0}, {.radius = 0}).IsSet());
  EXPECT_EQ(crowd.AgentCount(), 2);
  ASSERT_TRUE(crowd.RemoveAgent(a));
  EXPECT_FALSE(crowd.RemoveAgent(a));
  EXPECT_FALSE(crowd.IsValid(a));
  EXPECT_FALSE(crowd.Position(a).has_value());
  EXPECT_FALSE(crowd.SetDestination(a, {1, 0, 1}));
  EXPECT_FALSE(crowd.Warp(a, {1, 0, 1}));
  const NavAgentId c = crowd.AddAgent({-3, 0, 0});
  ASSERT_TRUE(c.IsSet());
  // The new agent sits in the freed slot, so the index alone cannot tell the two ids apart; the
  // checks below show that the crowd still can.
  EXPECT_EQ(c.index, a.index);
  EXPECT_FALSE(crowd.IsValid(a));
  EXPECT_TRUE(crowd.IsValid(c));
  // The list runs in slot order and not in order of arrival: c came last but took the slot of a,
  // so it is listed before b.
  EXPECT_EQ(crowd.Agents(), (std::vector<NavAgentId>{c, b}));
}

// A match of 99 bots and the director's fighters needs more agents than the crowd starts with:
// it makes room as they come, and those already walking keep their place, speed and destination.
TEST(NavCrowd, GrowsPastItsFirstRoomKeepingWhatItsAgentsDo) {
  NavMeshOptions options;
  options.initialAgents = 16;
  options.maxAgents = 160;
  const auto mesh = BuildMesh(navtest::Floor(40.0f), {}, options);
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  // One walker set off before the crowd fills, across the floor.
  const NavAgentId walker = crowd.AddAgent({-15, 0, -15}, {.speed = 3.0f, .acceleration = 20});
  ASSERT_TRUE(crowd.SetDestination(walker, {15, 0, -15}));
  Simulate(*mesh, 1.0f, 0.02f);
  const glm::vec3 before = *crowd.Position(walker);
  const float speedBefore = glm::length(*crowd.Velocity(walker));
  ASSERT_GT(speedBefore, 2.5f);

  std::vector<NavAgentId> ids;
  // 159 agents plus the walker make exactly the maximum of 160.
  for (int i = 0; i < 159; ++i) {
    // A grid of 13 columns, 2 m apart: x runs from -12 to 12 and z from -10 to 14. For example, i
    // = 158 gives column 2 and row 12, so (-8, 0, 14). The walker's line at z = -15 stays 5 m
    // clear of the first row.
    const glm::vec3 at(-12.0f + 2.0f * static_cast<float>(i % 13), 0.0f, -10.0f + 2.0f * static_cast<float>(i / 13));
    const NavAgentId id = crowd.AddAgent(at, {.avoidAgents = false});
    // The walker is agent 1, so index i is agent i + 2.
    ASSERT_TRUE(id.IsSet()) << "agent " << i + 2 << " was refused";
    ids.push_back(id);
  }
  EXPECT_EQ(crowd.AgentCount(), 160);
  EXPECT_FALSE(crowd.AddAgent({0, 0, 0}).IsSet()) << "past its most the crowd refuses";
  for (const NavAgentId id : ids) EXPECT_TRUE(crowd.IsOnNavMesh(id));
  // No update has run since the position was taken, so whatever difference there is would come
  // from the crowd making room.
  EXPECT_LT(Flat(*crowd.Position(walker), before), 0.01f);
  EXPECT_NEAR(glm::length(*crowd.Velocity(walker)), speedBefore, 0.01f);
  EXPECT_EQ(crowd.Destination(walker), glm::vec3(15, 0, -15));

  // Everyone can still be sent somewhere, and the first one arrives.
  for (const NavAgentId id : ids) EXPECT_TRUE(crowd.SetDestination(id, *crowd.Position(id) + glm::vec3(0, 0, 1)));
  // The walker has some 27 m left, about 9 s at 3 m/s, so 12 s suffices.
  Simulate(*mesh, 12.0f, 0.02f);
  EXPECT_LT(Flat(*crowd.Position(walker), {15, 0, -15}), 1.0f);
  int arrived = 0;
  // Goals lie 1 m from where the agents stood, so an agent that never moved would not count as
  // arrived.
  for (const NavAgentId id : ids) arrived += Flat(*crowd.Position(id), *crowd.Destination(id)) < 0.5f ? 1 : 0;
  EXPECT_EQ(arrived, 159);
}

TEST(NavCrowd, ParamsAreValidated) {
  const auto mesh = BuildMesh(navtest::Floor());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId id = crowd.AddAgent({0, 0, 0});
  EXPECT_FALSE(crowd.SetSpeed(id, -1.0f));
  EXPECT_FALSE(crowd.SetSpeed(id, INFINITY));
  // Fields left out take their defaults, so each of these calls carries a single bad value and the
  // refusal can be put down to it.
  EXPECT_FALSE(crowd.SetParams(id, {.acceleration = -2}));
  EXPECT_FALSE(crowd.SetParams(id, {.height = 0}));
  EXPECT_FALSE(crowd.SetParams(id, {.stoppingDistance = NAN}));
  ASSERT_TRUE(crowd.SetParams(id, {.speed = 2, .acceleration = 100, .radius = 1, .height = 2, .stoppingDistance = 1}));
  const NavAgentParams p = *crowd.Params(id);
  EXPECT_EQ(p.acceleration, 100.0f);
  EXPECT_EQ(p.stoppingDistance, 1.0f);
}

TEST(NavDebugData, ListsMeshAgentsPathsAndObstacles) {
  const auto mesh = BuildMesh(navtest::FloorWithWall());
  ASSERT_NE(mesh, nullptr);
  NavCrowd& crowd = mesh->Crowd();
  const NavAgentId walker = crowd.AddAgent({-5, 0, 0});
  const NavAgentId idle = crowd.AddAgent({5, 0, 5}, {.radius = 0.5f});
  ASSERT_TRUE(crowd.SetDestination(walker, {5, 0, 0}));
  const NavObstacleId on = mesh->AddObstacle({.centre = {-5, 1, -6}});
  // Disabled obstacles get an id like others but are left out of the debug data, which is why one
  // entry is expected below.
  const NavObstacleId off = mesh->AddObstacle({.centre = {5, 1, -6}, .enabled = false});
  ASSERT_TRUE(on.IsSet() && off.IsSet());
  // Paths are planned during updates; without these steps the walker would have no corners to
  // list.
  Simulate(*mesh, 0.2f, 1.0f / 60.0f);

  NavDebugData data;
  mesh->CollectDebugData(data);
  EXPECT_EQ(data.mesh.indices, mesh->Triangulation().indices);
  ASSERT_EQ(data.agents.size(), 2u);
  EXPECT_EQ(data.agents[0].id, walker);
  EXPECT_EQ(data.agents[0].position, *crowd.Position(walker));
  // The wall blocks the straight line, so the path needs at least one bend between its two ends.
  ASSERT_GE(data.agents[0].path.size(), 3u);
  // The path is listed from where the agent is now, not from where it started.
  EXPECT_NEAR(glm::distance(data.agents[0].path.front(), data.agents[0].position), 0.0f, 1e-3f);
  EXPECT_NEAR(Flat(data.agents[0].path.back(), {5, 0, 0}), 0.0f, 0.2f);
  EXPECT_EQ(data.agents[1].id, idle);
  EXPECT_EQ(data.agents[1].radius, 0.5f);
  EXPECT_TRUE(data.agents[1].path.empty());
  ASSERT_EQ(data.obstacles.size(), 1u);
  EXPECT_EQ(data.obstacles[0].centre, glm::vec3(-5, 1, -6));
}

}  // namespace
}  // namespace rb
