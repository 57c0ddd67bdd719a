#pragma once
// The output backend: plays voices (one clip each) at a gain, pitch and direction. Sources,
// one-shots, the listener and spatial blend live above it in AudioSystem, so every backend
// shares one meaning for them. All calls come from one thread (the game's main thread).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace rb {

/// One playing clip on a device. Reads as inactive once the voice ends or is stopped.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0: no voice

  bool IsEmpty() const { return generation == 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// What a voice plays at; AudioSystem computes these from the source and the listener.
struct VoiceParams {
  float gain = 1.0f;   ///< final linear gain, in [0, 4]
  float pitch = 1.0f;  ///< playback rate factor (> 0): 1.2 plays 1.2 times faster and higher
  bool loop = false;   ///< wraps to the start instead of ending
  /// Unit direction of the sound seen from the listener: x right, y up, z forward.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Short backend name for diagnostics ("OpenAL Soft", "silent").
  virtual std::string_view Name() const = 0;
  /// True when nothing reaches a speaker (the silent backend).
  virtual bool IsSilent() const = 0;

  /// Starts `clip` from its beginning (held paused when `paused`). Empty when the clip is null or
  /// empty, or every voice is in use.
  [[nodiscard]] virtual VoiceId StartVoice(const ClipPtr& clip, const VoiceParams& params,
                                           bool paused) = 0;
  /// Changes a voice's parameters while it plays; ignored for an inactive voice.
  virtual void SetVoiceParams(VoiceId voice, const VoiceParams& params) = 0;
  /// Holds or releases a voice; a held voice keeps its place and stays active.
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  /// Ends a voice now; ignored for an inactive voice.
  virtual void StopVoice(VoiceId voice) = 0;
  /// True while the voice is playing or held; false once it ended or was stopped.
  virtual bool IsVoiceActive(VoiceId voice) const = 0;
  /// Seconds into the voice's clip (wrapped for a loop); 0 for an inactive voice.
  virtual double VoiceTime(VoiceId voice) const = 0;
  /// Number of active voices.
  virtual std::size_t ActiveVoiceCount() const = 0;

  /// Once a frame: `dt` seconds of real time have passed. Frees ended voices; the silent backend
  /// advances its clock by `dt`.
  virtual void Update(double dt) = 0;
};

/// Which backend OpenAudioDevice tries.
enum class AudioBackend {
  OpenAl,  ///< OpenAL Soft on a real output, falling back to Silent when it cannot open
  Silent,  ///< no output; a virtual clock models playback (headless runs, tests)
};

struct AudioDeviceOptions {
  AudioBackend backend = AudioBackend::OpenAl;
  std::string deviceName;        ///< OpenAL output device; empty: the system default
  std::size_t maxVoices = 256;   ///< voices that may sound at once (the silent backend's limit)
};

/// Opens an output. Never null: when OpenAL cannot open, one warning says why and the silent
/// backend is returned, so the game runs on without sound.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options = {});

}  // namespace rb
