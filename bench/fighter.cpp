// Ten standing and ten walking fighters on one floor (twenty of each for the whole frame): what
// the fighters' own rules cost (their physics-step and per-frame calls: speed measure, hip drive,
// steering, walking with its look-ahead casts, legs, part switches, leg controllers) next to the
// physics step of the same bodies.
// Each iteration is one 0.02 s step; the counters give both parts in microseconds per step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "fighter/FighterComponents.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiInstall.h"
#include "state/GameData.h"
#include "state/StateComponents.h"
#include "ui/match/GameCanvas.h"

namespace {

using namespace rb;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;

struct Arena {
  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  PhysicsSystem* physics = nullptr;
  GameCanvas* canvas = nullptr;
  Joystick* stick = nullptr;
  RagdollPlayer* walker = nullptr;
  bool ok = true;

  Arena(int standing, int walking) {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterUiComponents();
    RegisterFighterComponents();
    // The fighter template carries its floating label, whose pictures are sprites.
    InstallUiAssets(RB_ASSETS_DIR);
    physics = &InstallPhysics(engine, RB_ASSETS_DIR);
    World& w = engine.world();
    GameObject& state = w.CreateDetached("GameData", nullptr, w.CurrentScene());
    GameData& data = state.AddComponent<GameData>();
    std::string error;
    GameObject* skin = loader.Template("templates/skins/skin0", error);
    GameObject* fists = loader.Template("templates/weapons/none", error);
    GameObject* fighter = loader.Template("templates/fighter/fighter", error);
    if (!skin || !fists || !fighter) {
      ok = false;
      return;
    }
    data.skin.push_back(skin);
    data.weapon.push_back(fists);
    data.weaponTab = {0};
    GameObject& canvasObject = w.CreateObject("GameCanvas");
    canvas = &canvasObject.AddComponent<GameCanvas>();
    stick = &w.CreateObject("MoveStick", &canvasObject).AddComponent<Joystick>();
    canvas->vj = stick;
    GameObject& director = w.CreateObject("MainScript");
    director.SetTag(MainScript::kTag);
    MainScript& m = director.AddComponent<MainScript>();
    m.gameData = &data;
    m.gameCanvas = canvas;
    m.startGame = true;
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vec3(400, 1, 400);
    // Standing fighters in a row behind; walking ones in a row ahead, all steered by one stick so
    // they circle together without meeting.
    for (int i = 0; i < standing + walking; ++i) {
      const bool walks = i >= standing;
      // Rows of ten, 3 m apart; more rows step away from the middle.
      const int j = walks ? i - standing : i;
      const float row = static_cast<float>(j / 10) * 3.0f;
      const Vec3 at(static_cast<float>(j % 10) * 3.0f - 13.5f, 1.4f, walks ? 20.0f + row : -20.0f - row);
      RagdollPlayer& rp = *w.Copy(*fighter, at, Quat(1, 0, 0, 0)).GetComponent<RagdollPlayer>();
      rp.isPlayer = walks;
      rp.isIdling = !walks;
      if (walks && !walker) walker = &rp;
    }
    for (int i = 0; i < 50; ++i) engine.RunFrame(kDt);
  }
};

void FighterLogicAndPhysics(benchmark::State& state) {
  Arena arena(10, 10);
  if (!arena.ok) {
    state.SkipWithError("the fighter templates did not load");
    return;
  }
  World& world = arena.engine.world();
  double fighterSeconds = 0.0;
  double physicsSeconds = 0.0;
  int64_t steps = 0;
  float t = 0.0f;
  double walked = 0.0;
  Vec3 last = arena.walker->transform().Position();
  for (auto _ : state) {
    t += kDt;
    arena.stick->Hold(Vec2(std::sin(0.5f * t), std::cos(0.5f * t)));
    const Clock::time_point a = Clock::now();
    world.RunPhysicsStepCalls();
    const Clock::time_point b = Clock::now();
    arena.physics->SimulateStep(kDt);
    const Clock::time_point c = Clock::now();
    world.RunFrameCalls();
    const Clock::time_point d = Clock::now();
    fighterSeconds += std::chrono::duration<double>((b - a) + (d - c)).count();
    const Vec3 now = arena.walker->transform().Position();
    walked += glm::length(now - last);
    last = now;
    physicsSeconds += std::chrono::duration<double>(c - b).count();
    ++steps;
  }
  const double n = static_cast<double>(std::max<int64_t>(steps, 1));
  state.counters["fighter_us"] = 1e6 * fighterSeconds / n;
  state.counters["physics_us"] = 1e6 * physicsSeconds / n;
  // A check that the walkers walk: a walking fighter's speed, m/s (6.5 for this skin).
  state.counters["walk_mps"] = walked / (n * kDt);
  state.counters["fighter_share"] = physicsSeconds > 0.0 ? fighterSeconds / physicsSeconds : 0.0;
}

// The whole frame as the game runs it (engine order, one step a frame), for half the argument
// standing and half walking. realtime_x is simulated over wall seconds: 0.02 s a frame.
void FighterFrames(benchmark::State& state) {
  const int half = static_cast<int>(state.range(0)) / 2;
  Arena arena(half, half);
  if (!arena.ok) {
    state.SkipWithError("the fighter templates did not load");
    return;
  }
  float t = 0.0f;
  double wall = 0.0;
  for (auto _ : state) {
    t += kDt;
    arena.stick->Hold(Vec2(std::sin(0.5f * t), std::cos(0.5f * t)));
    const Clock::time_point a = Clock::now();
    arena.engine.RunFrame(kDt);
    wall += std::chrono::duration<double>(Clock::now() - a).count();
  }
  state.counters["realtime_x"] = wall > 0.0 ? static_cast<double>(state.iterations()) * kDt / wall : 0.0;
}

BENCHMARK(FighterLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(FighterFrames)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
