/*
 * Builds a stage in memory and steps it by hand at a fixed rate, so a test decides when time
 * passes. The constructor registers the component types and services, then makes the game state,
 * the display, the cameras and the spawn points. Start adds a director wired to them and activates
 * it, and Frames or FramesUntil then run the match. Tests change the game state before Start to
 * shape the set-up, and read or poke the public pointers between frames. Those pointers refer to
 * objects in the engine's world, so they hold only as long as the objects do.
 */
#pragma once
// A stage in miniature: the game state, the display's labels and buttons, two cameras, two spawn
// points and the director, set up exactly as a stage scene's load sets it up (fields first, then
// the creation calls). Fighters are copies of a bare fighter with no skin, so a test can run a
// whole match of game time cheaply.
#include <gtest/gtest.h>

#include <string>

#include "fighter/FighterComponents.h"
#include "weapons/WeaponsComponents.h"
#include "fighter/RagdollPlayer.h"
#include "match/AutoPanels.h"
#include "match/MainScript.h"
#include "match/MatchComponents.h"
#include "match/Spawner.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInstall.h"
#include "state/GameData.h"
#include "state/StateComponents.h"
#include "ui/match/GameCanvas.h"

namespace rb::match_test {

class MatchScene {
 public:
  // A step of 1/60 s, so 60 calls make a second of real time, and of game time at time scale 1.
  static constexpr float kDt = 1.0f / 60.0f;

  // Registrations and services come first, so they are in place before the first object is made.
  // The store is kept in memory, so settings saved by one test do not reach another.
  MatchScene() : store(PreferencesStore::OpenInMemory()) {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterUiComponents();
    RegisterFighterComponents();
    RegisterWeaponsComponents();
    RegisterMatchComponents();
    engine.SetService(&input);
    engine.SetService(&store);
    World& w = engine.world();
    // The game state is a plain record: never activated, so its start-up never runs.
    GameObject& state = w.CreateDetached("GameData", nullptr, w.CurrentScene());
    data = &state.AddComponent<GameData>();
    // The pattern fighters are copied from. It stays detached, so it takes no part in the match
    // itself.
    GameObject& fighter = w.CreateDetached("RagdollPlayer", nullptr, w.CurrentScene());
    fighter.AddComponent<RagdollPlayer>();
    data->ragdollPlayer = &fighter;
    data->names = {"Ann", "Bo", "Cy"};
    // One owned skin and one owned weapon leave a random choice among them a single result, which
    // tests can then expect.
    data->ownedSkin = {0};
    data->ownedWeapon = {0};
    data->unlockedSkin = {3, 4};
    data->unlockedWeapon = {6, 7};
    // -1 marks a slot with no choice made; one such slot in each list lets a test see both the
    // fallback and a chosen value.
    data->teamSkin = {-1, 1, 2, 3};
    data->teamWeapon = {0, 1, 2, -1};
    data->startupCount = 1;
    // The question about automatic allies counts as already put, so it does not stop time in the
    // middle of a test. A test that wants it sets this to 0 before Start.
    data->autoAddAllySent = 1;
    data->autoAttackerSent = 1;
    data->selectedStage = 2;

    GameObject& canvasObject = w.CreateObject("GameCanvas");
    canvas = &canvasObject.AddComponent<GameCanvas>();
    canvas->mainCanvas = &w.CreateObject("MainCanvas", &canvasObject);
    canvas->endCanvas = Panel("EndCanvas", canvasObject);
    canvas->deathCanvas = Panel("DeathCanvas", canvasObject);
    canvas->rankCanvas = Panel("RankCanvas", canvasObject);
    canvas->notiPanel = &w.CreateObject("NotiPanel", &canvasObject);
    canvas->timerTxt = Label("Timer", canvasObject);
    canvas->infoTxt = Label("Info", canvasObject);
    canvas->infoTitleTxt = Label("Title", canvasObject);
    canvas->winCountTxt = Label("Wins", canvasObject);
    canvas->killCountTxt = Label("Kills", canvasObject);
    canvas->startCounterTxt = Label("StartCounter", canvasObject);
    canvas->combatComboTxt = Label("Combo", canvasObject);
    canvas->killsComboTxt = Label("KillsCombo", canvasObject);
    GameObject& stop = w.CreateObject("StopTimeBtn", &canvasObject);
    canvas->stopTimeBtn = &stop.AddComponent<Button>();
    stopImage = &stop.AddComponent<ImageGraphic>();
    GameObject& ally = w.CreateObject("AllyBtn", &canvasObject);
    canvas->allyBtn = &ally.AddComponent<Button>();
    advert = &w.CreateObject("Advert", &ally);
    badge = &w.CreateObject("Badge", &ally);
    // The count hangs under the badge and so is hidden with it, while the badge, advert mark and
    // caption hang under the button itself.
    badgeLabel = &w.CreateObject("Count", badge).AddComponent<Text>();
    caption = &w.CreateObject("Caption", &ally).AddComponent<Text>();
    canvas->allySlider = &w.CreateObject("AllySlider", &canvasObject).AddComponent<Slider>();
    canvas->vj = &w.CreateObject("MoveStick", &canvasObject).AddComponent<Joystick>();
    canvas->vj3 = &w.CreateObject("AttackStick", &canvasObject).AddComponent<Joystick>();
    GameObject& question = w.CreateObject("AutoAllyPanel", &canvasObject);
    // Switched off before the panel component and its buttons are added, so that by the time the
    // question is shown both buttons are wired.
    question.SetActive(false);
    allyPanel = &question.AddComponent<AutoAllyPanel>();
    allyPanel->btn1 = &w.CreateObject("Btn1", &question).AddComponent<Button>();
    allyPanel->btn2 = &w.CreateObject("Btn2", &question).AddComponent<Button>();
    canvas->autoAllyPanel = &question;

    camera1 = &w.CreateObject("Camera1").AddComponent<SceneCamera>();
    camera2 = &w.CreateObject("Camera2").AddComponent<SceneCamera>();
    for (int i = 0; i < 2; ++i) {
      GameObject& point = w.CreateObject("Spawn" + std::to_string(i));
      // The two points lie 6 units apart along x, at a height of 1.4.
      point.transform().SetPosition(Vec3(static_cast<float>(i) * 6.0f, 1.4f, 0.0f));
      spawners.emplace_back(&point.AddComponent<Spawner>());
    }
  }

  /// Creates the director for `mode` (and `level`) the way a scene load does: fields, then calls.
  MainScript& Start(int mode, int level = 1) {
    // Written before the director is activated, because its set-up goes by them.
    data->selectedMode = mode;
    data->selectedLevel = level;
    World& w = engine.world();
    // Made detached so that the tag and the fields below are filled in before Activate runs the
    // creation calls; a director made live at once would start with them empty.
    GameObject& o = w.CreateDetached("MainScript", nullptr, w.CurrentScene());
    o.SetTag(MainScript::kTag);
    // Replaces the pointer to an earlier director but does not destroy that one; a test that plays
    // a second match has to do so before calling Start again.
    director = &o.AddComponent<MainScript>();
    director->gameData = data;
    director->gameCanvas = canvas;
    director->camera1 = camera1;
    director->camera2 = camera2;
    for (Spawner* s : spawners) director->spawners.emplace_back(s);
    w.Activate(o);
    return *director;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The frame runs before the input moves on, so a key event passed in before the call is
      // still there for the frame to read.
      engine.RunFrame(kDt);
      input.BeginFrame();
    }
  }
  /// Runs frames until `done` holds or `seconds` of game time have passed; the frames it took.
  template <class Done>
  int FramesUntil(Done done, float seconds) {
    // The limit is turned into a number of frames, cut to a whole one. It therefore runs out even
    // while the time scale is 0 and game time stands still.
    const int most = static_cast<int>(seconds / kDt);
    for (int i = 0; i < most; ++i) {
      // Asked before a frame is run, so a condition that already holds gives 0 and leaves the
      // scene untouched.
      if (done()) return i;
      Frames(1);
    }
    // The condition is not asked again after the last frame, so one that comes true just then also
    // gives -1. Callers that pass an always-false condition use this as a plain wait.
    return -1;
  }
  // The key is down for one frame and up for the next, so a call moves the match on by two frames
  // and a second call is a new press.
  void PressKey(Key key) {
    input.OnKey(key, true);
    Frames(1);
    input.OnKey(key, false);
    Frames(1);
  }

  // An unset label gives a text of its own, so it cannot pass for a label that is there but empty.
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : std::string("<none>"); }

  Engine engine;
  InputState input;
  PreferencesStore store;
  GameData* data = nullptr;
  GameCanvas* canvas = nullptr;
  ImageGraphic* stopImage = nullptr;
  GameObject* advert = nullptr;
  GameObject* badge = nullptr;
  Text* badgeLabel = nullptr;
  Text* caption = nullptr;
  SceneCamera* camera1 = nullptr;
  SceneCamera* camera2 = nullptr;
  // Copied into the director by Start, so changes made after that do not reach it.
  std::vector<Spawner*> spawners;
  MainScript* director = nullptr;
  AutoAllyPanel* allyPanel = nullptr;

 private:
  Text* Label(const std::string& name, GameObject& parent) {
    return &engine.world().CreateObject(name, &parent).AddComponent<Text>();
  }
  // Starts hidden, so finding it active later means that something has shown it.
  GameObject* Panel(const std::string& name, GameObject& parent) {
    GameObject& o = engine.world().CreateObject(name, &parent);
    o.SetActive(false);
    return &o;
  }
};

}  // namespace rb::match_test
