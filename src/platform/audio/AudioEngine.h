#pragma once
// The audio service of the running game: owns the AudioSystem, loads clips named by data
// ("sounds/punch_1" → assets/sounds/punch_1.json, synthesised once and kept; on the silent
// backend, which only times clips, when something first reads the samples), and keeps every
// AudioSource and the AudioListener in step with their objects.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace rb {

class AudioSource;
class AudioListener;

class AudioEngine final : public EngineSystem {
 public:
  /// `backend` Silent for headless runs and tests; OpenAl falls back to silence by itself.
  AudioEngine(Engine& engine, std::string assetsDir, AudioBackend backend);
  ~AudioEngine() override;

  AudioSystem& System() { return *system_; }
  /// A clip by asset path ("sounds/punch_1"); null with `error` when it cannot be made.
  ClipPtr LoadClip(const std::string& path, std::string& error);

  /// Master volume in [0, 1] and pause of every source (the listener's).
  void SetListenerVolume(float volume) { system_->SetListenerVolume(volume); }
  float ListenerVolume() const { return system_->ListenerVolume(); }
  void SetListenerPaused(bool paused) { system_->SetListenerPaused(paused); }
  bool ListenerPaused() const { return system_->IsListenerPaused(); }

  /// Called by the components.
  void Attach(AudioSource& source);
  void Detach(AudioSource& source);
  void SetActiveListener(AudioListener* listener);
  void ClearListener(AudioListener* listener);

  void AfterEndOfFrame() override;

  /// The engine's audio service, or null when none is installed.
  static AudioEngine* Of(Engine& engine) { return engine.Service<AudioEngine>(); }

 private:
  std::string assetsDir_;
  std::unique_ptr<AudioSystem> system_;
  std::map<std::string, ClipPtr> clips_;
  std::vector<AudioSource*> sources_;
  AudioListener* listener_ = nullptr;
  Engine* engine_ = nullptr;
};

/// Adds the audio service to the engine and installs the loader for sound fields in data.
AudioEngine& InstallAudioEngine(Engine& engine, std::string assetsDir, AudioBackend backend);
/// Registers AudioSource and AudioListener.
void RegisterAudioComponents();

}  // namespace rb
