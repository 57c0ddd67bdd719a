// The OpenAL Soft backend on OpenAL Soft's own null output: real mixing, no speakers. Timing is
// real time here, so checks compare playback offsets with each other, never with a stopwatch.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSystem.h"

namespace rb {
namespace {

// OpenAL Soft reads its driver list once, at the first device opened in the process, so it is
// set before main runs rather than in a fixture.
const bool kNullDriverSelected = [] {
  setenv("ALSOFT_DRIVERS", "null", 1);
  return true;
}();

using namespace std::chrono_literals;

class OpenAlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNullDriverSelected);
    audio = std::make_unique<AudioSystem>(OpenAudioDevice());
    ASSERT_FALSE(audio->Device().IsSilent()) << "OpenAL Soft's null output did not open";
  }

  // Runs frames until `source` stops or `limit` passes; true when it stopped.
  bool WaitUntilStopped(SourceId source, std::chrono::milliseconds limit = 3000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (audio->IsPlaying(source)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(5ms);
      audio->Update(0.005);
    }
    return true;
  }

  test::MessageCapture messages;
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(OpenAlDeviceTest, SourcesReportPlayingThenStopped) {
  EXPECT_EQ(audio->Device().Name(), "OpenAL Soft");
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.15));
  audio->Play(s);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_TRUE(WaitUntilStopped(s));
  audio->Update(0.0);
  EXPECT_EQ(audio->Device().ActiveVoiceCount(), 0u);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(OpenAlDeviceTest, PitchAdvancesPlaybackByItsFactor) {
  const ClipPtr clip = test::ClipOfLength(3.0);
  const SourceId normal = audio->CreateSource();
  const SourceId fast = audio->CreateSource();
  audio->SetClip(normal, clip);
  audio->SetClip(fast, clip);
  audio->SetPitch(fast, 1.2f);
  audio->Play(normal);
  audio->Play(fast);
  std::this_thread::sleep_for(100ms);
  const double normalStart = audio->PlaybackTime(normal);
  const double fastStart = audio->PlaybackTime(fast);
  std::this_thread::sleep_for(600ms);
  const double normalGain = audio->PlaybackTime(normal) - normalStart;
  const double fastGain = audio->PlaybackTime(fast) - fastStart;
  ASSERT_GT(normalGain, 0.2);
  EXPECT_NEAR(fastGain / normalGain, 1.2, 0.05);
}

TEST_F(OpenAlDeviceTest, OneShotOverPlayingClipLeavesBothSounding) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.8));
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(0.1));
  EXPECT_EQ(audio->Device().ActiveVoiceCount(), 2u);
  std::this_thread::sleep_for(300ms);
  audio->Update(0.3);
  EXPECT_EQ(audio->Device().ActiveVoiceCount(), 1u);  // the one-shot is over, the clip is not
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_TRUE(WaitUntilStopped(s));
}

TEST_F(OpenAlDeviceTest, ListenerPauseFreezesPlaybackAndResumeContinues) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.6));
  audio->Play(s);
  std::this_thread::sleep_for(100ms);
  audio->SetListenerPaused(true);
  const double heldAt = audio->PlaybackTime(s);
  std::this_thread::sleep_for(800ms);  // longer than the clip
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), heldAt);

  audio->SetListenerPaused(false);
  std::this_thread::sleep_for(100ms);
  EXPECT_GT(audio->PlaybackTime(s), heldAt);
  EXPECT_TRUE(WaitUntilStopped(s));
}

TEST_F(OpenAlDeviceTest, SoundStartedDuringThePauseBeginsOnResume) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.2));
  audio->SetListenerPaused(true);
  audio->Play(s);
  std::this_thread::sleep_for(300ms);
  audio->Update(0.3);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  audio->SetListenerPaused(false);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_TRUE(WaitUntilStopped(s));
}

TEST_F(OpenAlDeviceTest, LoopingSourceOutlivesItsClip) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.1));
  audio->SetLoop(s, true);
  audio->Play(s);
  std::this_thread::sleep_for(400ms);
  audio->Update(0.4);
  EXPECT_TRUE(audio->IsPlaying(s));
  audio->Stop(s);
  EXPECT_FALSE(audio->IsPlaying(s));
}

TEST_F(OpenAlDeviceTest, SecondDeviceInTheProcessFallsBackToSilence) {
  const std::unique_ptr<AudioDevice> second = OpenAudioDevice();
  EXPECT_TRUE(second->IsSilent());
  EXPECT_EQ(messages.Count(AudioMessageLevel::Warning), 1u);
}

TEST_F(OpenAlDeviceTest, ClipsCanBeReleasedWhileTheDeviceRuns) {
  const SourceId s = audio->CreateSource();
  {
    ClipPtr clip = test::ClipOfLength(0.05);
    audio->PlayOneShot(s, clip);
    audio->PlayOneShot(s, AudioClip::FromPcm16("pcm", std::vector<int16_t>(2205, 1000)));
  }
  EXPECT_TRUE(WaitUntilStopped(s));
  audio->Update(0.0);  // frees both uploads; the sanitiser build checks nothing leaks
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace rb
