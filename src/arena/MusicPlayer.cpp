/*
 * Picks a random track from the game data on the parent object and plays it through the audio
 * source on its own object. Both are looked up at creation, and without either no track starts.
 */
#include "arena/MusicPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/system/Random.h"

namespace rb {

void MusicPlayer::OnCreate() {
  GameObject* parent = gameObject().Parent();
  gameData.Reset(parent ? parent->GetComponent<GameData>() : nullptr);
  au.Reset(gameObject().GetComponent<AudioSource>());
}

void MusicPlayer::PlayMusic() {
  AudioSource* source = au.Get();
  GameData* data = gameData.Get();
  if (!source || !data) return;
  if (source->IsPlaying() || data->musicMute != 0 || data->musicBg.empty()) return;
  const int pick = GlobalRandom().Range(0, static_cast<int>(data->musicBg.size()));
  source->SetClip(data->musicBg[static_cast<size_t>(pick)]);
  source->Play();
}

void MusicPlayer::ResetMusic() {
  // Stopping comes first because PlayMusic does nothing while the source still plays.
  StopMusic();
  PlayMusic();
}

void MusicPlayer::StopMusic() {
  if (AudioSource* source = au.Get()) source->Stop();
}

}  // namespace rb
