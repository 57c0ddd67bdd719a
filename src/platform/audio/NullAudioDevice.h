#pragma once
// The silent backend. It keeps a virtual clock advanced by Update(dt) and models each voice's
// length, pitch, loop and pause, so a headless run hears nothing but behaves like a player's run:
// a clip at pitch 1.2 ends after Length()/1.2 seconds of updates, a held voice does not advance.
#include <cstddef>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace rb {

class NullAudioDevice final : public AudioDevice {
 public:
  /// What one active voice is doing, for inspection by tests and debug views.
  struct VoiceState {
    VoiceId id;
    ClipPtr clip;
    VoiceParams params;
    double time = 0.0;  ///< seconds into the clip
    bool paused = false;
  };

  /// `maxVoices` voices may be active at once; further starts return an empty voice.
  explicit NullAudioDevice(std::size_t maxVoices = 256);

  std::string_view Name() const override { return "silent"; }
  bool IsSilent() const override { return true; }
  [[nodiscard]] VoiceId StartVoice(const ClipPtr& clip, const VoiceParams& params,
                                   bool paused) override;
  void SetVoiceParams(VoiceId voice, const VoiceParams& params) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoiceActive(VoiceId voice) const override;
  double VoiceTime(VoiceId voice) const override;
  std::size_t ActiveVoiceCount() const override;
  void Update(double dt) override;

  /// Every active voice, in start order of their slots.
  std::vector<VoiceState> ActiveVoices() const;
  /// Seconds the virtual clock has advanced since the device was made.
  double Clock() const { return clock_; }

 private:
  struct Slot {
    uint32_t generation = 1;
    bool active = false;
    VoiceState state;
  };

  // Shared by the const and non-const lookups.
  template <class Self>
  static auto* FindIn(Self& self, VoiceId voice);
  Slot* Find(VoiceId voice);
  const Slot* Find(VoiceId voice) const;
  void Release(Slot& slot);

  std::size_t maxVoices_ = 256;
  std::vector<Slot> slots_;
  double clock_ = 0.0;
  bool reportedFull_ = false;
};

}  // namespace rb
