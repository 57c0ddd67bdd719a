// One physics step of 10, 20 and 40 standing ragdolls on one floor, built from the data template
// (assets/templates/engine/ragdoll_test.json) through the component layer, against the same bodies
// and joints in raw Bullet. The component step includes everything PhysicsSystem does around the
// world's step: pushing changed fields and transforms, writing poses and velocities back into the
// objects, and calling the components about every contact event.
#include <benchmark/benchmark.h>

#include "physics_raw_scene.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

using namespace rb;

constexpr int kWarmUpSteps = 100;  // let the rigs settle onto the floor first

void ComponentLayer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RegisterPhysicsComponents();
  Engine engine;
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  GameObject* proto = loader.Template("templates/engine/ragdoll_test", error);
  if (!proto) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameObject& floor = engine.world().CreateObject("Floor");
  floor.transform().SetPosition(glm::vec3(0, -0.5f, 0));
  floor.AddComponent<BoxCollider>().size = glm::vec3(100, 1, 100);
  for (int i = 0; i < count; ++i) engine.world().Copy(*proto, bench_raw::Spot(i), glm::quat(1, 0, 0, 0));
  for (int i = 0; i < kWarmUpSteps; ++i) physics.SimulateStep(PhysicsWorld::kDefaultStep);
  for (auto _ : state) physics.SimulateStep(PhysicsWorld::kDefaultStep);
  state.counters["contacts"] = static_cast<double>(physics.World().ContactEvents().size());
}

void RawBullet(benchmark::State& state) {
  bench_raw::RawScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.counters["manifolds"] = scene.Manifolds();
}

BENCHMARK(ComponentLayer)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
