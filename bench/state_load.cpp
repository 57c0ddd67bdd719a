// How long the first scene takes to load with the whole catalogue: every skin, weapon, item and
// effect template parsed and instantiated, and the game state's start-up (catalogue check,
// LoadGame over a saved profile, graphics and audio settings).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaComponents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/AppServices.h"
#include "platform/ui/UiInstall.h"
#include "state/GameData.h"
#include "state/StateComponents.h"

namespace rb {
namespace {

// A store that holds a save, so LoadGame reads every key.
PreferencesStore SavedProfile() {
  PreferencesStore store = PreferencesStore::OpenInMemory();
  (void)store.SetInt("hasPlayed", 1);
  (void)store.SetInt("gemCount", 1200);
  (void)store.SetText("playerName", "Bench");
  for (int i = 0; i < 64; ++i) (void)store.SetInt("skinUnlock" + std::to_string(i), i % 2);
  return store;
}

// One application start's services; made and torn down outside the timed part.
struct Run {
  Engine engine;
  AppServices app;
  PreferencesStore store = SavedProfile();
  std::unique_ptr<DataLoader> loader;
};

void LoadFirstScene(benchmark::State& state, bool synthesiseSounds) {
  RegisterStateComponents();
  RegisterAudioComponents();
  RegisterArenaComponents();
  RegisterRenderComponents();
  std::unique_ptr<Run> run;
  for (auto _ : state) {
    state.PauseTiming();
    run.reset();
    run = std::make_unique<Run>();
    run->app.SetAssetsDir(RB_ASSETS_DIR);
    run->engine.SetService(&run->app);
    run->engine.SetService(&run->store);
    InstallRenderSystem(run->engine, RB_ASSETS_DIR);
    InstallUiAssets(RB_ASSETS_DIR);
    if (synthesiseSounds) {
      InstallAudioEngine(run->engine, RB_ASSETS_DIR, AudioBackend::Silent);
    } else {
      // Sound fields get a silent clip, so the figure is the catalogue's own.
      AssetLoader<AudioClip>::load = [](const std::string& path, std::string&) {
        return AudioClip::FromFloat(path, std::vector<float>(16, 0.0f));
      };
    }
    state.ResumeTiming();

    run->loader = std::make_unique<DataLoader>(run->engine.world(), RB_ASSETS_DIR);
    std::string error;
    if (!run->loader->Install(error) || !run->engine.world().LoadSceneNow("Splash", error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    GameObject* o = run->engine.world().FindWithTag(GameData::kTag);
    benchmark::DoNotOptimize(o ? o->GetComponent<GameData>() : nullptr);
  }
  run.reset();
  AssetLoader<AudioClip>::load = nullptr;
}

void BM_FirstSceneCatalogue(benchmark::State& state) { LoadFirstScene(state, false); }
void BM_FirstSceneWithSynthesisedSounds(benchmark::State& state) { LoadFirstScene(state, true); }

BENCHMARK(BM_FirstSceneCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSceneWithSynthesisedSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rb

BENCHMARK_MAIN();
