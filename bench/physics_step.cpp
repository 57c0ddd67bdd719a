// One physics step of 10, 20 and 40 standing ragdolls on one floor: through PhysicsWorld, and
// the same bodies and joints built directly in Bullet. The raw build uses the engine's joint
// constraint and solver (the drives are engine code, not Bullet's) with the same solver
// settings, so the difference between the two is what the world layer itself costs: force and
// drag integration, the finite-state guard, trigger syncing, joint-break checks and the
// contact and trigger events.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "physics_raw_scene.h"

namespace {

using namespace rb;
namespace rig = rb::ragdoll_rig;

constexpr int kWarmUpSteps = 100;  // let the rigs settle onto the floor first

using bench_raw::RawScene;
using bench_raw::Spot;

// The widest gap (m) any joint of the rigs opens in the second after each upper body is shoved
// sideways and forward, as a punch would: what fewer or cheaper solver iterations give up.
float WidestGapAfterShove(PhysicsWorld& world, const std::vector<rig::Ragdoll>& rigs) {
  for (const rig::Ragdoll& r : rigs) {
    (void)world.AddForce(r.bodies[rig::kUpperBody], glm::vec3(4.0f, 0.0f, 2.0f), ForceMode::VelocityChange);
  }
  float widest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    (void)world.Step();
    for (const rig::Ragdoll& r : rigs) {
      for (const JointId joint : r.joints) {
        widest = std::max(widest, glm::distance(world.AnchorPosition(joint), world.ConnectedAnchorPosition(joint)));
      }
    }
  }
  return widest;
}

// The rigs' step with the world's joint iterations and position passes, or `range(1)` and
// `range(2)` of them where given (-1: the world's).
void OurLayer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  WorldDef def;
  if (state.range(1) >= 0) def.jointSolverIterations = static_cast<int>(state.range(1));
  if (state.range(2) >= 0) def.jointPositionPasses = static_cast<int>(state.range(2));
  PhysicsWorld world(def);
  rig::BuildFloor(world, 50.0f);
  std::vector<rig::Ragdoll> rigs;
  for (int i = 0; i < count; ++i) {
    rigs.push_back(rig::Build(world, Spot(i)));
    if (!rigs.back().hip.IsSet()) state.SkipWithError("the world refused the rig");
  }
  for (int i = 0; i < kWarmUpSteps; ++i) (void)world.Step();
  size_t contacts = 0;
  for (auto _ : state) {
    (void)world.Step();
    contacts = world.ContactEvents().size();
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  // Untimed: the shove comes after the timed steps, so it cannot slow them.
  state.counters["gapMm"] = 1000.0 * WidestGapAfterShove(world, rigs);
}

// One line cast per ragdoll across its chest (what a crowd's bots and weapons ask between two
// steps), with one body placed anew before them as a step would: the casts then work on the
// boxes as they are after it. Linear growth is a constant time per cast at every size.
void LineCasts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PhysicsWorld world;
  rig::BuildFloor(world, 50.0f);
  std::vector<rig::Ragdoll> rigs;
  for (int i = 0; i < count; ++i) {
    rigs.push_back(rig::Build(world, Spot(i)));
    if (!rigs.back().hip.IsSet()) state.SkipWithError("the world refused the rig");
  }
  for (int i = 0; i < kWarmUpSteps; ++i) (void)world.Step();
  const BodyId moved = rigs.front().bodies[rig::kHead];
  size_t hits = 0;
  for (auto _ : state) {
    (void)world.SetPosition(moved, world.Position(moved));
    for (int i = 0; i < count; ++i) {
      const glm::vec3 chest = Spot(i) + glm::vec3(0.0f, 1.35f, 0.0f);
      hits += world.LineCast(chest + glm::vec3(-0.9f, 0.0f, -0.3f), chest + glm::vec3(0.9f, -0.2f, 0.3f))
                  .has_value();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["castsPerIteration"] = count;
}

void RawBullet(benchmark::State& state) {
  RawScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.counters["manifolds"] = scene.Manifolds();
}

BENCHMARK(OurLayer)
    ->Args({10, -1, -1})
    ->Args({20, -1, -1})
    ->Args({40, -1, -1})
    ->Args({10, 10, 0})
    ->Args({10, 10, 1})
    ->Args({10, 14, 1})
    ->Args({10, 20, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(LineCasts)->Arg(10)->Arg(40)->Arg(99)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
