/*
 * Keeps sound sources in numbered slots and turns calls on them into voices on one output device.
 * Calls on a source look it up through Find; setters store the new value in the Source and then
 * push it to the voices already running, mostly through Refresh. Play and PlayOneShot both end in
 * Start and differ in the fromPlay flag, which decides looping and what the next Play replaces.
 * Gain, pitch and direction are worked out afresh in ParamsFor from source, voice and listener,
 * while the pause goes to the device on its own path. Ended voices stay listed until the next
 * Update or Start.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/audio/NullAudioDevice.h"

namespace rb {
namespace {

// Above zero, so a stored pitch is never zero or negative: SetPitch with 0 stores 0.05.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;
// One-shots may be boosted above their source's volume, which itself stops at 1.
constexpr float kMaxOneShotScale = 4.0f;

bool IsFiniteVec(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
}

// Needs no alive check, because DestroySource leaves a freed slot with an empty voice list.
AudioSystem::~AudioSystem() {
  for (Source& s : sources_) {
    for (const Voice& v : s.voices) device_->StopVoice(v.id);
  }
}

// Reuses the slot freed last, or appends one. Appending can move the whole vector, so a Source
// pointer or reference must not be kept across this call.
SourceId AudioSystem::CreateSource() {
  uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(sources_.size());
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  // The generation must survive the reset, since it is what tells this source from earlier ones in
  // the slot. A brand-new slot starts at 1, so the returned id is not empty.
  const uint32_t generation = s.generation;
  s = Source{};
  s.generation = generation;
  s.alive = true;
  return SourceId{index, generation};
}

void AudioSystem::DestroySource(SourceId source) {
  Source* s = Find(source, "DestroySource");
  if (s == nullptr) return;
  for (const Voice& v : s->voices) device_->StopVoice(v.id);
  // Advancing the generation makes old ids stale: after slot 3 is destroyed at generation 1, id
  // {3, 1} fails IsValid and the next source there gets {3, 2}. A wrap to 0 is skipped because 0
  // means no source.
  const uint32_t next = s->generation + 1 == 0 ? 1 : s->generation + 1;
  *s = Source{};
  s->generation = next;
  freeSlots_.push_back(source.index);
}

bool AudioSystem::IsValid(SourceId source) const {
  // The bounds test must come before the indexing. The alive test is needed too, since a freed
  // slot already carries the generation its next source will use.
  return !source.IsEmpty() && source.index < sources_.size() &&
         sources_[source.index].alive && sources_[source.index].generation == source.generation;
}

void AudioSystem::SetClip(SourceId source, ClipPtr clip) {
  Source* s = Find(source, "SetClip");
  // Setting the clip the source already has returns before the stop, so its sound goes on
  // undisturbed.
  if (s == nullptr || s->clip == clip) return;
  StopPlayVoice(*s);
  s->clip = std::move(clip);
}

ClipPtr AudioSystem::Clip(SourceId source) const {
  const Source* s = Find(source, "Clip");
  return s ? s->clip : nullptr;
}

void AudioSystem::Play(SourceId source) {
  Source* s = Find(source, "Play");
  if (s == nullptr || !s->clip) return;
  // Stopping first keeps at most one fromPlay voice per source, which PlaybackTime relies on.
  StopPlayVoice(*s);
  Start(*s, s->clip, 1.0f, true);
}

void AudioSystem::PlayOneShot(SourceId source, const ClipPtr& clip, float volumeScale) {
  Source* s = Find(source, "PlayOneShot");
  // A null clip is ignored silently, while a non-finite scale is reported. That check must precede
  // the clamp, because std::clamp passes NaN through.
  if (s == nullptr || !clip || !IsFiniteValue(volumeScale, "PlayOneShot")) return;
  Start(*s, clip, std::clamp(volumeScale, 0.0f, kMaxOneShotScale), false);
}

void AudioSystem::Stop(SourceId source) {
  Source* s = Find(source, "Stop");
  if (s == nullptr) return;
  for (const Voice& v : s->voices) device_->StopVoice(v.id);
  s->voices.clear();
}

bool AudioSystem::IsPlaying(SourceId source) const {
  const Source* s = Find(source, "IsPlaying");
  if (s == nullptr) return false;
  // Asks the device instead of testing for an empty list, since a listed voice may have ended
  // since the last Update.
  return std::any_of(s->voices.begin(), s->voices.end(),
                     [&](const Voice& v) { return device_->IsVoiceActive(v.id); });
}

double AudioSystem::PlaybackTime(SourceId source) const {
  const Source* s = Find(source, "PlaybackTime");
  if (s == nullptr) return 0.0;
  for (const Voice& v : s->voices) {
    if (v.fromPlay) return device_->VoiceTime(v.id);
  }
  return 0.0;
}

// Like the other setters that call Refresh, this changes sounds already running; later ones pick
// the value up when Start calls ParamsFor.
void AudioSystem::SetVolume(SourceId source, float volume) {
  Source* s = Find(source, "SetVolume");
  if (s == nullptr || !IsFiniteValue(volume, "SetVolume")) return;
  s->volume = std::clamp(volume, 0.0f, 1.0f);
  Refresh(*s);
}

float AudioSystem::Volume(SourceId source) const {
  const Source* s = Find(source, "Volume");
  return s ? s->volume : 0.0f;
}

void AudioSystem::SetPitch(SourceId source, float pitch) {
  Source* s = Find(source, "SetPitch");
  if (s == nullptr || !IsFiniteValue(pitch, "SetPitch")) return;
  s->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  Refresh(*s);
}

float AudioSystem::Pitch(SourceId source) const {
  const Source* s = Find(source, "Pitch");
  return s ? s->pitch : 1.0f;
}

void AudioSystem::SetLoop(SourceId source, bool loop) {
  Source* s = Find(source, "SetLoop");
  if (s == nullptr) return;
  // Turning the loop off reaches the running Play voice through Refresh; ParamsFor keeps it false
  // for one-shots either way.
  s->loop = loop;
  Refresh(*s);
}

bool AudioSystem::IsLooping(SourceId source) const {
  const Source* s = Find(source, "IsLooping");
  return s ? s->loop : false;
}

void AudioSystem::SetSpatialBlend(SourceId source, float blend) {
  Source* s = Find(source, "SetSpatialBlend");
  if (s == nullptr || !IsFiniteValue(blend, "SetSpatialBlend")) return;
  s->spatial.blend = std::clamp(blend, 0.0f, 1.0f);
  Refresh(*s);
}

float AudioSystem::SpatialBlend(SourceId source) const {
  const Source* s = Find(source, "SpatialBlend");
  return s ? s->spatial.blend : 0.0f;
}

void AudioSystem::SetDistanceRange(SourceId source, float minDistance, float maxDistance) {
  Source* s = Find(source, "SetDistanceRange");
  if (s == nullptr || !IsFiniteValue(minDistance, "SetDistanceRange") ||
      !IsFiniteValue(maxDistance, "SetDistanceRange")) {
    return;
  }
  // A bad range is refused whole rather than clamped, so the earlier pair stays in force. Equal
  // distances are accepted.
  if (minDistance <= 0.0f || maxDistance < minDistance) {
    ReportAudioMisuse("SetDistanceRange: needs 0 < minDistance <= maxDistance");
    return;
  }
  s->spatial.minDistance = minDistance;
  s->spatial.maxDistance = maxDistance;
  Refresh(*s);
}

void AudioSystem::SetPosition(SourceId source, const glm::vec3& position) {
  Source* s = Find(source, "SetPosition");
  if (s == nullptr) return;
  if (!IsFiniteVec(position)) {
    ReportAudioMisuse("SetPosition: position is not finite");
    return;
  }
  s->position = position;
  Refresh(*s);
}

glm::vec3 AudioSystem::Position(SourceId source) const {
  const Source* s = Find(source, "Position");
  return s ? s->position : glm::vec3{0.0f};
}

void AudioSystem::SetIgnoreListenerPause(SourceId source, bool ignore) {
  Source* s = Find(source, "SetIgnoreListenerPause");
  if (s == nullptr || s->ignorePause == ignore) return;
  // Must be stored before the loop, because IsHeld reads it. The held state is not part of
  // VoiceParams, so Refresh would not carry it.
  s->ignorePause = ignore;
  for (const Voice& v : s->voices) device_->SetVoicePaused(v.id, IsHeld(*s));
}

void AudioSystem::SetListenerVolume(float volume) {
  if (!IsFiniteValue(volume, "SetListenerVolume")) return;
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  RefreshAll();
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (listenerPaused_ == paused) return;
  listenerPaused_ = paused;
  for (const Source& s : sources_) {
    if (!s.alive) continue;
    for (const Voice& v : s.voices) device_->SetVoicePaused(v.id, IsHeld(s));
  }
}

void AudioSystem::SetListenerPose(const glm::vec3& position, const glm::quat& rotation) {
  const bool finiteRotation = std::isfinite(rotation.w) && std::isfinite(rotation.x) &&
                              std::isfinite(rotation.y) && std::isfinite(rotation.z);
  // A non-finite rotation is given norm 0, so the single test below turns away both it and a
  // near-zero one that could not be normalised.
  const float norm = finiteRotation ? glm::length(rotation) : 0.0f;
  if (!IsFiniteVec(position) || norm < 1e-6f) {
    ReportAudioMisuse("SetListenerPose: position or rotation is not finite");
    return;
  }
  listener_.position = position;
  // Stored at unit length: a rotation with w = 2 and the rest 0 has norm 2 and is kept as w = 1.
  listener_.rotation = rotation / norm;
  RefreshAll();
}

void AudioSystem::Update(double dt) {
  // The device advances first, so voices that end in this step are dropped in the same call.
  device_->Update(dt);
  for (Source& s : sources_) {
    std::erase_if(s.voices, [&](const Voice& v) { return !device_->IsVoiceActive(v.id); });
  }
}

std::size_t AudioSystem::SourceCount() const {
  // Freed slots stay in the vector, so its size would count too many.
  return static_cast<std::size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](const Source& s) { return s.alive; }));
}

AudioSystem::Source* AudioSystem::Find(SourceId source, const char* call) {
  if (!IsValid(source)) {
    ReportAudioMisuse(std::string(call) + ": unknown or destroyed source");
    return nullptr;
  }
  return &sources_[source.index];
}

const AudioSystem::Source* AudioSystem::Find(SourceId source, const char* call) const {
  if (!IsValid(source)) {
    ReportAudioMisuse(std::string(call) + ": unknown or destroyed source");
    return nullptr;
  }
  return &sources_[source.index];
}

// Gain is a plain product: listener 0.5, volume 0.8, scale 2 and mix gain 0.5 give 0.4. It is not
// capped here, and a one-shot scale can take it above 1.
VoiceParams AudioSystem::ParamsFor(const Source& source, const Voice& voice) const {
  const SpatialMix mix = ComputeSpatialMix(source.spatial, source.position, listener_);
  VoiceParams p;
  p.gain = listenerVolume_ * source.volume * voice.scale * mix.gain;
  p.pitch = source.pitch;
  p.loop = voice.fromPlay && source.loop;
  p.direction = mix.direction;
  return p;
}

void AudioSystem::Start(Source& source, const ClipPtr& clip, float scale, bool fromPlay) {
  // Drop ended voices first so a source fired every frame does not grow its list.
  std::erase_if(source.voices, [&](const Voice& v) { return !device_->IsVoiceActive(v.id); });
  // Built without an id first, because ParamsFor needs scale and fromPlay before the device can
  // hand one out.
  Voice voice{VoiceId{}, scale, fromPlay};
  voice.id = device_->StartVoice(clip, ParamsFor(source, voice), IsHeld(source));
  // An empty id means no voice was started, so nothing is listed.
  if (!voice.id.IsEmpty()) source.voices.push_back(voice);
}

void AudioSystem::StopPlayVoice(Source& source) {
  // The predicate runs once per voice, so stopping inside it stops and removes each match in one
  // pass.
  std::erase_if(source.voices, [&](const Voice& v) {
    if (!v.fromPlay) return false;
    device_->StopVoice(v.id);
    return true;
  });
}

void AudioSystem::Refresh(const Source& source) {
  for (const Voice& v : source.voices) device_->SetVoiceParams(v.id, ParamsFor(source, v));
}

void AudioSystem::RefreshAll() {
  for (const Source& s : sources_) {
    if (s.alive) Refresh(s);
  }
}

bool AudioSystem::IsFiniteValue(float value, const char* call) {
  if (std::isfinite(value)) return true;
  ReportAudioMisuse(std::string(call) + ": value is not finite");
  return false;
}

}  // namespace rb
