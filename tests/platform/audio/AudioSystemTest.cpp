// Source and listener behaviour on the silent device, measured on its virtual clock.
#include "platform/audio/AudioSystem.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/NullAudioDevice.h"

namespace rb {
namespace {

// Playback ends are noticed only when Update runs, so measured times can be off by about a frame.
// The checks allow 1.01 frames, the extra hundredth absorbing rounding in the summed time.
constexpr double kFrame = 1.0 / 120.0;

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    // The raw pointer is taken before ownership moves into the system, so tests can look at the
    // device's voices while the system drives it.
    auto owned = std::make_unique<NullAudioDevice>();
    device = owned.get();
    audio = std::make_unique<AudioSystem>(std::move(owned));
  }

  void Advance(double seconds) {
    // Rounds instead of truncating, so a quotient that lands just under a whole number does not
    // lose a frame: 0.55 s is 66 frames.
    const auto frames = static_cast<int>(std::llround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) audio->Update(kFrame);
  }

  // Frames until `source` stops, in seconds (capped so a fault cannot hang the test).
  double TimeUntilStopped(SourceId source, double cap = 20.0) {
    double t = 0.0;
    while (audio->IsPlaying(source) && t < cap) {
      audio->Update(kFrame);
      t += kFrame;
    }
    return t;
  }

  // Gains come in the device's voice order. The volume test relies on the clip's voice coming
  // before the one-shot started after it.
  std::vector<float> VoiceGains() const {
    std::vector<float> gains;
    for (const auto& v : device->ActiveVoices()) gains.push_back(v.params.gain);
    return gains;
  }

  // Declared before the audio system, so it is capturing before the system is built and is
  // destroyed after it.
  test::MessageCapture messages;
  NullAudioDevice* device = nullptr;  // owned by `audio`
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSystemTest, PitchChangesPlayingTimeByItsFactor) {
  struct Case {
    float pitch;
    double expected;
  };
  const ClipPtr clip = test::ClipOfLength(1.2);
  // Expected time is length divided by pitch: 1.2 / 1.2 = 1.0 s and 1.2 / 0.5 = 2.4 s.
  for (const Case c : {Case{1.0f, 1.2}, Case{1.2f, 1.0}, Case{2.0f, 0.6}, Case{0.5f, 2.4}}) {
    SCOPED_TRACE(c.pitch);
    const SourceId s = audio->CreateSource();
    audio->SetClip(s, clip);
    audio->SetPitch(s, c.pitch);
    audio->Play(s);
    EXPECT_NEAR(TimeUntilStopped(s), c.expected, kFrame * 1.01);
    audio->DestroySource(s);
  }
}

TEST_F(AudioSystemTest, PitchChangedMidwayAppliesToTheRest) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(1.0));
  audio->Play(s);
  Advance(0.5);
  audio->SetPitch(s, 2.0f);  // the remaining half second of clip now takes a quarter second
  EXPECT_NEAR(TimeUntilStopped(s), 0.25, kFrame * 1.01);
}

TEST_F(AudioSystemTest, OneShotOverPlayingClipSoundsAlongsideUntilTheLongerEnds) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(1.0));
  audio->Play(s);
  Advance(0.2);
  // Started at 0.2 with 0.5 s to play, so it ends at 0.7, before the clip's end at 1.0. A one-shot
  // takes its own voice and does not replace the clip.
  audio->PlayOneShot(s, test::ClipOfLength(0.5));
  EXPECT_EQ(device->ActiveVoiceCount(), 2u);
  EXPECT_TRUE(audio->IsPlaying(s));

  Advance(0.55);  // t = 0.75: the one-shot ended at 0.7, the clip still plays
  EXPECT_EQ(device->ActiveVoiceCount(), 1u);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_NEAR(TimeUntilStopped(s), 0.25, kFrame * 1.01);
}

TEST_F(AudioSystemTest, SourceKeepsPlayingWhileALongerOneShotOutlivesItsClip) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.3));
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(1.0));
  Advance(0.5);
  // PlaybackTime follows only the clip started by Play, while IsPlaying also counts one-shots. At
  // 0.5 s the 0.3 s clip is over and the one-shot has half a second left.
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);  // the clip Play started is over
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_NEAR(TimeUntilStopped(s), 0.5, kFrame * 1.01);
}

TEST_F(AudioSystemTest, OneShotWithoutAClipOrOverNothingStillPlays) {
  const SourceId s = audio->CreateSource();
  audio->PlayOneShot(s, test::ClipOfLength(0.4), 0.5f);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_NEAR(TimeUntilStopped(s), 0.4, kFrame * 1.01);
  // A null clip starts nothing, so the source stays stopped.
  audio->PlayOneShot(s, nullptr);
  EXPECT_FALSE(audio->IsPlaying(s));
}

TEST_F(AudioSystemTest, PlayRestartsTheClipAndLeavesOneShotsAlone) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(1.0));
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(2.0));
  Advance(0.6);
  EXPECT_NEAR(audio->PlaybackTime(s), 0.6, kFrame);
  // Playing again rewinds the clip and reuses its place among the voices instead of layering a
  // second copy over the first.
  audio->Play(s);
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  EXPECT_EQ(device->ActiveVoiceCount(), 2u);  // one restarted clip, the same one-shot
  Advance(0.9);                               // t = 1.5: the first play would have ended at 1.0
  EXPECT_NEAR(audio->PlaybackTime(s), 0.9, kFrame);
}

TEST_F(AudioSystemTest, StopEndsTheClipAndEveryOneShot) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(1.0));
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(1.0));
  audio->PlayOneShot(s, test::ClipOfLength(1.0));
  // Stop clears three voices here: the clip and both one-shots.
  audio->Stop(s);
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_EQ(device->ActiveVoiceCount(), 0u);
}

TEST_F(AudioSystemTest, ChangingTheClipStopsWhatPlayStartedButNotOneShots) {
  const SourceId s = audio->CreateSource();
  const ClipPtr first = test::ClipOfLength(1.0);
  audio->SetClip(s, first);
  audio->Play(s);
  audio->SetClip(s, first);  // the same clip changes nothing
  EXPECT_EQ(device->ActiveVoiceCount(), 1u);
  audio->PlayOneShot(s, test::ClipOfLength(1.0));
  // A different clip ends the voice that Play started and does not start the new one. The single
  // voice left is the one-shot, which is why the playback time is 0 although the source still
  // counts as playing.
  audio->SetClip(s, test::ClipOfLength(1.0));
  EXPECT_EQ(device->ActiveVoiceCount(), 1u);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
}

TEST_F(AudioSystemTest, LoopPlaysOnUntilTurnedOff) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.5));
  audio->SetLoop(s, true);
  audio->Play(s);
  Advance(1.8);
  EXPECT_TRUE(audio->IsPlaying(s));
  // 1.8 s is three passes of 0.5 s plus 0.3 s.
  EXPECT_NEAR(audio->PlaybackTime(s), 0.3, kFrame);  // wrapped three times
  // Turning the loop off does not cut the sound: the current pass runs to its end, 0.2 s away.
  audio->SetLoop(s, false);
  EXPECT_NEAR(TimeUntilStopped(s), 0.2, kFrame * 1.01);
}

TEST_F(AudioSystemTest, OneShotsNeverLoop) {
  const SourceId s = audio->CreateSource();
  // The loop flag belongs to the source's clip; the one-shot still ends after one pass.
  audio->SetLoop(s, true);
  audio->PlayOneShot(s, test::ClipOfLength(0.5));
  EXPECT_NEAR(TimeUntilStopped(s), 0.5, kFrame * 1.01);
}

TEST_F(AudioSystemTest, ListenerPauseHoldsEverySourceAndUnpauseResumesWhereTheyWere) {
  const SourceId a = audio->CreateSource();
  const SourceId b = audio->CreateSource();
  audio->SetClip(a, test::ClipOfLength(1.0));
  audio->Play(a);
  audio->PlayOneShot(b, test::ClipOfLength(0.5));
  Advance(0.3);

  audio->SetListenerPaused(true);
  // Far longer than either sound, so both would have ended if time still counted for them.
  Advance(5.0);
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b));
  EXPECT_NEAR(audio->PlaybackTime(a), 0.3, kFrame);
  for (const auto& v : device->ActiveVoices()) EXPECT_TRUE(v.paused);

  audio->SetListenerPaused(false);
  // One frame more than b needs, so that its end has been noticed. That puts a just past 0.5 s,
  // hence the tolerance of two frames below.
  Advance(0.2 + kFrame);  // b had 0.2 s left
  EXPECT_FALSE(audio->IsPlaying(b));
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_NEAR(audio->PlaybackTime(a), 0.5, 2 * kFrame);
}

TEST_F(AudioSystemTest, SoundsStartedDuringThePauseWaitForIt) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(0.5));
  audio->SetListenerPaused(true);
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(0.5));
  Advance(1.0);
  EXPECT_TRUE(audio->IsPlaying(s));
  // A sound started under the pause counts as playing but has not moved, so its full half second
  // is still to come after the pause.
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  audio->SetListenerPaused(false);
  EXPECT_NEAR(TimeUntilStopped(s), 0.5, kFrame * 1.01);
}

TEST_F(AudioSystemTest, SourceThatIgnoresThePauseKeepsPlaying) {
  const SourceId menu = audio->CreateSource();
  const SourceId world = audio->CreateSource();
  // The flag is per source: the menu's quarter second runs out under the pause while the other
  // source is held.
  audio->SetIgnoreListenerPause(menu, true);
  audio->SetListenerPaused(true);
  audio->PlayOneShot(menu, test::ClipOfLength(0.25));
  audio->PlayOneShot(world, test::ClipOfLength(0.25));
  Advance(0.5);
  EXPECT_FALSE(audio->IsPlaying(menu));
  EXPECT_TRUE(audio->IsPlaying(world));
}

TEST_F(AudioSystemTest, VolumesMultiplyIntoEachVoiceAndApplyWhilePlaying) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(2.0));
  audio->SetVolume(s, 0.5f);
  audio->Play(s);
  audio->PlayOneShot(s, test::ClipOfLength(2.0), 0.5f);
  // Gain is listener volume times source volume times the one-shot's own scale. The one-shot gets
  // 0.5 * 0.5 = 0.25, and half of that once the listener is at 0.5. These values are exact in
  // binary, so they can be compared for equality.
  EXPECT_EQ(VoiceGains(), (std::vector<float>{0.5f, 0.25f}));

  audio->SetListenerVolume(0.5f);
  EXPECT_EQ(VoiceGains(), (std::vector<float>{0.25f, 0.125f}));
  audio->SetListenerVolume(0.0f);
  // At zero volume the voices stay active and keep their place; they are silent, not stopped.
  EXPECT_EQ(VoiceGains(), (std::vector<float>{0.0f, 0.0f}));

  audio->SetListenerVolume(3.0f);  // clamped to full
  audio->SetVolume(s, -1.0f);      // clamped to silent
  EXPECT_EQ(audio->ListenerVolume(), 1.0f);
  EXPECT_EQ(audio->Volume(s), 0.0f);
}

TEST_F(AudioSystemTest, SpatialBlendAttenuatesWithDistanceFromTheListener) {
  const SourceId s = audio->CreateSource();
  audio->SetClip(s, test::ClipOfLength(2.0));
  audio->SetPosition(s, {0.0f, 0.0f, 10.0f});
  audio->Play(s);
  EXPECT_EQ(VoiceGains(), std::vector<float>{1.0f});  // flat: distance does nothing

  audio->SetSpatialBlend(s, 1.0f);
  // With full blend the gain falls as one over the distance: 10 units give 0.1, and the move to z
  // = 8 below leaves 2 units and gives 0.5.
  EXPECT_NEAR(VoiceGains().at(0), 0.1f, 1e-6f);
  // The quaternion's first argument is w, so this is no rotation.
  audio->SetListenerPose({0.0f, 0.0f, 8.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(VoiceGains().at(0), 0.5f, 1e-6f);

  // Turned to face +x, the listener hears the source (ahead in world z) on its left.
  audio->SetListenerPose({0.0f, 0.0f, 8.0f},
                         glm::angleAxis(glm::radians(90.0f), glm::vec3{0.0f, 1.0f, 0.0f}));
  // The direction is given in the listener's own frame, so it changes with the listener's rotation
  // though neither position moved.
  const glm::vec3 heard = device->ActiveVoices().at(0).params.direction;
  EXPECT_NEAR(heard.x, -1.0f, 1e-5f);
  EXPECT_NEAR(heard.z, 0.0f, 1e-5f);
}

TEST_F(AudioSystemTest, CallsOnADestroyedSourceAreReportedAndDoNothing) {
  const SourceId old = audio->CreateSource();
  audio->SetClip(old, test::ClipOfLength(1.0));
  audio->Play(old);
  audio->DestroySource(old);
  EXPECT_EQ(device->ActiveVoiceCount(), 0u);

  const SourceId reused = audio->CreateSource();  // takes the freed slot
  // The index is reused, so it cannot tell the two sources apart on its own; the old id must still
  // be refused, or its calls would land on the new source.
  EXPECT_EQ(reused.index, old.index);
  EXPECT_FALSE(audio->IsValid(old));
  // Cleared so that the count below covers only the calls that follow and the first message is the
  // one from SetClip.
  messages.messages.clear();
  audio->SetClip(old, test::ClipOfLength(1.0));
  audio->Play(old);
  audio->SetVolume(old, 0.2f);
  EXPECT_FALSE(audio->IsPlaying(old));
  EXPECT_FALSE(audio->IsPlaying(reused));
  EXPECT_EQ(audio->Volume(reused), 1.0f);
  EXPECT_EQ(audio->Clip(reused), nullptr);
  // One error per call made with the old id: SetClip, Play, SetVolume and also the IsPlaying
  // query.
  EXPECT_EQ(messages.Count(AudioMessageLevel::Error), 4u);
  EXPECT_NE(messages.messages.at(0).text.find("SetClip"), std::string::npos);
  EXPECT_FALSE(audio->IsValid(SourceId{}));
}

TEST_F(AudioSystemTest, NonFiniteValuesAreRejectedAndTheOldValueKept) {
  const SourceId s = audio->CreateSource();
  audio->SetPitch(s, 1.5f);
  audio->SetPitch(s, std::nanf(""));
  audio->SetVolume(s, INFINITY);
  audio->SetPosition(s, {0.0f, NAN, 0.0f});
  // All zeros is finite but has no length, so it cannot be made a rotation and is refused like the
  // others.
  audio->SetListenerPose({0.0f, 0.0f, 0.0f}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
  // Refused because the near limit is greater than the far one.
  audio->SetDistanceRange(s, 5.0f, 1.0f);
  EXPECT_EQ(audio->Pitch(s), 1.5f);
  EXPECT_EQ(audio->Volume(s), 1.0f);
  EXPECT_EQ(audio->Position(s), glm::vec3(0.0f));
  EXPECT_EQ(audio->Listener().rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // One error for each refused call: pitch, volume, position, listener pose and distance range.
  EXPECT_EQ(messages.Count(AudioMessageLevel::Error), 5u);
}

TEST_F(AudioSystemTest, RunningOutOfVoicesSkipsSoundsWithOneWarning) {
  // Room for two voices. Of five one-shots the last three are skipped, but only the first skip is
  // reported, so a busy scene does not flood the log.
  auto owned = std::make_unique<NullAudioDevice>(2);
  AudioSystem small(std::move(owned));
  const SourceId s = small.CreateSource();
  for (int i = 0; i < 5; ++i) small.PlayOneShot(s, test::ClipOfLength(0.1));
  EXPECT_EQ(small.Device().ActiveVoiceCount(), 2u);
  EXPECT_EQ(messages.Count(AudioMessageLevel::Warning), 1u);
  // Longer than the 0.1 s sounds, so both voices are freed and the next one-shot finds room.
  small.Update(0.2);
  small.PlayOneShot(s, test::ClipOfLength(0.1));
  EXPECT_TRUE(small.IsPlaying(s));
}

TEST(AudioDeviceFallback, MissingDeviceFallsBackToSilenceWithOneMessage) {
  // Must exist before the device is opened, since that is when the fallback message is sent.
  test::MessageCapture messages;
  AudioDeviceOptions options;
  options.deviceName = "No Such Output Device";
  AudioSystem audio(OpenAudioDevice(options));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(messages.messages[0].text.find("No Such Output Device"), std::string::npos);
  EXPECT_TRUE(audio.Device().IsSilent());

  // The game runs on: sounds still play out their length on the silent device.
  const SourceId s = audio.CreateSource();
  audio.SetClip(s, test::ClipOfLength(0.1));
  audio.Play(s);
  EXPECT_TRUE(audio.IsPlaying(s));
  audio.Update(0.2);
  EXPECT_FALSE(audio.IsPlaying(s));
  // Still one message: playing on the fallback device adds none.
  EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(AudioDeviceFallback, NullDeviceGivenToTheSystemBecomesSilent) {
  AudioSystem audio(nullptr);
  EXPECT_TRUE(audio.Device().IsSilent());
}

}  // namespace
}  // namespace rb
