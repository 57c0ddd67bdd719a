// How long the first scene takes to load with the whole catalogue: every skin, weapon, item and
// effect template parsed and instantiated, and the game state's start-up (catalogue check,
// LoadGame over a saved profile, graphics and audio settings).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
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
#include "app/GameComponents.h"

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
  // The first scene's catalogue names the fighter, weapons and screens: every type the game has.
  RegisterGameComponents();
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

// SaveGame into a profile file on disk (WAL, synchronous writes), as the game saves after a match
// or a purchase: once with nothing changed since the last save, once with every saved list and
// most counters changed.
struct SaveRun {
  Run run;
  std::filesystem::path dir;
  GameData* data = nullptr;
};

std::unique_ptr<SaveRun> StartForSaving(benchmark::State& state) {
  RegisterGameComponents();
  auto s = std::make_unique<SaveRun>();
  s->dir = std::filesystem::temp_directory_path() / ("rb_bench_save_" + std::to_string(::getpid()));
  std::filesystem::remove_all(s->dir);
  std::filesystem::create_directories(s->dir);
  auto opened = PreferencesStore::Open(s->dir / "prefs.sqlite");
  if (!opened.store) {
    state.SkipWithError("cannot open a profile file");
    return nullptr;
  }
  s->run.store = std::move(*opened.store);
  s->run.app.SetAssetsDir(RB_ASSETS_DIR);
  s->run.engine.SetService(&s->run.app);
  s->run.engine.SetService(&s->run.store);
  InstallRenderSystem(s->run.engine, RB_ASSETS_DIR);
  InstallUiAssets(RB_ASSETS_DIR);
  AssetLoader<AudioClip>::load = [](const std::string& path, std::string&) {
    return AudioClip::FromFloat(path, std::vector<float>(16, 0.0f));
  };
  s->run.loader = std::make_unique<DataLoader>(s->run.engine.world(), RB_ASSETS_DIR);
  std::string error;
  if (!s->run.loader->Install(error) || !s->run.engine.world().LoadSceneNow("Splash", error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  GameObject* o = s->run.engine.world().FindWithTag(GameData::kTag);
  s->data = o ? o->GetComponent<GameData>() : nullptr;
  if (!s->data) state.SkipWithError("no game state");
  else s->data->SaveGame();
  return s;
}

void Finish(std::unique_ptr<SaveRun>& s) {
  if (!s) return;
  const std::filesystem::path dir = s->dir;
  s.reset();
  std::filesystem::remove_all(dir);
  AssetLoader<AudioClip>::load = nullptr;
}

void BM_SaveGameUnchanged(benchmark::State& state) {
  auto s = StartForSaving(state);
  if (s && s->data) {
    for (auto _ : state) s->data->SaveGame();
  }
  Finish(s);
}

void BM_SaveGameEverythingChanged(benchmark::State& state) {
  auto s = StartForSaving(state);
  if (s && s->data) {
    GameData& g = *s->data;
    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++round;
      for (int* counter : {&g.goldCount, &g.gemCount, &g.playerLvl, &g.selectedSkin, &g.selectedWeapon, &g.selectedStage,
                           &g.selectedLevel, &g.cameraMode, &g.graphicSetting, &g.joystickSetting, &g.dayCount, &g.weekCount,
                           &g.bestRecord1, &g.bestRecord2, &g.playerRank, &g.autoAddAlly, &g.autoAttacker})
        *counter += round % 2 ? 1 : -1;
      g.playerName = round % 2 ? "Bench A" : "Bench B";
      g.playerLvlProgress += 1.0f;
      g.playtimeTime += 1.0f;
      for (std::vector<int>* list : {&g.skinUnlock, &g.skinAdUnlock, &g.weaponUnlock, &g.weaponAdUnlock, &g.itemUnlock,
                                     &g.itemAmount, &g.stageUnlock, &g.stageComplete, &g.questUnlock, &g.questCompleted,
                                     &g.teamSkin, &g.teamWeapon, &g.questIndex, &g.playtimeRewardType, &g.playtimeRewardNo})
        for (int& v : *list) v += round % 2 ? 1 : -1;
      state.ResumeTiming();
      g.SaveGame();
    }
  }
  Finish(s);
}

BENCHMARK(BM_FirstSceneCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSceneWithSynthesisedSounds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveGameUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameEverythingChanged)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace rb

BENCHMARK_MAIN();
