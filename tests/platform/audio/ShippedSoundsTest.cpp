// The game's own recipes in assets/sounds: they all load, sit at sensible levels without
// clipping, last as long as their job needs and differ from one another. Set
// RB_AUDIO_RENDER_DIR to a folder to also get each one as a WAV to listen to or measure.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavFile.h"

namespace rb {
namespace {

double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// Loaded once: synthesising the songs is the slowest part of the suite.
const SoundLibrary& Shipped() {
  static const SoundLibrary library = [] {
    SoundLibrary lib;
    const LibraryLoadReport report = lib.LoadDirectory(std::filesystem::path(RB_ASSETS_DIR) / "sounds");
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    return lib;
  }();
  return library;
}

struct Expectation {
  const char* name;
  double minSeconds, maxSeconds;
};

// What the game asks for, and how long each may last to stay short and punchy.
constexpr Expectation kEffects[] = {
    {"punch_1", 0.08, 0.4},        {"punch_2", 0.08, 0.4},         {"punch_3", 0.08, 0.4},
    {"hurt_strong_1", 0.2, 0.7},   {"hurt_strong_2", 0.2, 0.7},    {"hurt_light_1", 0.1, 0.45},
    {"hurt_light_2", 0.1, 0.45},   {"jump_1", 0.15, 0.6},          {"jump_2", 0.15, 0.6},
    {"button_click", 0.01, 0.08},  {"reward_chime", 0.4, 2.0},     {"level_up", 0.6, 2.5},
    {"notification_1", 0.05, 0.6}, {"notification_2", 0.05, 0.6},  {"notification_3", 0.05, 0.6},
    {"notification_4", 0.05, 0.6}, {"gun_shot", 0.1, 0.7},         {"explosion", 0.6, 2.5},
    {"splash", 0.25, 1.2},         {"chainsaw_motor", 0.3, 2.0},   {"whoosh", 0.15, 0.6},
};
constexpr Expectation kMusic[] = {
    {"music_sunny", 8.0, 60.0}, {"music_brawl", 8.0, 60.0}, {"music_bounce", 8.0, 60.0}};

void CheckLevels(const Expectation& e, double minRmsDb, double maxRmsDb) {
  SCOPED_TRACE(e.name);
  const ClipPtr clip = Shipped().Find(e.name);
  ASSERT_NE(clip, nullptr) << "missing from assets/sounds";
  const std::vector<float> s = test::SamplesOf(*clip);
  EXPECT_GE(clip->Length(), e.minSeconds);
  EXPECT_LE(clip->Length(), e.maxSeconds);
  EXPECT_LT(test::Peak(s), 0.99f);  // headroom below 0 dBFS
  EXPECT_GT(test::Peak(s), 0.2f);
  const double rms = Decibels(test::Rms(s));
  EXPECT_GE(rms, minRmsDb);
  EXPECT_LE(rms, maxRmsDb);
}

TEST(ShippedSounds, EffectsAreShortLoudEnoughAndNeverClip) {
  for (const Expectation& e : kEffects) CheckLevels(e, -32.0, -6.0);
}

TEST(ShippedSounds, SongsLoopLongEnoughAndSitUnderTheEffects) {
  for (const Expectation& e : kMusic) CheckLevels(e, -30.0, -10.0);
  // Under the effects: no song is louder than the quietest hit a fighter makes.
  double quietestHit = 0.0;
  for (const char* hit : {"punch_1", "punch_2", "punch_3", "hurt_light_1", "hurt_light_2"}) {
    const ClipPtr clip = Shipped().Find(hit);
    ASSERT_NE(clip, nullptr);
    const double peak = test::Peak(test::SamplesOf(*clip));
    quietestHit = quietestHit == 0.0 ? peak : std::min(quietestHit, peak);
  }
  for (const Expectation& e : kMusic) {
    const ClipPtr clip = Shipped().Find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(test::Peak(test::SamplesOf(*clip)), quietestHit) << e.name;
  }
}

TEST(ShippedSounds, LoopsWrapWithoutAClick) {
  for (const char* name : {"chainsaw_motor", "music_sunny", "music_brawl", "music_bounce"}) {
    SCOPED_TRACE(name);
    const ClipPtr clip = Shipped().Find(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> s = test::SamplesOf(*clip);
    // The step across the wrap is no larger than the steps the sound takes just before it.
    float nearby = 0.0f;
    for (std::size_t i = s.size() - 2000; i < s.size(); ++i) {
      nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), nearby * 1.5f);
  }
}

TEST(ShippedSounds, EverySoundIsDifferent) {
  const std::vector<std::string> names = Shipped().Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<float> a = test::SamplesOf(*Shipped().Find(names[i]));
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const std::vector<float> b = test::SamplesOf(*Shipped().Find(names[j]));
      // Correlation of the overlapping start: near 1 would mean a copy.
      const std::size_t n = std::min(a.size(), b.size());
      double ab = 0.0, aa = 0.0, bb = 0.0;
      for (std::size_t k = 0; k < n; ++k) {
        ab += static_cast<double>(a[k]) * b[k];
        aa += static_cast<double>(a[k]) * a[k];
        bb += static_cast<double>(b[k]) * b[k];
      }
      const double correlation = ab / std::sqrt(std::max(aa * bb, 1e-12));
      EXPECT_LT(correlation, 0.9) << names[i] << " and " << names[j] << " are nearly the same";
    }
  }
}

TEST(ShippedSounds, RenderToWavWhenAsked) {
  const char* dir = std::getenv("RB_AUDIO_RENDER_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set RB_AUDIO_RENDER_DIR to write the sounds as WAV files";
  std::filesystem::create_directories(dir);
  for (const std::string& name : Shipped().Names()) {
    const std::string error = WriteWavFile(*Shipped().Find(name), std::filesystem::path(dir) / (name + ".wav"));
    EXPECT_EQ(error, "");
  }
}

}  // namespace
}  // namespace rb
