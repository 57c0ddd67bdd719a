#pragma once
// The demo scene as the game runs it, on a chosen backend, driven by a fixed script of inputs.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/demo/DemoComponents.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"

namespace rb::test {

class DemoRun {
 public:
  /// Boots the services and loads the demo; `backend` (null: the null renderer) draws it.
  explicit DemoRun(std::unique_ptr<IRenderer> backend = nullptr);
  /// False with the loader's message when the scene did not load.
  [[nodiscard]] bool Loaded(std::string& error) const {
    error = error_;
    return error_.empty();
  }

  /// Runs frames of 1/60 s, forgetting the input edges after each as the game does.
  void Frames(int n);
  /// Holds `key` for `frames` frames, then lets go.
  void Hold(Key key, int frames);
  /// Presses and releases `key` within the next frame.
  void Press(Key key);
  /// The script the comparisons use: walk, turn, burst, watch it fly.
  void PlayScript();

  /// Every object's reflected state and what the render world holds (instances, particles,
  /// trails, light, sky, fog, camera), as JSON.
  [[nodiscard]] nlohmann::json State() const;

  InputState input;
  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  RenderSystem* render = nullptr;

 private:
  std::string error_;
};

}  // namespace rb::test
