#pragma once
// Sound sources and the listener, on top of one output device.
//
// A source has a clip, volume, pitch, loop flag, spatial blend and position. Play restarts its
// clip; PlayOneShot plays a clip over whatever the source plays; the source "is playing" while
// anything it started still sounds (a held sound counts: it resumes when the listener unpauses).
// The listener has a volume (master gain), a pause that holds every source, and a pose.
// Single-threaded: call from the game's main thread. Calls on a destroyed or unknown source
// report a misuse and do nothing (queries return their defaults).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SpatialMix.h"

namespace rb {

/// A sound source. Reads as invalid once destroyed; a stale id never reaches a newer source.
struct SourceId {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0: no source

  bool IsEmpty() const { return generation == 0; }
  friend bool operator==(const SourceId&, const SourceId&) = default;
};

class AudioSystem {
 public:
  /// Plays through `device`; a null device is replaced by the silent one.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // --- Sources ---

  /// A new source: no clip, volume 1, pitch 1, no loop, blend 0, at the origin.
  [[nodiscard]] SourceId CreateSource();
  /// Stops everything the source plays and frees it; later calls with `source` are misuses.
  void DestroySource(SourceId source);
  /// True while `source` names a live source.
  bool IsValid(SourceId source) const;

  /// Sets the clip Play uses. A different clip stops the sound Play started (one-shots go on).
  void SetClip(SourceId source, ClipPtr clip);
  /// The clip Play uses; null when none.
  ClipPtr Clip(SourceId source) const;

  /// Plays the clip from its start, replacing what Play started before; one-shots go on. Does
  /// nothing without a clip. While the listener is paused the sound starts held.
  void Play(SourceId source);
  /// Plays `clip` once over whatever the source plays, at volume × `volumeScale` (clamped to
  /// [0, 4]). Does nothing for a null clip. Never loops.
  void PlayOneShot(SourceId source, const ClipPtr& clip, float volumeScale = 1.0f);
  /// Stops everything the source plays, one-shots included.
  void Stop(SourceId source);
  /// True while anything the source started still sounds (or is held by the listener's pause).
  bool IsPlaying(SourceId source) const;
  /// Seconds into the clip Play started (wrapped when looping); 0 when it is not playing.
  double PlaybackTime(SourceId source) const;

  /// Volume in [0, 1] (clamped); applies at once to everything the source plays.
  void SetVolume(SourceId source, float volume);
  float Volume(SourceId source) const;
  /// Pitch factor, clamped to [0.05, 4]; 1.2 plays 1.2 times faster and higher, for all its sounds.
  void SetPitch(SourceId source, float pitch);
  float Pitch(SourceId source) const;
  /// Whether the clip Play started wraps around; one-shots never loop.
  void SetLoop(SourceId source, bool loop);
  bool IsLooping(SourceId source) const;
  /// Spatial blend in [0, 1] (clamped): 0 flat, 1 fully positional (see SpatialMix.h).
  void SetSpatialBlend(SourceId source, float blend);
  float SpatialBlend(SourceId source) const;
  /// Distances (metres) of the inverse rolloff; `minDistance` > 0, `maxDistance` >= min.
  void SetDistanceRange(SourceId source, float minDistance, float maxDistance);
  /// World position (metres).
  void SetPosition(SourceId source, const glm::vec3& position);
  glm::vec3 Position(SourceId source) const;
  /// When set, the listener's pause does not hold this source (menu clicks while paused).
  void SetIgnoreListenerPause(SourceId source, bool ignore);

  // --- Listener ---

  /// Master gain in [0, 1] (clamped) over every source; 0 mutes all.
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume_; }
  /// Holds every source (except those that ignore it); unpausing resumes them where they were.
  void SetListenerPaused(bool paused);
  bool IsListenerPaused() const { return listenerPaused_; }
  /// Listener position and rotation (world; forward is rotation * +z).
  void SetListenerPose(const glm::vec3& position, const glm::quat& rotation);
  const ListenerPose& Listener() const { return listener_; }

  // --- Frame ---

  /// Once a frame with the real seconds since the last call: advances the device and forgets
  /// sounds that ended.
  void Update(double dt);

  /// The output in use (to ask whether it is silent, or to inspect it in tests).
  const AudioDevice& Device() const { return *device_; }
  /// Number of live sources.
  std::size_t SourceCount() const;

 private:
  struct Voice {
    VoiceId id;
    float scale = 1.0f;
    bool fromPlay = false;  // started by Play (loops, replaced by the next Play)
  };
  struct Source {
    uint32_t generation = 1;
    bool alive = false;
    ClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool ignorePause = false;
    SpatialSettings spatial;
    glm::vec3 position{0.0f};
    std::vector<Voice> voices;
  };

  Source* Find(SourceId source, const char* call);
  const Source* Find(SourceId source, const char* call) const;
  VoiceParams ParamsFor(const Source& source, const Voice& voice) const;
  bool IsHeld(const Source& source) const { return listenerPaused_ && !source.ignorePause; }
  void Start(Source& source, const ClipPtr& clip, float scale, bool fromPlay);
  void StopPlayVoice(Source& source);
  void Refresh(const Source& source);
  void RefreshAll();
  static bool IsFiniteValue(float value, const char* call);

  std::unique_ptr<AudioDevice> device_;
  std::vector<Source> sources_;
  std::vector<uint32_t> freeSlots_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  ListenerPose listener_;
};

}  // namespace rb
