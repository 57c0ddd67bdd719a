#pragma once
// An engine with the interface toolkit and the match display's components, holding the game
// state as a plain record (never activated, so it opens no store). Tests load the real display
// and message templates into it and run frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "match/MatchComponents.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"
#include "state/GameData.h"
#include "ui/match/DesktopHint.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/MessageCanvas.h"
#include "ui/menu/ProgressLabels.h"

namespace rb::hud_test {

class HudWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HudWorld(glm::ivec2 screen = {1920, 1080}) : loader(engine.world(), RB_ASSETS_DIR) {
    RegisterCoreComponents();
    RegisterUiComponents();
    ComponentRegistry& r = ComponentRegistry::Get();
    r.Register<GameData>();
    r.Register<GameCanvas>();
    r.Register<MessageCanvas>();
    r.Register<DesktopHint>();
    RegisterMatchComponents();
    r.Register<PlayerLvlTxt>();
    r.Register<PlayerLvlProgressSlider>();
    r.Register<GemValue>();
    engine.SetService(&input);
    ui = &InstallUi(engine, RB_ASSETS_DIR);
    ui->SetScreenSize(screen);
    World& w = engine.world();
    data = &w.CreateDetached("GameData", nullptr, w.CurrentScene()).AddComponent<GameData>();
  }

  /// Loads one instance of a template as the scene's only root, named `name`.
  GameObject* Instance(const std::string& templatePath, const std::string& name) {
    std::string error;
    const std::string text = R"({ "objects": [ { "name": ")" + name + R"(", "template": ")" + templatePath + R"(" } ] })";
    EXPECT_TRUE(loader.LoadSceneText("hud_test.json", text, error)) << error;
    return engine.world().FindByName(name);
  }

  /// The display, bound to this world's game state before its first frame.
  GameCanvas& Display() {
    GameObject* root = Instance("templates/ui/game_canvas", "Hud");
    GameCanvas* c = root ? root->GetComponent<GameCanvas>() : nullptr;
    if (!c) {
      ADD_FAILURE() << "the display template has no GameCanvas";
      c = &engine.world().CreateObject("missing").AddComponent<GameCanvas>();
    }
    c->gameData = data;
    return *c;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(kFrame);
      input.BeginFrame();
    }
  }
  /// Frames until `seconds` of game time have passed (at the current time scale).
  void GameSeconds(double seconds) {
    const double end = engine.time().GameTime() + seconds;
    while (engine.time().GameTime() + 1e-6 < end) Frames(1);
  }

  Engine engine;
  DataLoader loader;
  InputState input;
  UiSystem* ui = nullptr;
  GameData* data = nullptr;
};

}  // namespace rb::hud_test
