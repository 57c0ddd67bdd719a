/*
 * Builds a game-state object with a sound and a button with a clicker, presses the button and
 * follows the audio source until it falls silent. The state object comes first because the
 * clicker's references are checked as soon as it is added, before any frame.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "state/ButtonClicker.h"
#include "state/GameData.h"
#include "state/StateComponents.h"

namespace rb {
namespace {

// A menu button with a clicker, and the game-state object whose audio source plays the click.
TEST(ButtonClicker, EachClickPlaysTheClickSoundOnceOnTheGameStateSource) {
  RegisterAudioComponents();
  RegisterStateComponents();
  Engine engine;
  InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
  GameObject& state = engine.world().CreateObject("GameState");
  // Stays inactive while it is put together and is switched on once its tag, clip and source are
  // in place.
  state.SetActive(false);
  state.SetTag(GameData::kTag);
  GameData& data = state.AddComponent<GameData>();
  data.buttonClick.path = "click";
  data.buttonClick.asset = AudioClip::FromFloat("click", std::vector<float>(4410, 0.2f));  // 0.1 s
  AudioSource& source = state.AddComponent<AudioSource>();
  state.SetActive(true);

  GameObject& button = engine.world().CreateObject("PlayBtn");
  Button& btn = button.AddComponent<Button>();
  ButtonClicker& clicker = button.AddComponent<ButtonClicker>();
  EXPECT_EQ(clicker.gameData.Get(), &data);
  EXPECT_EQ(clicker.au.Get(), &source);
  EXPECT_EQ(clicker.btn.Get(), &btn);

  EXPECT_FALSE(source.IsPlaying());
  btn.Press();
  EXPECT_TRUE(source.IsPlaying());
  // 12 frames are 0.2 seconds, twice the clip's length, so a looping sound would still be heard.
  for (int i = 0; i < 12; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(source.IsPlaying()) << "the click plays once and ends";
}

}  // namespace
}  // namespace rb
