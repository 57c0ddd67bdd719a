#pragma once
// What the player is doing with keyboard, mouse, touch screen and game controllers, as one frame
// sees it. Events are fed through the On* calls (by the SDL adapter, or by the scenario driver
// synthetically); the game reads the held state and the edges of the current frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner and y up, the same
// frame as the interface canvas, so a pointer position can be ray cast into the interface as is.
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace rb {

enum class MouseButton : uint8_t { Left, Right, Middle, Back, Forward, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

class InputState {
 public:
  /// The mouse axes are pixel movement times this, the feel mouse-look code is tuned for.
  static constexpr float kMouseAxisScale = 0.1f;

  // --- The frame ---
  /// Starts a frame: forgets the previous frame's edges (keys, buttons, gamepad connections),
  /// typed text, mouse movement and wheel; removes touches that ended or were cancelled; touches
  /// that began or moved become stationary until they move again. Call before feeding the frame's
  /// events.
  void BeginFrame();
  /// Lets go of everything held (keys, mouse and gamepad buttons, with their up edges) and cancels
  /// every touch, as when the window loses focus and the releases will never arrive.
  void ReleaseAll();

  // --- Keyboard ---
  /// A key went down or up. A press of a key already held (auto-repeat) adds no edge; Unknown and
  /// out-of-range keys are ignored.
  void OnKey(Key key, bool down);
  /// Appends typed UTF-8 text.
  void OnText(std::string_view utf8);
  /// Held now.
  bool GetKey(Key key) const;
  /// Went down during this frame (also true when it went down and up again within the frame).
  bool GetKeyDown(Key key) const;
  /// Went up during this frame.
  bool GetKeyUp(Key key) const;
  /// Any key or mouse button is held.
  bool AnyKey() const;
  /// Any key or mouse button went down this frame.
  bool AnyKeyDown() const;
  /// The UTF-8 text typed this frame, in order; control keys (Backspace, Enter) are not in it.
  std::string_view TextInput() const { return text_; }

  // --- Mouse ---
  /// The pointer moved to `position` (pixels, bottom-left origin); the movement is the
  /// difference from the last known position (none for the first position ever given).
  void OnMouseMove(glm::vec2 position);
  /// The pointer moved to `position` by `movement` pixels (y up); use when the device reports
  /// its own movement, as it does while the cursor is captured and stands still.
  void OnMouseMove(glm::vec2 position, glm::vec2 movement);
  /// A mouse button went down or up; a press of a button already held adds no edge.
  void OnMouseButton(MouseButton button, bool down);
  /// Wheel turned by `notches` (y > 0 away from the user, x > 0 to the right).
  void OnMouseWheel(glm::vec2 notches);
  /// Held now / went down this frame / went up this frame (all false while withheld).
  bool GetMouseButton(MouseButton button) const;
  bool GetMouseButtonDown(MouseButton button) const;
  bool GetMouseButtonUp(MouseButton button) const;
  /// While withheld, the mouse buttons read as up to everyone: a layer drawn over the game (the
  /// developer overlay's windows) has the click. Read them before withholding, release after.
  void SetMouseButtonsWithheld(bool withheld) { mouseWithheld_ = withheld; }
  bool MouseButtonsWithheld() const { return mouseWithheld_; }
  /// Pointer position in pixels, bottom-left origin.
  glm::vec2 MousePosition() const { return mousePosition_; }
  /// Pointer movement in pixels since the last frame (y up).
  glm::vec2 MouseMovement() const { return mouseMovement_; }
  /// Wheel notches turned this frame.
  glm::vec2 MouseWheel() const { return wheel_; }
  /// "Mouse X": horizontal movement this frame × kMouseAxisScale (right is positive).
  float MouseAxisX() const { return mouseMovement_.x * kMouseAxisScale; }
  /// "Mouse Y": vertical movement this frame × kMouseAxisScale (up is positive).
  float MouseAxisY() const { return mouseMovement_.y * kMouseAxisScale; }
  /// A named axis: "Mouse X", "Mouse Y", "Mouse ScrollWheel" (vertical wheel × kMouseAxisScale).
  /// Empty for any other name.
  std::optional<float> GetAxis(std::string_view name) const;

  // --- Touch ---
  /// A touch event from the device's finger `source` (any number unique while the finger is
  /// down). Down starts a touch (a Down for a finger already down counts as a move); Move, Up and
  /// Cancel for a finger that is not down are ignored. A touch that begins and ends within one
  /// frame is listed as Began in that frame and as Ended in the next, so no tap is lost.
  void OnTouch(int64_t source, TouchAction action, glm::vec2 position);
  /// Number of touches listed this frame (those that ended this frame included).
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// The touches of this frame, in the order they began.
  std::span<const Touch> Touches() const { return touches_; }
  /// Touch `index` of Touches(); empty when out of range.
  std::optional<Touch> GetTouch(int index) const;

  // --- Game controllers ---
  /// A controller was plugged in under `id` (the adapter gives the lowest free slot); a repeated
  /// connection of the same id starts it afresh under the new name.
  void OnGamepadConnected(int id, std::string_view name);
  /// The controller `id` was unplugged; its state is dropped.
  void OnGamepadDisconnected(int id);
  /// A controller's button or axis changed (axes as Gamepad::SetAxis takes them); events for an
  /// id that is not connected are ignored.
  void OnGamepadButton(int id, GamepadButton button, bool down);
  void OnGamepadAxis(int id, GamepadAxis axis, float value);
  /// Connected controllers in the order they were connected.
  std::span<const Gamepad> Gamepads() const { return gamepads_; }
  /// The controller connected under `id`; nullptr when none is (the pointer is valid until the
  /// next connection change).
  const Gamepad* FindGamepad(int id) const;
  /// Ids connected during this frame.
  std::span<const int> GamepadsConnectedThisFrame() const { return connectedThisFrame_; }
  /// Ids disconnected during this frame.
  std::span<const int> GamepadsDisconnectedThisFrame() const { return disconnectedThisFrame_; }
  /// Stick vectors of controller `id` after the dead zone; zero when it is not connected.
  glm::vec2 GamepadLeftStick(int id) const;
  glm::vec2 GamepadRightStick(int id) const;
  /// Sets the radial stick dead zone (fraction of full deflection, clamped to [0, 0.99]; a
  /// non-finite value is ignored).
  void SetGamepadDeadZone(float deadZone);
  float GamepadDeadZone() const { return deadZone_; }

 private:
  struct TouchSource {
    int64_t source = 0;
    bool lifted = false;     // Up or Cancel arrived: it no longer takes events
    bool endPending = false; // lifted in the frame it began: reports its end next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
  };

  Gamepad* FindGamepadMutable(int id);
  int FindActiveTouch(int64_t source) const;
  int LowestFreeTouchId() const;
  void EndTouch(std::size_t index, TouchPhase phase, glm::vec2 position);

  std::bitset<kKeyCount> keysHeld_;
  std::bitset<kKeyCount> keysDown_;
  std::bitset<kKeyCount> keysUp_;
  std::string text_;

  std::bitset<kMouseButtonCount> mouseHeld_;
  std::bitset<kMouseButtonCount> mouseDown_;
  std::bitset<kMouseButtonCount> mouseUp_;
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 mouseMovement_{0.0f};
  glm::vec2 wheel_{0.0f};
  bool hasMousePosition_ = false;
  bool mouseWithheld_ = false;

  std::vector<Touch> touches_;
  std::vector<TouchSource> touchSources_;  // parallel to touches_

  std::vector<Gamepad> gamepads_;
  std::vector<int> connectedThisFrame_;
  std::vector<int> disconnectedThisFrame_;
  float deadZone_ = Gamepad::kDefaultDeadZone;
};

}  // namespace rb
