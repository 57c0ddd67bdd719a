#pragma once
// What the game state asks of the background-music player that sits on its child 1. The music
// player implements it; GameData skips the music when no child carries one.
namespace rb {

class MusicControl {
 public:
  virtual ~MusicControl() = default;
  /// Starts a random track unless one is playing or music is muted.
  virtual void PlayMusic() = 0;
  /// Stops, then PlayMusic: a new random track.
  virtual void ResetMusic() = 0;
  /// Stops the music source.
  virtual void StopMusic() = 0;
};

}  // namespace rb
