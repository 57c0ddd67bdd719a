#pragma once
// The background music: a random track of the game state's list, on the audio source of the
// game-state object's second child, so it plays on across scenes.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "state/GameData.h"
#include "state/MusicControl.h"

namespace rb {

class MusicPlayer : public Component, public MusicControl {
 public:
  static constexpr const char* kTypeName = "MusicPlayer";

  Ref<AudioSource> au;
  Ref<GameData> gameData;

  void OnCreate() override;
  /// Starts a random track of `gameData.musicBg` unless one plays or music is muted.
  void PlayMusic() override;
  /// Stops, then PlayMusic.
  void ResetMusic() override;
  void StopMusic() override;

  static void Reflect(Fields<MusicPlayer>& f) {
    f("au", &MusicPlayer::au)("gameData", &MusicPlayer::gameData);
    f.Op("PlayMusic", &MusicPlayer::PlayMusic).Op("ResetMusic", &MusicPlayer::ResetMusic).Op("StopMusic", &MusicPlayer::StopMusic);
  }
};

}  // namespace rb
