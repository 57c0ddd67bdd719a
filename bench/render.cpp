// Frame cost of the GL renderer on a busy arena (about 200 shadow-casting primitives at
// 1280 × 720), and the CPU cost of the particle simulation. The frame cases need a display: run
// under `xvfb-run -a -s "-screen 0 1920x1080x24" bench_render` for Mesa's software rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"
#include "platform/render/RendererFactory.h"
#include "platform/window/Window.h"

namespace {

// Lays 14 × 14 props 2 m apart, x from -13 to 13 and z from -8 to 18, over a ground plane: 197
// instances sharing 7 meshes and 7 materials. bench/render_components.cpp repeats these numbers,
// so a change here has to be made there too.
void BuildArena(rb::RenderWorld& w) {
  const std::array<rb::MeshId, 6> meshes{w.CreateMesh(rb::MakeBox()), w.CreateMesh(rb::MakeSphere()),
                                         w.CreateMesh(rb::MakeCapsule(0.35f, 1.2f)), w.CreateMesh(rb::MakeCylinder()),
                                         w.CreateMesh(rb::MakeCone()), w.CreateMesh(rb::MakeRoundedBox())};
  const std::array<glm::vec4, 6> colors{glm::vec4(0.90f, 0.22f, 0.27f, 1), glm::vec4(1.0f, 0.82f, 0.40f, 1),
                                        glm::vec4(0.02f, 0.84f, 0.63f, 1), glm::vec4(0.0f, 0.71f, 0.85f, 1),
                                        glm::vec4(0.23f, 0.36f, 1.0f, 1), glm::vec4(0.84f, 0.23f, 0.98f, 1)};
  std::array<rb::MaterialId, 6> materials{};
  for (std::size_t i = 0; i < materials.size(); ++i) materials[i] = w.CreateMaterial({.color = colors[i]});
  const rb::MaterialId ground = w.CreateMaterial({.color = {0.6f, 0.59f, 0.55f, 1}});
  (void)w.CreateInstance({w.CreateMesh(rb::MakePlane({60.0f, 60.0f})), ground});
  for (int z = 0; z < 14; ++z) {
    for (int x = 0; x < 14; ++x) {
      // The shape follows the diagonal and the colour shifts once more per row, so a shape changes
      // colour from row to row: x = 3, z = 5 gives mesh 8 % 6 = 2, the capsule, in colour (2 + 5)
      // % 6 = 1.
      const std::size_t k = static_cast<std::size_t>(x + z) % meshes.size();
      const glm::vec3 at(-13.0f + 2.0f * static_cast<float>(x), 0.6f, -8.0f + 2.0f * static_cast<float>(z));
      (void)w.CreateInstance({meshes[k], materials[(k + static_cast<std::size_t>(z)) % materials.size()],
                              glm::rotate(glm::translate(glm::mat4(1.0f), at), 0.3f * static_cast<float>(x), glm::vec3(0, 1, 0))});
    }
  }
  rb::Camera cam;
  cam.fieldOfViewDegrees = 55.0f;
  cam.position = {0.0f, 14.0f, -24.0f};
  // quatLookAtLH turns +z to the view direction and needs it at unit length. Aimed at (0, 0, 4),
  // the camera looks down by about 27°.
  cam.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, 0, 4) - cam.position), glm::vec3(0, 1, 0));
  (void)w.CreateCamera(cam);
}

// Processor milliseconds of every thread of the process: a software rasteriser's worker threads do
// most of a frame's work, and their total is steadier than wall time on a busy machine.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void BM_Frame(benchmark::State& state) {
  if (!rb::Window::IsDisplayAvailable()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  rb::RenderStatus status;
  const std::unique_ptr<rb::Window> window = rb::Window::Open({.width = 320, .height = 180, .vsync = false, .hidden = true}, status);
  std::unique_ptr<rb::IRenderer> renderer = window ? rb::CreateRenderer(true) : nullptr;
  if (!renderer || renderer->Backend() != rb::RendererBackend::OpenGl) {
    state.SkipWithError("the OpenGL renderer did not start");
    return;
  }
  rb::RenderWorld& world = renderer->World();
  world.SetScreenSize({1280, 720});
  world.SetQualityLevel(static_cast<int>(state.range(0)));
  BuildArena(world);
  renderer->Render();  // Uploads meshes and makes targets outside the timed loop.
  renderer->WaitIdle();
  rb::FrameStats stats;
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    stats = renderer->Render();
    renderer->WaitIdle();
  }
  state.counters["cpuMsPerFrame"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["instances"] = stats.instancesDrawn;
  state.counters["casters"] = stats.shadowCasters;
  state.counters["draws"] = stats.drawCalls;
  renderer.reset();
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime();

// Each of the 4 effects emits 2000 particles per second that live 1 s, so it settles near 2000,
// below its maxParticles of 2048: about 8000 in all. The 120 warm-up steps cover 2 s, twice the
// lifetime.
void BM_ParticleUpdate(benchmark::State& state) {
  rb::RenderWorld world;
  rb::ParticleEffectDesc d;
  d.looping = true;
  d.rate = 2000.0f;
  d.burstCount = 0;
  d.lifetimeMin = d.lifetimeMax = 1.0f;
  d.gravity = {0, -9.81f, 0};
  d.maxParticles = 2048;
  for (int i = 0; i < 4; ++i) (void)world.Play(world.CreateParticleEffect(d));
  for (int i = 0; i < 120; ++i) world.Update(1.0f / 60.0f);  // Reach the steady state.
  for (auto _ : state) world.Update(1.0f / 60.0f);
  state.counters["particles"] = world.LiveParticleCount();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
