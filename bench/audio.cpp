// Costs of the audio module: synthesising recipes at start-up and running sources each frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundRecipeLoader.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(RB_ASSETS_DIR) / "sounds";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One effect recipe from text to clip: parse, synthesise, normalise.
void BM_SynthesizeEffect(benchmark::State& state, const char* name) {
  const std::string text = ReadText(kSounds / (std::string(name) + ".json"));
  double seconds = 0.0;
  for (auto _ : state) {
    const rb::ClipResult result = rb::SynthesizeRecipeText(text, name, kSounds);
    if (!result.IsOk()) state.SkipWithError(result.error.c_str());
    seconds = result.IsOk() ? result.clip->Length() : 0.0;
    benchmark::DoNotOptimize(result.clip);
  }
  state.counters["clip_seconds"] = seconds;
}
BENCHMARK_CAPTURE(BM_SynthesizeEffect, punch_1, "punch_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeEffect, hurt_strong_1, "hurt_strong_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeEffect, explosion, "explosion")->Unit(benchmark::kMicrosecond);

// A whole song, instruments read from their files.
void BM_SynthesizeSong(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    const rb::ClipResult result = rb::LoadSoundRecipe(kSounds / "music_brawl.json");
    if (!result.IsOk()) state.SkipWithError(result.error.c_str());
    seconds = result.IsOk() ? result.clip->Length() : 0.0;
    benchmark::DoNotOptimize(result.clip);
  }
  state.counters["clip_seconds"] = seconds;
}
BENCHMARK(BM_SynthesizeSong)->Unit(benchmark::kMillisecond);

// Start-up: every shipped sound and song, synthesised in parallel.
void BM_LoadShippedLibrary(benchmark::State& state) {
  for (auto _ : state) {
    rb::SoundLibrary library;
    const rb::LibraryLoadReport report = library.LoadDirectory(kSounds);
    if (!report.IsOk()) state.SkipWithError(report.errors.front().c_str());
    benchmark::DoNotOptimize(library.Size());
  }
}
BENCHMARK(BM_LoadShippedLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a busy match: N positional sources, the listener moving, one-shots starting and
// ending, on the silent device (what the module itself costs, without OpenAL's mixer).
void BM_AudioFrame(benchmark::State& state) {
  const auto sourceCount = static_cast<int>(state.range(0));
  rb::AudioSystem audio(std::make_unique<rb::NullAudioDevice>(1024));
  const rb::ClipPtr clip = rb::AudioClip::FromFloat("beep", std::vector<float>(4410, 0.1f));
  std::vector<rb::SourceId> sources;
  for (int i = 0; i < sourceCount; ++i) {
    const rb::SourceId s = audio.CreateSource();
    audio.SetSpatialBlend(s, 1.0f);
    audio.SetPosition(s, {static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
    audio.SetClip(s, clip);
    audio.SetLoop(s, true);
    audio.Play(s);
    sources.push_back(s);
  }
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame) * 0.016f;
    audio.SetListenerPose({t, 1.0f, 0.0f}, glm::angleAxis(t, glm::vec3{0.0f, 1.0f, 0.0f}));
    audio.PlayOneShot(sources[static_cast<std::size_t>(frame % sourceCount)], clip, 0.5f);
    audio.Update(1.0 / 60.0);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * sourceCount);
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
