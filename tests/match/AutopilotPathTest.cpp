// The autopilot's way to its target: planned on the navigation mesh from where the user's fighter
// stands, however far the match has carried it from where the pilot first saw it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MatchScene.h"
#include "match/Autopilot.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/system/Random.h"

namespace rb::match_test {
namespace {

GameObject& StaticBox(World& w, const std::string& name, Vec3 center, Vec3 size) {
  GameObject& o = w.CreateObject(name);
  o.transform().SetPosition(center);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

TEST(Autopilot, HeadsAlongTheMeshPathFromWhereTheFighterStands) {
  struct Case {
    const char* name;
    bool wall;   // a wall across z = -6 from the arena's -x edge to x = 8: the way round is at +x
    Vec3 user;   // where the user's fighter is put once the match runs
    Vec2 stick;  // the move stick's direction wanted on the way to the enemy (camera unturned)
  };
  const Case cases[] = {
      // Far from the arena's middle, where the pilot first came to the match: straight on.
      {"open floor, straight ahead", false, Vec3(10, 1.4f, -10), Vec2(0, 1)},
      // The enemy lies straight ahead behind the wall; the path leaves towards the wall's end.
      {"round the end of a wall", true, Vec3(0, 1.4f, -10), Vec2(0.92f, 0.38f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalRandom().Seed(3);
    MatchScene scene;
    World& w = scene.engine.world();
    RegisterNavigationComponents();
    NavigationSystem& navigation =
        scene.engine.AddSystem(std::make_unique<NavigationSystem>(scene.engine, std::filesystem::path{}));
    StaticBox(w, "Floor", Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
    if (c.wall) StaticBox(w, "Wall", Vec3(-3.5f, 1.5f, -6), Vec3(23, 3, 1));
    w.CreateObject("Stage").AddComponent<NavMeshSurface>();
    ASSERT_NE(navigation.Mesh(), nullptr);
    // Every fighter of the match starts where the enemy is to stand: straight ahead of the user.
    const Vec3 enemyAt = c.user + Vec3(0, 0, 8);
    for (Spawner* s : scene.spawners) s->transform().SetPosition(enemyAt);

    MainScript& m = scene.Start(1, 2);
    w.CreateObject("Autopilot").AddComponent<Autopilot>();
    ASSERT_GE(scene.FramesUntil([&] { return m.mainRP && m.mainRP->isReady && m.startGame; }, 2.0f), 0);
    RagdollPlayer& user = *m.mainRP.Get();
    user.transform().SetPosition(c.user);
    ASSERT_GE(scene.FramesUntil([&] { return static_cast<bool>(user.targetEnemy); }, 8.0f), 0) << "no enemy came";
    scene.Frames(1);
    user.transform().SetPosition(c.user);
    scene.Frames(1);
    const Joystick& move = *scene.canvas->vj.Get();
    ASSERT_TRUE(move.IsPressed());
    const Vec2 got = glm::normalize(move.Direction());
    EXPECT_GT(glm::dot(got, glm::normalize(c.stick)), 0.97f) << "stick (" << got.x << ", " << got.y << ")";
  }
}

}  // namespace
}  // namespace rb::match_test
