// Eight rank-4 bots of eight teams fighting in the test arena, set up as the executable sets the
// game up (every service, the real fighter template, the arena's navigation mesh), half with bare
// fists and half with melee weapons; the dead come back as in a death match. What the game's own
// rules cost per physics step (bots, hands, combat, navigation, routines, spawning) is set beside
// the physics step of the same bodies. Each iteration is one engine frame of 0.02 s, so exactly one
// fixed step; the counters are microseconds per step:
//   physics_us  the physics service's step: bodies and joints pushed to Bullet, the simulation,
//               bodies pulled back, and the contact and trigger calls it delivers
//   logic_us    the rest of the frame but drawing: the game's rules and the engine around them
//   draw_us     the draw pass (no GPU: the renderer is the null one, as headless)
//   bullet_us   afterwards, the bare simulation step of the same bodies without any game code
//   logic_share logic_us / physics_us, the figure "eight fighting bots cost at most 30 % on top
//               of the physics step of the same bodies" speaks of
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "bare_test_arena.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/system/Random.h"
#include "state/GameData.h"

namespace {

using namespace rb;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kBots = 8;
constexpr int kWarmUpFrames = 150;   // bodies built, on their feet, first targets drawn
constexpr int kBareSteps = 300;
// Weapons by catalogue number (0 bare fists; 2 baseball bat, 3 short sword, 6 katana, 13
// sledgehammer).
constexpr int kWeapons[kBots] = {0, 0, 0, 0, 2, 3, 6, 13};

/// Marks the moments the engine reaches a hook: one goes in before every service and one after
/// them all, so the time between the two marks of a hook is the services' own.
struct Marks {
  Clock::time_point stepStart{};
  Clock::time_point drawStart{};
  double stepSeconds = 0.0;
  double drawSeconds = 0.0;
};

class MarkBefore final : public EngineSystem {
 public:
  explicit MarkBefore(Marks& m) : m_(m) {}
  void SimulateStep(float) override { m_.stepStart = Clock::now(); }
  void Render() override { m_.drawStart = Clock::now(); }

 private:
  Marks& m_;
};

class MarkAfter final : public EngineSystem {
 public:
  explicit MarkAfter(Marks& m) : m_(m) {}
  void SimulateStep(float) override { m_.stepSeconds += std::chrono::duration<double>(Clock::now() - m_.stepStart).count(); }
  void Render() override { m_.drawSeconds += std::chrono::duration<double>(Clock::now() - m_.drawStart).count(); }

 private:
  Marks& m_;
};

struct Fight {
  Marks marks;
  Engine engine;
  std::unique_ptr<DataLoader> loader;
  GameServices game;
  std::filesystem::path profile;
  PhysicsSystem* physics = nullptr;
  MainScript* director = nullptr;
  std::string error;

  Fight() {
    // Before every service: only the physics service (and the frame timer's clock read) steps.
    engine.AddSystem(std::make_unique<MarkBefore>(marks));
    loader = std::make_unique<DataLoader>(engine.world(), RB_ASSETS_DIR);
    if (!loader->Install(error)) return;
    GameServicesConfig config;
    config.assetsDir = RB_ASSETS_DIR;
    config.headless = true;
    if (!game.Install(engine, *loader, config, error)) return;
    engine.AddSystem(std::make_unique<MarkAfter>(marks));
    physics = engine.Service<PhysicsSystem>();
    game.Seed(7);
    profile = std::filesystem::temp_directory_path() / ("rb-bench-fight-" + std::to_string(::getpid()));
    std::filesystem::create_directories(profile);
    if (!game.OpenProfile(engine, profile.string(), error)) return;
    bench::BareTestArena arena;
    if (!physics) error = "no physics service";
    if (!physics || !bench::LoadBareTestArena(engine, kDt, arena, error)) return;
    director = arena.director;
    GameData* data = arena.data;
    World& w = engine.world();
    // A death match: the dead come back at the arena's spawn points.
    data->selectedMode = 2;
    director->currentMode = "battle";
    director->mainRP = nullptr;
    for (Spawner* s : w.FindComponents<Spawner>()) director->spawners.emplace_back(s);
    for (int i = 0; i < kBots; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kBots;
      GameObject& copy = w.Copy(*data->ragdollPlayer.Get(), Vec3(7.0f * std::cos(a), 1.4f, 7.0f * std::sin(a)),
                                Quat(1.0f, 0.0f, 0.0f, 0.0f));
      RagdollPlayer* rp = copy.GetComponent<RagdollPlayer>();
      if (!rp) continue;
      rp->skinNo = 0;
      rp->weaponNo = kWeapons[i];
      rp->botRank = 4;
      rp->team = i + 3;
      rp->username = "Bot" + std::to_string(i + 1);
      rp->usernumber = i + 2;
      director->playersAlive.emplace_back(rp);
      if (RankingSystem* ranking = director->rankSystem.Get()) ranking->playersList.emplace_back(rp);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kDt);
  }

  ~Fight() {
    std::error_code ec;
    if (!profile.empty()) std::filesystem::remove_all(profile, ec);
  }

  int Fighters() const {
    int n = 0;
    for (const Ref<RagdollPlayer>& p : director->playersAlive)
      if (p && !p->isDead) ++n;
    return n;
  }
  int ScoreSum() const {
    int n = 0;
    for (const Ref<RagdollPlayer>& p : director->playersAlive)
      if (p) n += p->score;
    return n;
  }
};

void BotFight(benchmark::State& state) {
  Fight fight;
  if (!fight.director) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  const int scoreBefore = fight.ScoreSum();
  const int deathsBefore = fight.director->enemyDeathCount;
  const uint64_t stepsBefore = fight.physics->StepCount();
  fight.marks = Marks{};
  double frameSeconds = 0.0;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    fight.engine.RunFrame(kDt);
    frameSeconds += std::chrono::duration<double>(Clock::now() - a).count();
  }
  const double steps = static_cast<double>(std::max<uint64_t>(fight.physics->StepCount() - stepsBefore, 1));
  const double physicsUs = 1e6 * fight.marks.stepSeconds / steps;
  const double drawUs = 1e6 * fight.marks.drawSeconds / steps;
  const double logicUs = 1e6 * (frameSeconds - fight.marks.stepSeconds - fight.marks.drawSeconds) / steps;
  // Evidence that they fought: hit and kill credit earned, deaths, fighters standing at the end.
  state.counters["score_gained"] = fight.ScoreSum() - scoreBefore;
  state.counters["deaths"] = fight.director->enemyDeathCount - deathsBefore;
  state.counters["fighters"] = fight.Fighters();

  // The same bodies, stepped by the simulation alone (the game is done with them by now).
  PhysicsWorld& bare = fight.physics->World();
  const Clock::time_point b = Clock::now();
  for (int i = 0; i < kBareSteps; ++i) (void)bare.Step(kDt);
  const double bulletUs = 1e6 * std::chrono::duration<double>(Clock::now() - b).count() / kBareSteps;

  state.counters["physics_us"] = physicsUs;
  state.counters["logic_us"] = logicUs;
  state.counters["draw_us"] = drawUs;
  state.counters["bullet_us"] = bulletUs;
  state.counters["logic_share"] = physicsUs > 0.0 ? logicUs / physicsUs : 0.0;
  state.SetLabel("8 rank-4 bots, test arena; per 0.02 s step");
}

BENCHMARK(BotFight)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
