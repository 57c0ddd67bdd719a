// The eight shipped stage scenes: each loads on its own, gives the match director every scene
// reference it needs, has enough spread-out spawn points on solid, walled ground, and bakes a
// navigation mesh on which every spawn point is reachable from every other.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "match/CampaignData.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"
#include "ui/match/GameCanvas.h"
#include "ui/menu/GameStateBootstrap.h"

namespace rb::menu_test {
namespace {

// A fighter's root stands this far above its feet; spawn points are placed at that height.
constexpr float kRootHeight = 1.4f;
constexpr float kFloorTop = 0.0f;
// Arena geometry is on the default layer, the only one line casts of the game look at; fighters
// a running match has spawned meanwhile are on their own layers and do not count.
constexpr uint32_t kArenaLayers = 1u;
// What stops a fighter's body: the arena and the invisible barriers above its low rim, which sit
// on the ignore-raycast layer (2) so the follow camera looks through them.
constexpr uint32_t kBlockingLayers = kArenaLayers | (1u << 2);

class StageScene : public GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  std::string Name() const { return "Stage" + std::to_string(GetParam()); }

  MainScript* Director() {
    GameObject* o = engine.world().FindWithTag(MainScript::kTag);
    return o ? o->GetComponent<MainScript>() : nullptr;
  }

  std::vector<Vec3> SpawnPositions() {
    std::vector<Vec3> out;
    if (MainScript* d = Director()) {
      for (const Ref<Spawner>& s : d->spawners) {
        if (const Spawner* sp = s.Get()) out.push_back(sp->gameObject().transform().Position());
      }
    }
    return out;
  }
};

TEST_P(StageScene, DirectorHasEverySceneReference) {
  ASSERT_TRUE(Load(Name()));
  EXPECT_EQ(CountTagged(engine.world(), MainScript::kTag), 1);
  EXPECT_EQ(CountTagged(engine.world(), GameData::kTag), 1) << "the stage makes its own game state when opened alone";
  MainScript* d = Director();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->gameData);
  EXPECT_TRUE(d->gameCanvas);
  EXPECT_TRUE(d->rankSystem);
  EXPECT_TRUE(d->rankCanvas);
  EXPECT_TRUE(d->indicatorCanvas);
  EXPECT_TRUE(d->camera1);
  EXPECT_TRUE(d->camera2);
  EXPECT_NE(d->camera1.Get(), d->camera2.Get());
  ASSERT_TRUE(d->campaignData);
  EXPECT_EQ(&d->campaignData->gameObject(), &d->gameObject()) << "CampaignData sits beside the director";
  ASSERT_TRUE(d->rankSystem);
  EXPECT_EQ(d->rankSystem->mainScript.Get(), d);

  // The army kinds name real catalogue entries.
  const GameData* g = d->gameData.Get();
  ASSERT_NE(g, nullptr);
  const CampaignData& c = *d->campaignData;
  for (int skin : {c.enemySkin1, c.enemySkin2, c.enemySkin3}) {
    EXPECT_GE(skin, 0);
    EXPECT_LT(skin, static_cast<int>(g->skin.size()));
  }
  for (int weapon : {c.enemyWeapon1, c.enemyWeapon2, c.enemyWeapon3}) {
    EXPECT_GE(weapon, 0);
    EXPECT_LT(weapon, static_cast<int>(g->weapon.size()));
  }

  ASSERT_GE(d->spawners.size(), 8u);
  std::set<const Spawner*> distinct;
  for (const Ref<Spawner>& s : d->spawners) {
    ASSERT_TRUE(s);
    distinct.insert(s.Get());
    const GameObject& o = s->gameObject();
    const BoxCollider* volume = o.GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr) << o.Name();
    EXPECT_TRUE(volume->isTrigger) << o.Name();
    const MeshRenderer* marker = o.GetComponent<MeshRenderer>();
    ASSERT_NE(marker, nullptr) << o.Name();
    EXPECT_FALSE(marker->Enabled()) << o.Name() << ": the marker is hidden during a match";
  }
  EXPECT_EQ(distinct.size(), d->spawners.size());
}

TEST_P(StageScene, SpawnPointsStandApartOnSolidGround) {
  ASSERT_TRUE(Load(Name()));
  Frames(2);
  PhysicsSystem* physics = engine.Service<PhysicsSystem>();
  ASSERT_NE(physics, nullptr);
  const std::vector<Vec3> spawns = SpawnPositions();
  ASSERT_GE(spawns.size(), 8u);
  for (size_t i = 0; i < spawns.size(); ++i) {
    const Vec3 p = spawns[i];
    SCOPED_TRACE("spawn point " + std::to_string(i + 1));
    // Ground right under the feet: a fighter lands at once and never inside anything.
    const auto ground = physics->LineCast(p, p - Vec3(0, 3, 0), kArenaLayers);
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(p.y - ground->point.y, kRootHeight + 0.1f, 0.15f);
    EXPECT_GE(ground->point.y, kFloorTop - 0.01f);
    EXPECT_GT(ground->normal.y, 0.95f) << "spawn on level ground";
    // Nothing solid where the body will be.
    const auto head = physics->LineCast(ground->point + Vec3(0, 2.4f, 0), ground->point + Vec3(0, 0.05f, 0), kArenaLayers);
    EXPECT_FALSE(head.has_value()) << (head ? head->gameObject->Name() : "");
    for (size_t j = i + 1; j < spawns.size(); ++j) {
      const float apart = glm::length(Vec2(spawns[i].x - spawns[j].x, spawns[i].z - spawns[j].z));
      EXPECT_GE(apart, 2.5f) << "spawn points " << i + 1 << " and " << j + 1 << " overlap";
    }
  }
}

TEST_P(StageScene, ArenaIsClosedAllRound) {
  ASSERT_TRUE(Load(Name()));
  Frames(2);
  PhysicsSystem* physics = engine.Service<PhysicsSystem>();
  ASSERT_NE(physics, nullptr);
  // From every spawn point, at waist and at flying height, something solid stops a fighter in
  // every direction: no gap in the rim and no open edge to fall off.
  const std::vector<Vec3> spawns = SpawnPositions();
  for (size_t i = 0; i < spawns.size(); ++i) {
    for (float height : {-0.6f, 1.5f}) {
      for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 24.0f;
        const Vec3 from = spawns[i] + Vec3(0, height, 0);
        const Vec3 to = from + Vec3(std::cos(a), 0, std::sin(a)) * 60.0f;
        EXPECT_TRUE(physics->LineCast(from, to, kBlockingLayers).has_value())
            << "open toward " << k * 15 << " degrees from spawn point " << i + 1 << " at +" << height << " m";
      }
    }
  }
}

TEST_P(StageScene, RimHasNoGapSeenFromAnyWalkablePlace) {
  ASSERT_TRUE(Load(Name()));
  Frames(2);
  PhysicsSystem* physics = engine.Service<PhysicsSystem>();
  NavigationSystem* nav = engine.Service<NavigationSystem>();
  ASSERT_NE(physics, nullptr);
  ASSERT_NE(nav, nullptr);
  // Spawn points see the rim only from the middle; the corners of the walkable ground see the
  // openings a player walking along the edge finds, like a gap under a barrier beside a corner
  // container, or a slit between two wall blocks a flung weapon passes. Degree steps resolve a
  // 0.3 m slit from 15 m away.
  const NavTriangulation tri = nav->Triangulation();
  ASSERT_FALSE(tri.vertices.empty());
  std::set<std::tuple<int, int, int>> origins;
  for (const glm::vec3& v : tri.vertices) {
    origins.insert({static_cast<int>(std::lround(v.x * 4)), static_cast<int>(std::lround(v.y * 4)),
                    static_cast<int>(std::lround(v.z * 4))});
  }
  // Only ground a fighter can walk to from a spawn point counts: the mesh also covers the tops of
  // outer walls and the land beyond them.
  const std::vector<Vec3> spawns = SpawnPositions();
  ASSERT_FALSE(spawns.empty());
  const Vec3 start = spawns[0] - Vec3(0, kRootHeight + 0.1f, 0);
  NavPath path;
  int open = 0;
  size_t inside = 0;
  std::string first;
  for (const auto& o : origins) {
    const Vec3 ground(std::get<0>(o) / 4.0f, std::get<1>(o) / 4.0f, std::get<2>(o) / 4.0f);
    if (!nav->CalculatePath(start, ground, path) || path.status != NavPathStatus::Complete) continue;
    ++inside;
    for (float height : {0.3f, 1.0f, 2.0f}) {
      const Vec3 from = ground + Vec3(0, height, 0);
      for (int k = 0; k < 360; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 360.0f;
        const Vec3 to = from + Vec3(std::cos(a), 0, std::sin(a)) * 60.0f;
        if (physics->LineCast(from, to, kBlockingLayers).has_value()) continue;
        if (open++ == 0) {
          first = "from (" + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " + std::to_string(from.z) +
                  ") toward " + std::to_string(k) + " degrees";
        }
      }
    }
  }
  EXPECT_GT(inside, 20u) << "too few walkable places to look from";
  EXPECT_EQ(open, 0) << open << " open lines out of the arena, the first " << first;
}

TEST_P(StageScene, NavigationMeshCoversAndLinksTheSpawnPoints) {
  ASSERT_TRUE(Load(Name()));
  Frames(2);
  NavigationSystem* nav = engine.Service<NavigationSystem>();
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->Mesh(), nullptr) << "the stage's navigation mesh did not build";
  const NavTriangulation tri = nav->Triangulation();
  ASSERT_FALSE(tri.indices.empty());
  for (const glm::vec3& v : tri.vertices) {
    ASSERT_GE(v.y, kFloorTop - 0.3f) << "walkable ground below the floor at " << v.x << ", " << v.z;
  }
  const std::vector<Vec3> spawns = SpawnPositions();
  ASSERT_GE(spawns.size(), 8u);
  for (size_t i = 0; i < spawns.size(); ++i) {
    const Vec3 feet = spawns[i] - Vec3(0, kRootHeight + 0.1f, 0);
    const auto onMesh = nav->SamplePosition(feet, 0.75f);
    ASSERT_TRUE(onMesh.has_value()) << "spawn point " << i + 1 << " is off the navigation mesh";
    EXPECT_LT(glm::length(Vec2(onMesh->x - feet.x, onMesh->z - feet.z)), 0.5f) << "spawn point " << i + 1;
  }
  // Bots must reach everyone: every spawn point is linked to the first by a whole path.
  NavPath path;
  for (size_t i = 1; i < spawns.size(); ++i) {
    const Vec3 a = spawns[0] - Vec3(0, kRootHeight + 0.1f, 0);
    const Vec3 b = spawns[i] - Vec3(0, kRootHeight + 0.1f, 0);
    ASSERT_TRUE(nav->CalculatePath(a, b, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete) << "spawn point " << i + 1 << " cannot be walked to";
  }
}

TEST_P(StageScene, NoSolidPieceSinksBelowTheFloor) {
  ASSERT_TRUE(Load(Name()));
  Frames(2);
  ForEachObject(engine.world(), [&](GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (const Collider* c : o.GetComponents<Collider>()) {
      if (!c->Enabled()) continue;
      EXPECT_GE(c->Bounds().max.y, kFloorTop - 0.01f) << o.Name() << " lies wholly under the floor";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageScene, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

// Opened after the first scene, a stage keeps the state that scene made; opened alone it makes one.
class StateAcrossLoads : public GameFixture {};

TEST_F(StateAcrossLoads, StageUsesTheSurvivingStateOrMakesItsOwn) {
  struct Case {
    bool viaSplash;
    bool stageMakesState;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.viaSplash ? "after the first scene" : "opened alone");
    engine.world().DestroyAll();
    GameData* before = nullptr;
    if (c.viaSplash) {
      ASSERT_TRUE(Load("Splash"));
      before = State();
      ASSERT_NE(before, nullptr);
      before->selectedLevel = 7;
    }
    ASSERT_TRUE(Load("Stage2"));
    Frames(1);
    EXPECT_EQ(CountTagged(engine.world(), GameData::kTag), 1);
    GameObject* kit = FindNamed(engine.world(), "Match");
    ASSERT_NE(kit, nullptr);
    const GameStateBootstrap* boot = kit->GetComponent<GameStateBootstrap>();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->madeState, c.stageMakesState);
    if (before) {
      EXPECT_EQ(State(), before);
      EXPECT_EQ(State()->selectedLevel, 7);
    }
  }
}

}  // namespace
}  // namespace rb::menu_test
