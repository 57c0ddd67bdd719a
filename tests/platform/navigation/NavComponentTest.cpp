// Navigation through components: a scene marked with a NavMeshSurface bakes from its static
// colliders, agents walk their objects around walls, obstacles carve while switched on.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rb {
namespace {

class NavComponents : public ::testing::Test {
 protected:
  // The process id and test name give each test its own cache directory, so parallel runs do not
  // share files and a first bake finds nothing to load.
  NavComponents()
      : cache(std::filesystem::temp_directory_path() / ("rb-navcomp-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        physics(engine.AddSystem(std::make_unique<PhysicsSystem>(engine))),
        navigation(engine.AddSystem(std::make_unique<NavigationSystem>(engine, cache))) {}
  ~NavComponents() override {
    // With an error code remove_all does not throw, which matters in a destructor, and a directory
    // that was never created is no error.
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
  }

  // The box has no Rigidbody, so the bake counts it as static unless the caller adds one to the
  // returned object. `size` is the full extent: the floor, centred at y = -0.5 and 1 m thick, has
  // its top at y = 0.
  GameObject& Box(const std::string& name, Vec3 centre, Vec3 size) {
    GameObject& o = engine.world().CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  /// A 30 × 30 m floor (top at y = 0) and the surface marker.
  NavMeshSurface& Arena() {
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
    return engine.world().CreateObject("Stage").AddComponent<NavMeshSurface>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }

  // Members are initialised in this order: both systems are created through `engine`, and
  // navigation also takes `cache`, so those two must be declared first.
  std::filesystem::path cache;
  Engine engine;
  PhysicsSystem& physics;
  NavigationSystem& navigation;
};

TEST_F(NavComponents, AgentWalksAroundAWallToItsDestinationAndItsObjectFollows) {
  Arena();
  Box("Wall", Vec3(-4, 1, 0), Vec3(22, 2, 1));  // from x = -15 to 7: the way round is at +x
  GameObject& walker = engine.world().CreateObject("Walker");
  walker.transform().SetPosition(Vec3(0, 0, -5));
  NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
  agent.speed = 5.0f;
  agent.destination = Vec3(0, 0, 5);
  // Bake is not called here: running frames must be enough to bake the marked scene and place the
  // agent on the mesh.
  Frames(2);
  EXPECT_TRUE(agent.isOnNavMesh);
  NavPath path;
  ASSERT_TRUE(agent.CalculatePath(Vec3(0, 0, 5), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Straight through would be 10 m. Round the wall's corners at x = 7, z = ±0.5 it is 2 · √(7² +
  // 4.5²) + 1, about 17.6 m.
  EXPECT_GT(path.Length(), 16.0f);  // round the end of the wall, not through it
  float furthestX = 0.0f;
  // Gives up after 15 simulated seconds. At 5 m/s the detour needs about 4, so running out means
  // the agent got stuck, and the distance check after the loop then fails.
  for (int i = 0; i < 60 * 15 && glm::length(walker.transform().Position() - Vec3(0, 0, 5)) > 0.5f; ++i) {
    Frames(1);
    furthestX = std::max(furthestX, walker.transform().Position().x);
    // Tested after each frame, because a short cut through the wall would not show in the final
    // position.
    ASSERT_FALSE(walker.transform().Position().z > -0.5f && walker.transform().Position().z < 0.5f &&
                 walker.transform().Position().x < 7.0f)
        << "walked through the wall at x = " << walker.transform().Position().x;
  }
  EXPECT_LT(glm::length(walker.transform().Position() - Vec3(0, 0, 5)), 0.6f);
  EXPECT_GT(furthestX, 7.0f);
  EXPECT_LT(agent.remainingDistance, 0.6f);
}

TEST_F(NavComponents, UnreachablePointsArePartialAndOffMeshPointsInvalid) {
  Arena();
  // The island spans x = 55 to 65 while the floor ends at x = 15, so it has mesh of its own but no
  // link to the floor.
  Box("Island", Vec3(60, -0.5f, 0), Vec3(10, 1, 10));
  NavPath path;
  // A partial path still counts as success. False is kept for an end with no mesh near it, such as
  // x = 200.
  EXPECT_TRUE(navigation.CalculatePath(Vec3(0, 0, 0), Vec3(60, 0, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_FALSE(navigation.CalculatePath(Vec3(0, 0, 0), Vec3(200, 0, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);

  // The query point hangs 1.5 m above the floor, within the 2 m reach. The result may be off by
  // 0.3 m in height, since a baked mesh only approximates the collider.
  const std::optional<Vec3> near = navigation.SamplePosition(Vec3(3, 1.5f, 3), 2.0f);
  ASSERT_TRUE(near.has_value());
  EXPECT_NEAR(near->y, 0.0f, 0.3f);
  EXPECT_FALSE(navigation.SamplePosition(Vec3(100, 0, 100), 2.0f).has_value());
  const NavTriangulation tri = navigation.Triangulation();
  EXPECT_FALSE(tri.indices.empty());
  EXPECT_EQ(tri.indices.size() % 3, 0u);
  const std::optional<Vec3> random = navigation.RandomPoint();
  ASSERT_TRUE(random.has_value());
  EXPECT_TRUE(navigation.SamplePosition(*random, 0.5f).has_value());
}

TEST_F(NavComponents, ObstacleSwitchedOnMakesThePathGoAroundIt) {
  Arena();
  GameObject& block = engine.world().CreateObject("Block");
  NavMeshObstacle& obstacle = block.AddComponent<NavMeshObstacle>();
  obstacle.size = Vec3(2, 2, 8);
  // Switched off before the first frame, so the first path shows the uncarved floor: a straight 12
  // m.
  obstacle.SetEnabled(false);
  Frames(1);
  NavPath path;
  ASSERT_TRUE(navigation.CalculatePath(Vec3(-6, 0, 0), Vec3(6, 0, 0), path));
  EXPECT_NEAR(path.Length(), 12.0f, 0.3f);
  obstacle.SetEnabled(true);
  // The switch takes effect on the mesh during a frame, so a frame has to pass before the next
  // query.
  Frames(1);
  ASSERT_TRUE(navigation.CalculatePath(Vec3(-6, 0, 0), Vec3(6, 0, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Round the corners at x = ±1, z = 4 the way is 2 · √(5² + 4²) + 2, about 14.8 m.
  EXPECT_GT(path.Length(), 13.0f);
  for (const Vec3& corner : path.corners) EXPECT_FALSE(std::abs(corner.x) < 1.0f && std::abs(corner.z) < 4.0f);
  obstacle.SetEnabled(false);
  Frames(1);
  ASSERT_TRUE(navigation.CalculatePath(Vec3(-6, 0, 0), Vec3(6, 0, 0), path));
  EXPECT_NEAR(path.Length(), 12.0f, 0.3f);
}

TEST_F(NavComponents, BakeTakesOnlyStaticSolidCollidersOnTheSurfaceLayersAndCachesIt) {
  NavMeshSurface& surface = Arena();
  // None of these may block the floor: a dynamic body, a trigger, and a wall on another layer.
  GameObject& crate = Box("Crate", Vec3(0, 1, 0), Vec3(4, 2, 4));
  // Even a kinematic body is left out: the floor under the crate must stay walkable.
  crate.AddComponent<Rigidbody>().isKinematic = true;
  Box("Zone", Vec3(6, 1, 0), Vec3(4, 2, 4)).GetComponent<BoxCollider>()->isTrigger = true;
  Box("Decor", Vec3(-6, 1, 0), Vec3(4, 2, 4)).SetLayer(3);
  Box("Block", Vec3(0, 1, 8), Vec3(4, 2, 4));  // static, default layer: carves
  surface.layers = {"Default", "0"};
  ASSERT_TRUE(navigation.Bake());
  for (const Vec3 p : {Vec3(0, 0, 0), Vec3(6, 0, 0), Vec3(-6, 0, 0)}) {
    // The boxes are 4 m wide and 2 m high. Had one been baked, the nearest mesh would be its top
    // or the floor beside it, both well outside 0.3 m.
    const auto s = navigation.SamplePosition(p, 0.3f);
    EXPECT_TRUE(s.has_value()) << p.x;
  }
  EXPECT_FALSE(navigation.SamplePosition(Vec3(0, 0, 8), 0.3f).has_value());
  ASSERT_TRUE(navigation.LastBuildReport().has_value());
  EXPECT_FALSE(navigation.LastBuildReport()->loadedFromCache);
  EXPECT_TRUE(navigation.LastBuildReport()->wroteCache);
  EXPECT_EQ(navigation.LastBuildReport()->cacheFile.parent_path(), cache);
  // Nothing changed since the first bake, so this one must load the file that the first one wrote.
  ASSERT_TRUE(navigation.Bake());
  EXPECT_TRUE(navigation.LastBuildReport()->loadedFromCache);

  std::vector<std::string> lines;
  const int sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  surface.layers = {"NoSuchLayer"};
  (void)navigation.Bake();
  // Removed before the assertions, because a failed ASSERT returns at once and would leave a sink
  // that refers to the dead `lines`.
  RemoveLogSink(sink);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("Stage: NavMeshSurface: unknown layer \"NoSuchLayer\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace rb
