#pragma once
// One connected game controller: buttons with per-frame edges, sticks and triggers.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace rb {

/// Buttons by position on the pad (South is A on a common layout, East is B).
enum class GamepadButton : uint8_t {
  South, East, West, North,
  Back, Guide, Start,
  LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count  // not a button
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

/// Analogue inputs. Stick axes are in [-1, 1] with +x right and +y up; triggers in [0, 1].
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

class Gamepad {
 public:
  /// The stick dead zone a pad starts with (fraction of full deflection).
  static constexpr float kDefaultDeadZone = 0.2f;

  /// A pad with nothing pressed and every axis at rest, connected under `id`.
  Gamepad() = default;
  Gamepad(int id, std::string name);

  /// The id it was connected under (InputState::OnGamepadConnected).
  int Id() const { return id_; }
  /// The device's name; may be empty.
  const std::string& Name() const { return name_; }

  // --- State, as the game reads it ---
  /// Held now.
  bool GetButton(GamepadButton button) const;
  /// Went down during this frame.
  bool GetButtonDown(GamepadButton button) const;
  /// Went up during this frame.
  bool GetButtonUp(GamepadButton button) const;
  /// Left stick after the dead zone: zero inside it, then rising smoothly from 0 at its edge to
  /// length 1 at full deflection, keeping the direction; never longer than 1.
  glm::vec2 LeftStick(float deadZone) const;
  glm::vec2 RightStick(float deadZone) const;
  /// Trigger pull in [0, 1].
  float LeftTrigger() const { return Axis(GamepadAxis::LeftTrigger); }
  float RightTrigger() const { return Axis(GamepadAxis::RightTrigger); }
  /// The raw axis value as last reported (clamped to its range).
  float Axis(GamepadAxis axis) const;

  // --- Feeding ---
  /// Records a press or release; a repeated press or release adds no edge.
  void SetButton(GamepadButton button, bool down);
  /// Records an axis value: clamped to the axis's range; NaN and infinities read as 0.
  void SetAxis(GamepadAxis axis, float value);
  /// Clears this frame's edges.
  void ClearEdges();

  /// Applies a radial dead zone to a stick vector (see LeftStick); exposed for the on-screen
  /// stick and tests.
  static glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone);

 private:
  int id_ = 0;
  std::string name_;
  std::bitset<kGamepadButtonCount> held_;
  std::bitset<kGamepadButtonCount> down_;
  std::bitset<kGamepadButtonCount> up_;
  std::array<float, kGamepadAxisCount> axes_{};
};

}  // namespace rb
