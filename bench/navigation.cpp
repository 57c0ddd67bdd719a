// Navigation costs for an arena the size of the game's largest: a 60 x 60 m floor with 30 boxes.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/navigation/NavMesh.h"

namespace {

namespace fs = std::filesystem;
using namespace rb;

// The fixed seed gives the benchmarks the same layout on each run of a build. The floor's top lies
// at y = 0, and a box uses h as both centre height and half height, so it stands on the floor: h =
// 1.5 spans 0 to 3 m. Centres stay within 26 m and a rotated corner reaches at most about 2.83 m
// further, so no box overhangs the 30 m edge.
NavGeometry Arena() {
  NavGeometry g;
  g.AppendBox({0, -0.5f, 0}, {30, 0.5f, 30});
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> pos(-26.0f, 26.0f);
  std::uniform_real_distribution<float> half(0.5f, 2.0f);
  std::uniform_real_distribution<float> tall(0.5f, 2.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 3.14159265f);
  for (int i = 0; i < 30; ++i) {
    const float h = tall(rng);
    g.AppendBox({pos(rng), h, pos(rng)}, {half(rng), h, half(rng)}, glm::angleAxis(yaw(rng), glm::vec3(0, 1, 0)));
  }
  return g;
}

// The generator sits behind a shared pointer, so copies of the returned function continue one
// sequence instead of each replaying it from the seed.
NavRandom Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

void BM_NavBake(benchmark::State& state) {
  const NavGeometry arena = Arena();
  for (auto _ : state) {
    NavMeshBuildResult r = NavMesh::Build(arena, {});
    if (!r.IsOk()) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.mesh);
  }
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_NavLoadCached(benchmark::State& state) {
  const NavGeometry arena = Arena();
  NavMeshOptions options;
  // A random suffix keeps runs from sharing a directory.
  options.cacheDirectory = fs::temp_directory_path() / ("rb-navbench-" + std::to_string(std::random_device{}()));
  // This untimed bake fills the cache that the timed builds read.
  if (!NavMesh::Build(arena, {}, options).IsOk()) state.SkipWithError("bake failed");
  for (auto _ : state) {
    NavMeshBuildResult r = NavMesh::Build(arena, {}, options);
    // A build that quietly baked again would still succeed, so the report is checked too;
    // otherwise bake time could pass for load time. Breaking out, not returning, still reaches the
    // clean-up below.
    if (!r.IsOk() || !r.report.loadedFromCache) {
      state.SkipWithError("not loaded from the cache");
      break;
    }
    benchmark::DoNotOptimize(r.mesh);
  }
  std::error_code ec;
  fs::remove_all(options.cacheDirectory, ec);
}
BENCHMARK(BM_NavLoadCached)->Unit(benchmark::kMillisecond);

// One frame of the crowd: every agent walking to a random point, replanned on arrival.
void BM_NavCrowdFrame(benchmark::State& state) {
  const auto agents = static_cast<int>(state.range(0));
  NavMeshBuildResult r = NavMesh::Build(Arena(), {});
  if (!r.IsOk()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  NavMesh& mesh = *r.mesh;
  NavCrowd& crowd = mesh.Crowd();
  const NavRandom random = Seeded(99);
  std::vector<NavAgentId> ids;
  for (int i = 0; i < agents; ++i) {
    const NavAgentId id = crowd.AddAgent(*mesh.RandomPoint(random), {.speed = 4, .acceleration = 100});
    static_cast<void>(crowd.SetDestination(id, *mesh.RandomPoint(random)));
    ids.push_back(id);
  }
  // Two simulated seconds, so that timing starts with the crowd already under way.
  for (int warm = 0; warm < 120; ++warm) mesh.Update(1.0f / 60.0f);
  for (auto _ : state) {
    for (const NavAgentId id : ids) {
      const std::optional<float> left = crowd.RemainingDistance(id);
      // An agent still waiting for its path is left alone. Otherwise, having no remaining distance
      // counts as arrival, just like being within 1 m.
      if (!crowd.PathPending(id) && (!left || *left < 1.0f))
        static_cast<void>(crowd.SetDestination(id, *mesh.RandomPoint(random)));
    }
    mesh.Update(1.0f / 60.0f);
  }
}
BENCHMARK(BM_NavCrowdFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_NavPathAcross(benchmark::State& state) {
  NavMeshBuildResult r = NavMesh::Build(Arena(), {});
  if (!r.IsOk()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  const NavRandom random = Seeded(5);
  std::vector<glm::vec3> points;
  for (int i = 0; i < 64; ++i) points.push_back(*r.mesh->RandomPoint(random));
  NavPath path;
  size_t i = 0;
  for (auto _ : state) {
    // Cycles through 64 fixed pairs, the goal 17 places after the start: i = 50 goes from point 50
    // to point 3. The path object is reused between calls.
    benchmark::DoNotOptimize(r.mesh->CalculatePath(points[i % 64], points[(i + 17) % 64], path));
    ++i;
  }
}
BENCHMARK(BM_NavPathAcross)->Unit(benchmark::kMicrosecond);

// Switching one obstacle on or off and rebuilding the tiles it touches.
void BM_NavObstacleToggle(benchmark::State& state) {
  NavMeshBuildResult r = NavMesh::Build(Arena(), {});
  if (!r.IsOk()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  const NavObstacleId id = r.mesh->AddObstacle({.centre = {3, 1, 3}, .halfExtents = {1.5f, 1, 1.5f}});
  bool on = true;
  for (auto _ : state) {
    // The first iteration switches the obstacle off, the next on, so the result averages both
    // directions.
    on = !on;
    r.mesh->SetObstacleEnabled(id, on);
    r.mesh->Update(0.0f);
  }
}
BENCHMARK(BM_NavObstacleToggle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
