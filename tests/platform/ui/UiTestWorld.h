#pragma once
// An engine with the interface installed, fed by a scripted input state: tests load a canvas from
// JSON, run frames and press, drag and type as a player would.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace rb::test {

class UiTestWorld {
 public:
  /// A 1920 × 1080 screen unless told otherwise.
  explicit UiTestWorld(glm::ivec2 screen = {1920, 1080});
  ~UiTestWorld();

  Engine& engine() { return engine_; }
  World& world() { return engine_.world(); }
  InputState& input() { return input_; }
  UiSystem& ui() { return *ui_; }

  /// Loads a scene from JSON text; fails the test (and returns false) on a load error.
  [[nodiscard]] bool Load(const std::string& json);
  /// Loads assets/scenes/<name>.json.
  [[nodiscard]] bool LoadScene(const std::string& name);
  /// Runs `frames` frames of 1/60 s, forgetting the input's edges after each.
  void Frames(int frames = 1);
  /// The object named `name`; fails the test when there is none.
  GameObject& Object(const std::string& name);
  template <class T>
  T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    if (!c) Fail(name + " has no such component");
    return *c;
  }

  // Pointers in canvas units (converted to the screen's pixels here).
  void MouseMove(glm::vec2 canvas);
  void MouseDown(glm::vec2 canvas);
  void MouseUp();
  /// Down and up in the same frame, then one frame.
  void Click(glm::vec2 canvas);
  void TouchDown(int finger, glm::vec2 canvas);
  void TouchMove(int finger, glm::vec2 canvas);
  void TouchUp(int finger, glm::vec2 canvas);
  /// Presses and releases a key within one frame.
  void Press(Key key);
  /// The centre of a named element's rectangle, canvas units.
  glm::vec2 CentreOf(const std::string& name);

 private:
  void Fail(const std::string& message);
  glm::vec2 ToScreen(glm::vec2 canvas) const;

  Engine engine_;
  InputState input_;
  UiSystem* ui_ = nullptr;
  std::unique_ptr<DataLoader> loader_;
};

}  // namespace rb::test
