// What guns cost: ten mini guns on stands, each "held" by a fighter record that attacks along +z,
// firing their pools into the open (a round lives 0.9 s, 32 m of flight). One iteration is one
// frame of 0.02 s with its physics step, the whole engine frame as the game runs it.
//   Idle: the same guns with nobody attacking (the floor, the guns' bodies and calls).
//   Firing: every gun shooting at its rate (a shot every 0.05 to 0.15 s, up to 16 in flight).
// The counters give the live rounds and the shots per frame, and the frame time over the idle
// one; `us_per_live_bullet` charges the whole difference to the rounds in flight, and
// `us_per_shot` to the shots instead (each an upper bound: they share the same difference).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "fighter/FighterComponents.h"
#include "fighter/RagdollPlayer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "state/StateComponents.h"
#include "weapons/SpawnBullet.h"
#include "weapons/WeaponsComponents.h"

namespace {

using namespace rb;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;

struct Range {
  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  std::vector<RagdollPlayer*> holders;
  std::vector<SpawnBullet*> guns;
  bool ok = true;

  explicit Range(int count) {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterFighterComponents();
    RegisterWeaponsComponents();
    InstallPhysics(engine, RB_ASSETS_DIR);
    InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
    World& w = engine.world();
    std::string error;
    GameObject* prototype = loader.Template("templates/weapons/mini_gun", error);
    if (!prototype) {
      ok = false;
      return;
    }
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vec3(400, 1, 400);
    for (int i = 0; i < count; ++i) {
      // The holder is a bare record: never active, so it builds no body of its own.
      GameObject& holder = w.CreateObject("Holder" + std::to_string(i));
      holder.SetActive(false);
      holders.push_back(&holder.AddComponent<RagdollPlayer>());
      GameObject& gun = w.Copy(*prototype, Vec3(static_cast<float>(i) * 3.0f - 13.5f, 1.5f, 0.0f), Quat(1, 0, 0, 0));
      gun.GetComponent<Rigidbody>()->isKinematic = true;
      WeaponMainInfo* info = gun.GetComponent<WeaponMainInfo>();
      info->ownedBy = &holder;
      info->isHolding = true;
      guns.push_back(gun.GetComponent<SpawnBullet>());
    }
    for (int i = 0; i < 20; ++i) engine.RunFrame(kDt);
  }

  void Trigger(bool on) {
    for (RagdollPlayer* h : holders) {
      h->isAttacking = on;
      h->attackDir = on ? Vec3(0, 0, 1) : Vec3(0.0f);
    }
  }
  int Live() const {
    int n = 0;
    for (const SpawnBullet* g : guns)
      for (const Ref<GameObject>& b : g->bullets) n += b && b->ActiveSelf() ? 1 : 0;
    return n;
  }
  int Shots() const {
    int n = 0;
    for (const SpawnBullet* g : guns) n += g->shotsFired;
    return n;
  }
};

double FrameSeconds(Range& range, benchmark::State* state, int frames, double& live, int& shots) {
  const int shotsBefore = range.Shots();
  double seconds = 0.0;
  live = 0.0;
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point a = Clock::now();
    range.engine.RunFrame(kDt);
    seconds += std::chrono::duration<double>(Clock::now() - a).count();
    live += range.Live();
  }
  (void)state;
  shots = range.Shots() - shotsBefore;
  live /= frames;
  return seconds / frames;
}

void Guns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Range range(count);
  if (!range.ok) {
    state.SkipWithError("the gun template did not load");
    return;
  }
  constexpr int kFrames = 250;  // 5 s: the pools reach their steady state after about 1 s
  double idle = 0.0, firing = 0.0, live = 0.0;
  int64_t shots = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    double idleLive = 0.0;
    int idleShots = 0;
    range.Trigger(false);
    for (int i = 0; i < 60; ++i) range.engine.RunFrame(kDt);  // every round back in its pool
    idle += FrameSeconds(range, &state, kFrames, idleLive, idleShots);
    range.Trigger(true);
    for (int i = 0; i < 60; ++i) range.engine.RunFrame(kDt);
    double l = 0.0;
    int s = 0;
    firing += FrameSeconds(range, &state, kFrames, l, s);
    live += l;
    shots += s;
    ++rounds;
  }
  const double n = static_cast<double>(std::max<int64_t>(rounds, 1));
  const double extraUs = 1e6 * (firing - idle) / n;
  const double liveMean = live / n;
  const double shotsPerFrame = static_cast<double>(shots) / (n * kFrames);
  state.counters["idle_frame_us"] = 1e6 * idle / n;
  state.counters["firing_frame_us"] = 1e6 * firing / n;
  state.counters["live_bullets"] = liveMean;
  state.counters["shots_per_frame"] = shotsPerFrame;
  state.counters["us_per_live_bullet"] = liveMean > 0.0 ? extraUs / liveMean : 0.0;
  state.counters["us_per_shot"] = shotsPerFrame > 0.0 ? extraUs / shotsPerFrame : 0.0;
}

}  // namespace

BENCHMARK(Guns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
