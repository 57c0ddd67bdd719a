/*
 * Checks how the music player picks, keeps and stops tracks, using a silent audio backend and
 * three generated clips. SetUp builds the game state with its music child while inactive, then
 * activates it and runs one frame so that the player has resolved its references before a test
 * starts. The tests drive the player directly and compare clip pointers to tell tracks apart.
 */
#include <gtest/gtest.h>

#include "arena/ArenaComponents.h"
#include "arena/MusicPlayer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/system/Random.h"
#include "state/StateComponents.h"

namespace rb {
namespace {

// The game-state object with its music child, as the first scene has them.
class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents();
    RegisterStateComponents();
    RegisterArenaComponents();
    InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
    GameObject& state = engine.world().CreateObject("GameState");
    state.SetActive(false);  // fields first, then the creation calls, as a scene load does
    data = &state.AddComponent<GameData>();
    for (int i = 0; i < 3; ++i) {
      AssetRef<AudioClip> track;
      track.path = "track" + std::to_string(i);
      track.asset = AudioClip::FromFloat(track.path, std::vector<float>(44100 * 10, 0.1f));
      data->musicBg.push_back(track);
    }
    // Makes the music player the second child of the game state rather than the first.
    engine.world().CreateObject("Catalogue", &state);
    GameObject& child = engine.world().CreateObject("MusicPlayer", &state);
    child.AddComponent<AudioSource>();
    player = &child.AddComponent<MusicPlayer>();
    state.SetActive(true);
    engine.RunFrame(1.0f / 60.0f);
  }
  const AudioClip* Playing() const { return player->au->clip.Get(); }
  Engine engine;
  GameData* data = nullptr;
  MusicPlayer* player = nullptr;
};

TEST_F(Music, FindsItsSourceAndTheGameStateAtCreation) {
  EXPECT_EQ(player->gameData.Get(), data);
  EXPECT_NE(player->au.Get(), nullptr);
}

TEST_F(Music, PlayWhilePlayingKeepsTheTrackAndResetDrawsANewOne) {
  // A fixed seed makes the sequence of draws the same on each run, so the coverage check below
  // cannot fail by chance now and then.
  GlobalRandom().Seed(3);
  player->PlayMusic();
  ASSERT_TRUE(player->au->IsPlaying());
  const AudioClip* first = Playing();
  for (int i = 0; i < 20; ++i) {
    player->PlayMusic();
    EXPECT_EQ(Playing(), first);
  }
  // Over many resets every track comes up: the draw covers the whole list.
  std::set<const AudioClip*> seen;
  // With three equally likely tracks, the chance that a given one is missed in 60 draws is
  // (2/3)^60, about 3 in 10^11.
  for (int i = 0; i < 60; ++i) {
    player->ResetMusic();
    EXPECT_TRUE(player->au->IsPlaying());
    seen.insert(Playing());
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Music, MutedMusicOnlyStops) {
  player->PlayMusic();
  // Muted while a track is playing, so ResetMusic has to stop it, and PlayMusic afterwards must
  // not start it again.
  data->musicMute = 1;
  player->ResetMusic();
  EXPECT_FALSE(player->au->IsPlaying());
  player->PlayMusic();
  EXPECT_FALSE(player->au->IsPlaying());
}

}  // namespace
}  // namespace rb
