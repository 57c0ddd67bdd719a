#pragma once
// A running engine (one per scene: make a new one for each case) with physics, a floor, the match director and a catalogue of the real skin and
// weapon templates, so a test can spawn fighters exactly as a match does and step them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighter/FighterComponents.h"
#include "weapons/WeaponsComponents.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiInstall.h"
#include "fighter/RagdollHand.h"
#include "state/GameData.h"
#include "state/WeaponMainInfo.h"
#include "state/StateComponents.h"
#include "ui/match/GameCanvas.h"

namespace rb::fighter_test {

class FighterScene {
 public:
  static constexpr float kDt = 0.02f;

  FighterScene() : loader(engine.world(), RB_ASSETS_DIR) {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterUiComponents();
    RegisterFighterComponents();
    // The fighter template carries its floating label, whose pictures are sprites.
    InstallUiAssets(RB_ASSETS_DIR);
    RegisterWeaponsComponents();
    physics = &InstallPhysics(engine, RB_ASSETS_DIR);
    // Weapons name their sounds; a silent engine loads them.
    InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
    engine.SetService(&input);
    World& w = engine.world();
    // The game state is a plain record here: never activated, so it opens no store.
    GameObject& state = w.CreateDetached("GameData", nullptr, w.CurrentScene());
    data = &state.AddComponent<GameData>();
    GameObject& canvasObject = w.CreateObject("GameCanvas");
    canvas = &canvasObject.AddComponent<GameCanvas>();
    moveStick = &w.CreateObject("MoveStick", &canvasObject).AddComponent<Joystick>();
    attackStick = &w.CreateObject("AttackStick", &canvasObject).AddComponent<Joystick>();
    canvas->vj = moveStick;
    canvas->vj3 = attackStick;
    GameObject& director = w.CreateObject("MainScript");
    director.SetTag(MainScript::kTag);
    mainScript = &director.AddComponent<MainScript>();
    mainScript->gameData = data;
    mainScript->gameCanvas = canvas;
    mainScript->startGame = true;
    Floor();
  }

  /// The skin and weapon templates by path; index i of each list is catalogue number i.
  void Catalogue(const std::vector<std::string>& skins, const std::vector<std::string>& weapons = {"templates/weapons/none"},
                 const std::vector<int>& tabs = {0}) {
    for (const std::string& s : skins) data->skin.push_back(Template(s));
    for (const std::string& wp : weapons) data->weapon.push_back(Template(wp));
    data->weaponTab = tabs;
  }
  GameObject* Template(const std::string& path) {
    std::string error;
    GameObject* t = loader.Template(path, error);
    EXPECT_NE(t, nullptr) << error;
    return t;
  }

  /// Copies the fighter template with its feet on the floor at `feet` (the root stands 1.4 m up).
  RagdollPlayer& Spawn(int skinNo, Vec3 feet = Vec3(0.0f), bool isPlayer = true, int health = 0, int weaponNo = 0) {
    GameObject* t = Template("templates/fighter/fighter");
    GameObject& copy = engine.world().Copy(*t, feet + Vec3(0.0f, 1.4f, 0.0f), Quat(1, 0, 0, 0));
    RagdollPlayer& rp = *copy.GetComponent<RagdollPlayer>();
    rp.skinNo = skinNo;
    rp.weaponNo = weaponNo;
    rp.isPlayer = isPlayer;
    rp.health = health;
    return rp;
  }

  /// Static box `size` wide whose centre is `center`, tagged and on the default layer.
  GameObject& Box(const std::string& name, Vec3 center, Vec3 size, Vec3 euler = Vec3(0.0f)) {
    GameObject& o = engine.world().CreateObject(name);
    o.transform().SetPosition(center);
    o.transform().SetEulerAngles(euler);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  GameObject& Floor() { return Box("Floor", Vec3(0, -0.5f, 0), Vec3(200, 1, 200)); }

  /// Holds the move stick at `value` (released at zero), as a thumb would.
  void HoldMove(Vec2 value) {
    if (value == Vec2(0.0f)) moveStick->Release();
    else moveStick->Hold(value);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }

  /// Angle in degrees between a part's up and the world's up.
  static float Tilt(const GameObject& part) {
    const Vec3 up = part.transform().Up();
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }

  /// Every transform of the fighter's hierarchy is finite.
  static bool AllFinite(const GameObject& o) {
    if (!IsFinite(o.transform().Position()) || !IsFinite(o.transform().Rotation())) return false;
    for (const GameObject* c : o.Children())
      if (!AllFinite(*c)) return false;
    return true;
  }

  Engine engine;
  DataLoader loader;
  InputState input;
  PhysicsSystem* physics = nullptr;
  GameData* data = nullptr;
  GameCanvas* canvas = nullptr;
  Joystick* moveStick = nullptr;
  Joystick* attackStick = nullptr;
  MainScript* mainScript = nullptr;
};

}  // namespace rb::fighter_test
