// The engine loop's own cost: empty frames, many live routines, and copying a hierarchy.
#include <benchmark/benchmark.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace rb;

// Payload for the hierarchy copy: in TemplateCopy50 the target of each one points at the root, so
// the copied tree carries object references as well as plain values.
class Ticker : public Component {
 public:
  static constexpr const char* kTypeName = "BenchTicker";
  int ticks = 0;
  float speed = 1;
  Ref<GameObject> target;
  void OnFrame() override { ++ticks; }
  static void Reflect(Fields<Ticker>& f) { f("ticks", &Ticker::ticks)("speed", &Ticker::speed)("target", &Ticker::target); }
};

class Waiter : public Component {
 public:
  static constexpr const char* kTypeName = "BenchWaiter";
  int resumes = 0;
  // Never finishes: each resumption adds one and suspends again until the next frame, so the
  // number of live routines stays constant while timing runs.
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++resumes;
    }
  }
};

void EmptySceneFrames(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    // The reported time covers the whole batch, so divide by 10000 for one frame: 1 ms per
    // iteration means 0.1 µs per frame.
    for (int i = 0; i < 10000; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  state.SetLabel("10000 frames of an empty scene per iteration");
}
BENCHMARK(EmptySceneFrames)->Unit(benchmark::kMillisecond);

void RoutineResumption(benchmark::State& state) {
  Engine engine;
  GameObject& o = engine.world().CreateObject("Waiters");
  for (int i = 0; i < 10000; ++i) {
    Waiter& w = o.AddComponent<Waiter>();
    w.StartRoutine(w.Loop());
  }
  // Runs once untimed, keeping the routines' first frame out of the measurement.
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.SetLabel("one frame resuming 10000 live routines");
}
BENCHMARK(RoutineResumption)->Unit(benchmark::kMicrosecond);

void TemplateCopy50(benchmark::State& state) {
  Engine engine;
  GameObject& root = engine.world().CreateObject("Root");
  root.SetActive(false);
  std::vector<GameObject*> all{&root};
  for (int i = 1; i < 50; ++i) {
    // Three children per parent: parts 1 to 3 hang under the root, 4 to 6 under Part1, and Part49
    // under Part16, four levels below the root.
    GameObject& child = engine.world().CreateObject("Part" + std::to_string(i), all[static_cast<size_t>(i - 1) / 3]);
    Ticker& t = child.AddComponent<Ticker>();
    t.target.Reset(&root);
    all.push_back(&child);
  }
  for (auto _ : state) {
    GameObject& copy = engine.world().Copy(root, Vec3(0), Quat(1, 0, 0, 0));
    engine.world().Destroy(copy);
    // Timed too, with a zero time step, so the figure is copy, destroy and one frame together.
    engine.RunFrame(0);
  }
  state.SetLabel("copy and remove a 50-object hierarchy with 49 components");
}
BENCHMARK(TemplateCopy50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
