#pragma once
// A sound emitter on a scene object: its clip, volume, pitch and spatial blend; Play restarts the
// clip, PlayOneShot plays another clip over it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"

namespace rb {

class AudioEngine;

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;  // 0 flat, 1 fully positional
  float minDistance = 1;
  float maxDistance = 500;
  bool playOnEnable = false;
  bool ignoreListenerPause = false;

  /// Plays `clip` from its start (after applying the fields above).
  void Play();
  /// Plays another clip once over whatever plays; nothing for a null clip.
  void PlayOneShot(const ClipPtr& other, float volumeScale = 1);
  void PlayOneShot(const AssetRef<AudioClip>& other, float volumeScale = 1) { PlayOneShot(other.asset, volumeScale); }
  void Stop();
  /// True while anything this source started still sounds.
  bool IsPlaying() const;
  /// Sets the clip Play uses (stops what Play started when it differs).
  void SetClip(const AssetRef<AudioClip>& c);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Pushes the fields and the object's position to the mixer (the engine calls it each frame).
  void Sync();

  static void Reflect(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch)(
        "loop", &AudioSource::loop)("spatialBlend", &AudioSource::spatialBlend)("minDistance", &AudioSource::minDistance)(
        "maxDistance", &AudioSource::maxDistance)("playOnEnable", &AudioSource::playOnEnable)(
        "ignoreListenerPause", &AudioSource::ignoreListenerPause);
    f.Op("Play", &AudioSource::Play).Op("Stop", &AudioSource::Stop);
  }

 private:
  AudioEngine* audio_ = nullptr;
  SourceId id_{};
};

/// Where the game hears from: the engine follows the active listener's object.
class AudioListener : public Component {
 public:
  static constexpr const char* kTypeName = "AudioListener";
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<AudioListener>&) {}
};

}  // namespace rb
