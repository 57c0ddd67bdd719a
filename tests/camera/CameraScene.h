#pragma once
// A stage in miniature for the follow cameras: the match director (tagged as a stage's is), a
// plain object standing in for the watched fighter, a heads-up display with the look pad (its
// first child the eye) and a button on the right half of the screen, and the real camera rig
// template instanced as a stage instances it. Physics and the interface service run, so walls
// block the camera's line and the look input sees what the pointer is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/CameraCollider.h"
#include "camera/CameraComponents.h"
#include "camera/CameraController1.h"
#include "camera/CameraController2.h"
#include "camera/FPSCounter.h"
#include "fighter/FighterComponents.h"
#include "match/MainScript.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/AppServices.h"
#include "platform/ui/UiInstall.h"
#include "state/GameData.h"
#include "state/StateComponents.h"

namespace rb::camera_test {

inline constexpr const char* kStage = R"({ "objects": [
  { "name": "Director", "tag": "_MainScript", "components": [
    { "type": "MainScript", "gameCanvas": "Hud:GameCanvas", "camTarget": "Fighter",
      "camera1": "Cameras/Camera1Pivot/Camera1:Camera", "camera2": "Cameras/Camera2:Camera",
      "mainCamera": "Cameras/Camera2:Camera" } ] },
  { "name": "Fighter" },
  { "name": "Hud", "components": [ { "type": "Canvas" }, { "type": "RectTransform" },
      { "type": "GameCanvas", "vj4": "Hud/LookStick:Joystick" } ],
    "children": [
      { "name": "LookStick", "components": [
        { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-20, 500], "sizeDelta": [200, 200] },
        { "type": "Image", "color": "#00000000" }, { "type": "Joystick" } ],
        "children": [ { "name": "Eye", "components": [ { "type": "RectTransform", "sizeDelta": [40, 40] } ] } ] },
      { "name": "JumpBtn", "components": [
        { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-20, 20], "sizeDelta": [200, 200] },
        { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "Cameras", "template": "templates/camera/follow_cameras" }
] })";

class CameraScene {
 public:
  static constexpr float kStep = 0.02f;
  // Screen points (pixels, bottom-left origin) of the miniature display.
  static constexpr Vec2 kRightFree{1300, 400};
  static constexpr Vec2 kLeftFree{400, 400};
  static constexpr Vec2 kOnLookPad{1800, 600};
  static constexpr Vec2 kOnButton{1800, 120};

  /// `setUp` runs before the first frame, so the cameras' first-frame set-up sees what it sets.
  explicit CameraScene(const std::function<void(CameraScene&)>& setUp = {},
                       AppServices::DeviceType device = AppServices::DeviceType::Handheld)
      : loader(engine.world(), RB_ASSETS_DIR) {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterFighterComponents();
    RegisterUiComponents();
    RegisterCameraComponents();
    physics = &InstallPhysics(engine, RB_ASSETS_DIR);
    InstallUi(engine, RB_ASSETS_DIR);
    app.SetDevice(device);
    engine.SetService(&app);
    engine.SetService(&input);
    World& w = engine.world();
    // The game state is a plain record here: never activated, so it opens no store.
    GameObject& state = w.CreateDetached("GameData", nullptr, w.CurrentScene());
    data = &state.AddComponent<GameData>();
    std::string error;
    const bool loaded = loader.LoadSceneText("camera_stage", kStage, error);
    EXPECT_TRUE(loaded) << error;
    director = w.FindWithTag(MainScript::kTag)->GetComponent<MainScript>();
    director->gameData = data;
    fighter = director->camTarget.Get();
    GameObject* cameras = Find("Cameras");
    pivot = cameras->FindChild("Camera1Pivot");
    camera1 = cameras->FindChild("Camera1Pivot/Camera1");
    cam = cameras->FindChild("Camera2");
    rig = cameras->FindChild("Camera2/Rig");
    follow = camera1->GetComponent<CameraController1>();
    orbit = rig->GetComponent<CameraController2>();
    collider = rig->GetComponent<CameraCollider>();
    fps = cameras->FindChild("FpsCanvas/FpsTxt")->GetComponent<FPSCounter>();
    fps->gameData = data;
    if (setUp) setUp(*this);
    Frame();
  }

  GameObject* Find(const std::string& name) {
    for (GameObject* o : engine.world().Roots())
      if (o->Name() == name) return o;
    return nullptr;
  }

  /// One frame of `seconds` real time; at time scale 1 and 0.02 s it holds one physics step.
  void Frame(float seconds = kStep) {
    engine.RunFrame(seconds);
    input.BeginFrame();
  }
  void Frames(int n, float seconds = kStep) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }

  /// A static box on the default layer, `size` across, centred at `center` and turned to face
  /// `facing`.
  GameObject& Wall(const std::string& name, Vec3 center, Vec3 facing, Vec3 size = Vec3(8, 8, 0.2f), GameObject* parent = nullptr) {
    GameObject& o = engine.world().CreateObject(name, parent);
    o.transform().SetPosition(center);
    o.transform().SetRotation(LookRotation(facing));
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }

  Vec3 Focus() const { return fighter->transform().Position() + Vec3(0, 1.4f, 0); }

  Engine engine;
  DataLoader loader;
  InputState input;
  AppServices app;
  PhysicsSystem* physics = nullptr;
  GameData* data = nullptr;
  MainScript* director = nullptr;
  GameObject* fighter = nullptr;
  GameObject* pivot = nullptr;
  GameObject* camera1 = nullptr;
  GameObject* cam = nullptr;
  GameObject* rig = nullptr;
  CameraController1* follow = nullptr;
  CameraController2* orbit = nullptr;
  CameraCollider* collider = nullptr;
  FPSCounter* fps = nullptr;
};

inline ::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float tolerance) {
  if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is " << glm::length(a - b)
                                       << " from (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace rb::camera_test
