/*
 * Mirrors component fields into a mixer source. The source is created with the component, kept
 * while it is disabled and destroyed with it; enabling attaches it to the per-frame sync and
 * disabling stops and detaches it. Playing syncs first, so fields changed since the last frame
 * take effect at once.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"

namespace rb {

void AudioSource::OnCreate() {
  // With no audio service this stays null and the methods below do nothing.
  audio_ = AudioEngine::Of(engine());
  if (audio_) id_ = audio_->System().CreateSource();
}

void AudioSource::OnEnable() {
  if (!audio_) return;
  audio_->Attach(*this);
  Sync();
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  if (!audio_) return;
  audio_->System().Stop(id_);
  audio_->Detach(*this);
}

void AudioSource::OnDestroy() {
  if (!audio_) return;
  // Harmless after OnDisable has already detached it: erasing an absent pointer changes nothing.
  audio_->Detach(*this);
  audio_->System().DestroySource(id_);
  id_ = {};
}

void AudioSource::Sync() {
  if (!audio_ || id_.IsEmpty()) return;
  AudioSystem& s = audio_->System();
  // Set only on a difference, since changing the clip stops what is playing.
  if (s.Clip(id_) != clip.asset) s.SetClip(id_, clip.asset);
  s.SetVolume(id_, volume);
  s.SetPitch(id_, pitch);
  s.SetLoop(id_, loop);
  s.SetSpatialBlend(id_, spatialBlend);
  // A minimum of 0 becomes 0.01, and a range of 5 to 2 is sent as 5 to 5.
  s.SetDistanceRange(id_, minDistance > 0 ? minDistance : 0.01f, std::max(maxDistance, minDistance));
  s.SetIgnoreListenerPause(id_, ignoreListenerPause);
  s.SetPosition(id_, transform().Position());
}

void AudioSource::Play() {
  if (!audio_ || !IsActiveAndEnabled()) return;
  Sync();
  audio_->System().Play(id_);
}

void AudioSource::PlayOneShot(const ClipPtr& other, float volumeScale) {
  if (!audio_ || !other || !IsActiveAndEnabled()) return;
  Sync();
  audio_->System().PlayOneShot(id_, other, volumeScale);
}

void AudioSource::Stop() {
  if (audio_) audio_->System().Stop(id_);
}

bool AudioSource::IsPlaying() const { return audio_ && !id_.IsEmpty() && audio_->System().IsPlaying(id_); }

void AudioSource::SetClip(const AssetRef<AudioClip>& c) {
  clip = c;
  Sync();
}

void AudioListener::OnEnable() {
  // The listener enabled last is the one followed.
  if (AudioEngine* a = AudioEngine::Of(engine())) a->SetActiveListener(this);
}

void AudioListener::OnDisable() {
  if (AudioEngine* a = AudioEngine::Of(engine())) a->ClearListener(this);
}

}  // namespace rb
