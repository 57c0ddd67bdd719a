/*
 * Loads a sound source from scene JSON and plays it through the engine's frame loop, using the
 * real assets folder but a silent audio backend. The fixture registers the audio component types
 * and installs the audio engine before a loader reads a scene. Time passes only through Seconds,
 * which runs whole frames, so playback is checked by stepping and then asking the source whether
 * it still plays.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"

namespace rb {
namespace {

class AudioComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents();
    audio = &InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
  }
  // The frame count is cut to a whole number, so the time run can fall up to a frame short; half a
  // second is exactly 30 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.RunFrame(1.0f / 60.0f);
  }
  Engine engine;
  AudioEngine* audio = nullptr;
};

TEST_F(AudioComponents, DataNamesAClipThatPlaysForItsLengthAndStopsWithItsObject) {
  DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Sound.json", R"({"objects": [
      {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/music_sunny", "pitch": 2}]}]})",
                                   error))
      << error;
  AudioSource* src = engine.world().FindComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  ASSERT_TRUE(src->clip);
  const double length = src->clip.Get()->Length();
  ASSERT_GT(length, 4.0);
  src->Play();
  Seconds(0.5f);
  EXPECT_TRUE(src->IsPlaying());
  // At pitch 2 the clip is over in half its length.
  Seconds(static_cast<float>(length / 2) + 0.2f);
  EXPECT_FALSE(src->IsPlaying());

  src->Play();
  audio->SetListenerPaused(true);
  // A full clip length is twice what the sound needs at pitch 2, so it would have ended long ago
  // if the pause did not hold it.
  Seconds(static_cast<float>(length));
  EXPECT_TRUE(src->IsPlaying()) << "a paused listener holds the sound";
  audio->SetListenerPaused(false);
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->IsPlaying()) << "deactivating the object stops its sound";
}

TEST_F(AudioComponents, AMissingClipIsALoadErrorNamingTheField) {
  DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  EXPECT_FALSE(loader.LoadSceneText("scenes/Sound.json", R"({"objects": [
      {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/nothing_here"}]}]})",
                                    error));
  // The 2 is the line within the JSON text: the object starts after the first line break of the
  // raw string.
  EXPECT_NE(error.find("scenes/Sound.json:2: Speaker: AudioSource.clip:"), std::string::npos) << error;
}

}  // namespace
}  // namespace rb
