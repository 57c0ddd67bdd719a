#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundRecipeLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rb {

AudioEngine::AudioEngine(Engine& engine, std::string assetsDir, AudioBackend backend)
    : assetsDir_(std::move(assetsDir)), engine_(&engine) {
  // Set before the device opens, so a warning about a failed open reaches the engine's log.
  SetAudioMessageSink([](AudioMessageLevel level, std::string_view message) {
    Log(level == AudioMessageLevel::Error ? LogLevel::Error : LogLevel::Warning, "audio", message);
  });
  AudioDeviceOptions options;
  options.backend = backend;
  system_ = std::make_unique<AudioSystem>(OpenAudioDevice(options));
}

AudioEngine::~AudioEngine() {
  // The loader captures a reference to this object and must not outlive it.
  AssetLoader<AudioClip>::load = nullptr;
  SetAudioMessageSink(nullptr);
}

ClipPtr AudioEngine::LoadClip(const std::string& path, std::string& error) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    error = "bad sound path \"" + path + "\"";
    return nullptr;
  }
  // Samples are made when something first reads them: the silent backend only times clips, and
  // OpenAL reads a clip when it is first played. Data names far more sounds than a session plays,
  // and making them all at load held a windowed start back by about 180 ms and 12 MB.
  const std::string file = assetsDir_ + "/" + path + ".json";
  ClipResult r = LoadSoundRecipeDeferred(file);
  if (!r.IsOk()) {
    error = r.error;
    return nullptr;
  }
  clips_[path] = r.clip;
  return r.clip;
}

void AudioEngine::Attach(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioEngine::Detach(AudioSource& source) { std::erase(sources_, &source); }

void AudioEngine::SetActiveListener(AudioListener* listener) { listener_ = listener; }

void AudioEngine::ClearListener(AudioListener* listener) {
  // If another listener took over before this one was disabled, the newer one stays.
  if (listener_ == listener) listener_ = nullptr;
}

void AudioEngine::AfterEndOfFrame() {
  if (listener_) {
    const Transform& t = listener_->transform();
    system_->SetListenerPose(t.Position(), t.Rotation());
  }
  // Fields may be changed directly by the game; pushing them once a frame keeps the mix in step.
  for (AudioSource* s : sources_) s->Sync();
  // Unscaled time, so slowing the game clock does not slow the mixer's.
  system_->Update(engine_->time().UnscaledDeltaTime());
}

AudioEngine& InstallAudioEngine(Engine& engine, std::string assetsDir, AudioBackend backend) {
  auto audio = std::make_unique<AudioEngine>(engine, std::move(assetsDir), backend);
  // The engine takes ownership here; the loader below uses the returned reference.
  AudioEngine& ref = engine.AddSystem(std::move(audio));
  AssetLoader<AudioClip>::kindName = "sound";
  AssetLoader<AudioClip>::load = [&ref](const std::string& path, std::string& error) {
    return ref.LoadClip(path, error);
  };
  return ref;
}

void RegisterAudioComponents() {
  ComponentRegistry::Get().Register<AudioSource>();
  ComponentRegistry::Get().Register<AudioListener>();
}

}  // namespace rb
