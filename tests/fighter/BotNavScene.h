#pragma once
// The fighter scene with a navigation mesh: the navigation service (no disk cache), a floor of the
// given size and, once the test has placed its static geometry, the surface that bakes it.
#include <cmath>
#include <filesystem>
#include <memory>

#include "FighterScene.h"
#include "platform/core/Query.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/system/Random.h"

namespace rb::fighter_test {

class BotNavScene : public FighterScene {
 public:
  explicit BotNavScene(Vec2 floorSize, uint64_t seed = 1) {
    RegisterNavigationComponents();
    navigation = &engine.AddSystem(std::make_unique<NavigationSystem>(engine, std::filesystem::path{}));
    // The fixture's floor is far larger than a bot needs, and a mesh over it would bake slowly.
    engine.world().FindByName("Floor")->GetComponent<BoxCollider>()->size = Vec3(floorSize.x, 1.0f, floorSize.y);
    GlobalRandom().Seed(seed);
    Catalogue({"templates/skins/skin0"});
  }

  /// Bakes the mesh from every static collider placed so far.
  void Bake() {
    engine.world().CreateObject("Stage").AddComponent<NavMeshSurface>();
    ASSERT_NE(navigation->Mesh(), nullptr);
  }

  /// A bot standing at `feet`, after its first frame, named `name`. With `navigationOnly` its mood
  /// and target routines are stopped, so only the navigation rules steer it.
  RagdollPlayer& Bot(const std::string& name, Vec3 feet, bool navigationOnly = true) {
    RagdollPlayer& rp = Spawn(0, feet, false);
    rp.gameObject().SetName(name);
    Steps(1);
    if (navigationOnly) rp.StopAllRoutines();
    EXPECT_TRUE(rp.agentNavMesh && rp.agentNavMesh->isOnNavMesh) << name;
    return rp;
  }

  /// Sets a private field of a fighter through its reflected record, as the overlay would.
  void SetField(const RagdollPlayer& rp, const std::string& field, const std::string& value) {
    const QueryResult r = WriteQuery(engine.world(), "#" + rp.gameObject().Name() + ".RagdollPlayer." + field, value);
    ASSERT_TRUE(r.ok) << r.error;
  }

  /// Reads a private field of a fighter's reflected record.
  Json Field(const RagdollPlayer& rp, const std::string& field) {
    const QueryResult r = ReadQuery(engine.world(), "#" + rp.gameObject().Name() + ".RagdollPlayer." + field);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
  bool Flag(const RagdollPlayer& rp, const std::string& field) {
    const Json v = Field(rp, field);
    return v.is_boolean() && v.get<bool>();
  }
  Vec3 Vector(const RagdollPlayer& rp, const std::string& field) {
    const Json v = Field(rp, field);
    if (!v.is_array() || v.size() != 3) return Vec3(NAN);
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  /// A box held in place by a kinematic body: it blocks bodies but the mesh does not know it.
  GameObject& UnbakedBox(const std::string& name, Vec3 center, Vec3 size) {
    GameObject& o = Box(name, center, size);
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o;
  }

  NavigationSystem* navigation = nullptr;
};

}  // namespace rb::fighter_test
