#pragma once
// Turns SDL's events into InputState calls: keyboard (by physical key), text input, mouse,
// touch fingers and game controllers with hot-plug. SDL reports top-left positions in window
// points and touches normalised to the window; they arrive in InputState as pixels with a
// bottom-left origin.
//
// Touches also move SDL's emulated mouse (left button), which the interface uses as its pointer;
// touch events that SDL makes up from the mouse are dropped so a mouse never counts as a finger.
#include <memory>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

union SDL_Event;

namespace rb {

class SdlInput {
 public:
  /// An adapter with no controller open and a 1920 × 1080 screen until told otherwise.
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  SdlInput(SdlInput&&) noexcept;
  SdlInput& operator=(SdlInput&&) noexcept;

  /// Sets the window's size in points (SDL's event coordinates) and in pixels (the drawable
  /// and the interface's screen); non-positive sizes are ignored. Window resize events update it
  /// by themselves.
  void SetScreenSize(glm::ivec2 windowPoints, glm::ivec2 pixels);
  /// The screen size in pixels positions are converted to.
  glm::ivec2 ScreenPixels() const;

  /// Feeds one SDL event into `input`; events it does not translate are ignored. A controller
  /// that is plugged in is opened here and given the lowest free gamepad id; one that SDL cannot
  /// open is skipped. Losing the window's focus releases everything held.
  void Handle(const SDL_Event& event, InputState& input);

  /// Closes every open controller, telling `input` they are gone.
  void CloseGamepads(InputState& input);
  /// Number of controllers currently open.
  int OpenGamepadCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The key at SDL scancode `scancode` (physical position); Key::Unknown for keys the game has no
/// name for.
Key KeyFromSdlScancode(int scancode);

}  // namespace rb
