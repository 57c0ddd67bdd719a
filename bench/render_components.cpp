// The busy-arena frame of bench/render.cpp (about 200 shadow-casting primitives at 1280 × 720)
// built from scene objects with MeshRenderer, Camera, Light and Environment components, so the
// figure includes the per-frame sync of the component layer; and that sync alone on the null
// renderer, with every object still or every object moving. The GL cases need a display: run
// under `xvfb-run -a -s "-screen 0 1920x1080x24" bench_render_components`.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/display/OffscreenRenderer.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneCamera.h"

namespace {

// `props` holds plain pointers to objects of the engine's world, so they are valid only while
// `engine` lives. The floor is left out of the list.
struct Arena {
  rb::Engine engine;
  rb::RenderSystem* render = nullptr;
  std::vector<rb::GameObject*> props;
};

// Repeats the grid, colours and camera of bench/render.cpp, so that the two frame figures can be
// compared. It also sets `a.render`, which the frame benchmark needs before it can switch the
// renderer.
void BuildArena(Arena& a) {
  rb::RegisterRenderComponents();
  a.render = &rb::InstallRenderSystem(a.engine, RB_ASSETS_DIR);
  rb::World& world = a.engine.world();
  const std::array<rb::PrimitiveShape, 6> shapes{rb::PrimitiveShape::Box,      rb::PrimitiveShape::Sphere,
                                                 rb::PrimitiveShape::Capsule,  rb::PrimitiveShape::Cylinder,
                                                 rb::PrimitiveShape::Cone,     rb::PrimitiveShape::RoundedBox};
  const std::array<glm::vec4, 6> colors{glm::vec4(0.90f, 0.22f, 0.27f, 1), glm::vec4(1.0f, 0.82f, 0.40f, 1),
                                        glm::vec4(0.02f, 0.84f, 0.63f, 1), glm::vec4(0.0f, 0.71f, 0.85f, 1),
                                        glm::vec4(0.23f, 0.36f, 1.0f, 1), glm::vec4(0.84f, 0.23f, 0.98f, 1)};
  rb::GameObject& floor = world.CreateObject("Floor");
  floor.transform().SetLocalScale({60, 1, 60});
  auto& floorRenderer = floor.AddComponent<rb::MeshRenderer>();
  floorRenderer.shape = rb::PrimitiveShape::Plane;
  floorRenderer.color = {0.6f, 0.59f, 0.55f, 1};
  for (int z = 0; z < 14; ++z) {
    for (int x = 0; x < 14; ++x) {
      const std::size_t k = static_cast<std::size_t>(x + z) % shapes.size();
      rb::GameObject& o = world.CreateObject("Prop");
      o.transform().SetPosition({-13.0f + 2.0f * static_cast<float>(x), 0.6f, -8.0f + 2.0f * static_cast<float>(z)});
      // AngleAxis takes degrees, hence the conversion of the 0.3 rad per column: column 13 turns
      // 3.9 rad, about 223°.
      o.transform().SetRotation(rb::AngleAxis(glm::degrees(0.3f * static_cast<float>(x)), {0, 1, 0}));
      // 0.7 is twice the 0.35 and 0.6 half the 1.2 that bench/render.cpp passes to MakeCapsule;
      // change them together or the two arenas differ.
      if (shapes[k] == rb::PrimitiveShape::Capsule) o.transform().SetLocalScale({0.7f, 0.6f, 0.7f});
      auto& r = o.AddComponent<rb::MeshRenderer>();
      r.shape = shapes[k];
      r.color = colors[(k + static_cast<std::size_t>(z)) % colors.size()];
      a.props.push_back(&o);
    }
  }
  rb::GameObject& sun = world.CreateObject("Sun");
  // Takes the direction from a default SunLight instead of repeating its numbers, so the light
  // follows if that default changes.
  sun.transform().SetRotation(rb::LookRotation(rb::SunLight{}.direction));
  sun.AddComponent<rb::Light>();
  // Its defaults are the render world's, so sky and fog match bench/render.cpp.
  world.CreateObject("Sky").AddComponent<rb::Environment>();
  rb::GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({0.0f, 14.0f, -24.0f});
  cam.transform().SetRotation(rb::LookRotation(glm::vec3(0, 0, 4) - glm::vec3(0, 14, -24)));
  cam.AddComponent<rb::SceneCamera>().fieldOfView = 55.0f;
}

// Times a whole engine frame, component sync and GL drawing together, where BM_Frame times the
// renderer alone; the gap between them is roughly what the components cost.
void BM_ComponentFrame(benchmark::State& state) {
  if (!rb::Window::IsDisplayAvailable()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  Arena arena;
  BuildArena(arena);
  rb::RenderStatus status;
  std::unique_ptr<rb::OffscreenRenderer> gl = rb::OffscreenRenderer::Open(status);
  if (!gl) {
    state.SkipWithError(status.error.c_str());
    return;
  }
  (void)arena.render->UseRenderer(std::move(gl));
  // Size and quality are set after the renderer is swapped in and before the untimed frame, so
  // that frame already prepares what the timed ones use.
  arena.render->SetScreenSize({1280, 720});
  arena.render->SetQualityLevel(static_cast<int>(state.range(0)));
  arena.engine.RunFrame(1.0f / 60.0f);  // Uploads meshes and makes targets outside the timed loop.
  // Waits here too, or the upload work of the first frame could spill into the first timed one.
  arena.render->Renderer().WaitIdle();
  for (auto _ : state) {
    arena.engine.RunFrame(1.0f / 60.0f);
    arena.render->Renderer().WaitIdle();
  }
  const rb::FrameStats& stats = arena.render->LastFrameStats();
  state.counters["instances"] = stats.instancesDrawn;
  state.counters["casters"] = stats.shadowCasters;
  state.counters["draws"] = stats.drawCalls;
}
BENCHMARK(BM_ComponentFrame)->Arg(1)->Arg(0)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the renderer that BuildArena installed and opens no GL one, so it needs no display check.
void BM_ComponentSync(benchmark::State& state) {
  Arena arena;
  BuildArena(arena);
  const bool moving = state.range(0) != 0;
  // The first frame meets every object as new; running it untimed leaves the loop with the steady
  // cost.
  arena.engine.RunFrame(1.0f / 60.0f);
  float t = 0.0f;
  for (auto _ : state) {
    if (moving) {
      t += 1.0f / 60.0f;
      // Gives each prop a new position in each frame while keeping the scene in place: the offsets
      // add up to about 0.06 × (1 - cos t), so a prop stays within 0.12 m above its start. The 196
      // Translate calls are part of the timed figure.
      for (rb::GameObject* o : arena.props) o->transform().Translate({0.0f, 0.001f * std::sin(t), 0.0f});
    }
    arena.engine.RunFrame(1.0f / 60.0f);
  }
  // The extra one is the floor, which has a MeshRenderer but is not in `props` and stays still
  // even in the moving case: 196 + 1 = 197.
  state.counters["renderers"] = static_cast<double>(arena.props.size() + 1);
}
BENCHMARK(BM_ComponentSync)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
