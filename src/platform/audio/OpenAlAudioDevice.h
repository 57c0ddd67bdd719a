#pragma once
// OpenAL Soft backend. Private to the audio module: the game reaches it through
// OpenAudioDevice. Only one may be open per process, because OpenAL has one current context.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace rb {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  /// Opens `deviceName` (empty: the default output). On failure returns null and says why in
  /// `error`; the caller decides how to fall back.
  [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName,
                                                               std::string& error);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string_view Name() const override { return "OpenAL Soft"; }
  bool IsSilent() const override { return false; }
  [[nodiscard]] VoiceId StartVoice(const ClipPtr& clip, const VoiceParams& params,
                                   bool paused) override;
  void SetVoiceParams(VoiceId voice, const VoiceParams& params) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoiceActive(VoiceId voice) const override;
  double VoiceTime(VoiceId voice) const override;
  std::size_t ActiveVoiceCount() const override;
  void Update(double dt) override;

  struct Impl;  // keeps OpenAL's types out of this header
  explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
