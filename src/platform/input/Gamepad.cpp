/*
 * Keeps one pad's buttons and axes as the last reports left them and answers questions about them.
 * SetButton and SetAxis write the state; the getters only read it. Edges pile up until ClearEdges
 * runs, so that call marks the boundary between frames.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace rb {
namespace {

std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }

bool IsTrigger(GamepadAxis axis) {
  return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

}  // namespace

Gamepad::Gamepad(int id, std::string name) : id_(id), name_(std::move(name)) {}

bool Gamepad::GetButton(GamepadButton button) const {
  return button < GamepadButton::Count && held_.test(Index(button));
}

bool Gamepad::GetButtonDown(GamepadButton button) const {
  return button < GamepadButton::Count && down_.test(Index(button));
}

bool Gamepad::GetButtonUp(GamepadButton button) const {
  return button < GamepadButton::Count && up_.test(Index(button));
}

glm::vec2 Gamepad::LeftStick(float deadZone) const {
  return ApplyDeadZone({Axis(GamepadAxis::LeftX), Axis(GamepadAxis::LeftY)}, deadZone);
}

glm::vec2 Gamepad::RightStick(float deadZone) const {
  return ApplyDeadZone({Axis(GamepadAxis::RightX), Axis(GamepadAxis::RightY)}, deadZone);
}

float Gamepad::Axis(GamepadAxis axis) const {
  return axis < GamepadAxis::Count ? axes_[static_cast<std::size_t>(axis)] : 0.0f;
}

void Gamepad::SetButton(GamepadButton button, bool down) {
  if (button >= GamepadButton::Count) return;
  const std::size_t i = Index(button);
  // Only a change of state makes an edge; a press and release between two clears leaves both edges
  // set and the button not held.
  if (down && !held_.test(i)) {
    held_.set(i);
    down_.set(i);
  } else if (!down && held_.test(i)) {
    held_.reset(i);
    up_.set(i);
  }
}

void Gamepad::SetAxis(GamepadAxis axis, float value) {
  if (axis >= GamepadAxis::Count) return;
  // This comes before the clamp because std::clamp would let NaN through.
  if (!std::isfinite(value)) value = 0.0f;
  const float low = IsTrigger(axis) ? 0.0f : -1.0f;
  axes_[static_cast<std::size_t>(axis)] = std::clamp(value, low, 1.0f);
}

void Gamepad::ClearEdges() {
  down_.reset();
  up_.reset();
}

glm::vec2 Gamepad::ApplyDeadZone(glm::vec2 stick, float deadZone) {
  // A scaled radial zone: an axial one would snap diagonals to the axes, and an unscaled one
  // would jump from 0 to the dead-zone value at its edge.
  deadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.99f) : 0.0f;
  const float length = glm::length(stick);
  // The <= also catches a centred stick with a zone of 0, which would otherwise divide by zero
  // below.
  if (!std::isfinite(length) || length <= deadZone) return glm::vec2(0.0f);
  // With a zone of 0.2, length 0.6 becomes 0.4 / 0.8 = 0.5. The cap matters for corners such as
  // (1, 1), whose length is about 1.41.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

}  // namespace rb
