/*
 * Gathers keyboard, mouse, touch and controller events into a per-frame picture that the game
 * polls. The On... methods feed it and the getters read it: held state lasts across frames, while
 * edges, text, wheel and movement pile up until BeginFrame clears them. BeginFrame must therefore
 * run after the game has read a frame and before the next frame's events arrive. Touches live in
 * two parallel arrays, touches_ for what the game sees and touchSources_ for bookkeeping, which
 * must stay the same length and order.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsKey(Key key) { return key > Key::Unknown && key < Key::Count; }

bool IsButton(MouseButton button) { return button < MouseButton::Count; }

// Records an edge only when the held state changes, so a repeated press adds nothing. The edges
// are kept apart from the held bit: a press and release within one frame leave held clear but both
// down and up set, so a quick tap is still seen.
template <std::size_t N>
void Press(std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up, std::size_t i, bool isDown) {
  if (isDown && !held.test(i)) {
    held.set(i);
    down.set(i);
  } else if (!isDown && held.test(i)) {
    held.reset(i);
    up.set(i);
  }
}

}  // namespace

void InputState::BeginFrame() {
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_.reset();
  mouseUp_.reset();
  text_.clear();
  mouseMovement_ = glm::vec2(0.0f);
  wheel_ = glm::vec2(0.0f);
  connectedThisFrame_.clear();
  disconnectedThisFrame_.clear();
  for (Gamepad& pad : gamepads_) pad.ClearEdges();

  // Touches that reported their end last frame leave the list now.
  std::size_t kept = 0;
  // Compacts both arrays in step, keeping the order of the touches that remain. A touch with a
  // pending end still reads Began here, so it survives for one more frame.
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    const TouchPhase phase = touches_[i].phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
    touches_[kept] = touches_[i];
    touchSources_[kept] = touchSources_[i];
    ++kept;
  }
  touches_.resize(kept);
  touchSources_.resize(kept);

  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& touch = touches_[i];
    TouchSource& source = touchSources_[i];
    touch.delta = glm::vec2(0.0f);
    // A touch that began and ended within one frame showed Began then and shows its end now. Down
    // and Up in frame 1 give Began in frame 1, Ended in frame 2, and removal at the start of frame
    // 3.
    if (source.endPending) {
      touch.phase = source.pendingPhase;
      source.endPending = false;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
  }
}

// Goes through the normal release paths, so the game sees up edges and canceled touches rather
// than state that silently vanishes.
void InputState::ReleaseAll() {
  for (std::size_t i = 0; i < keysHeld_.size(); ++i) Press(keysHeld_, keysDown_, keysUp_, i, false);
  for (std::size_t i = 0; i < mouseHeld_.size(); ++i) Press(mouseHeld_, mouseDown_, mouseUp_, i, false);
  for (Gamepad& pad : gamepads_) {
    for (int b = 0; b < kGamepadButtonCount; ++b) pad.SetButton(static_cast<GamepadButton>(b), false);
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    // Skips touches already lifted, so a real Ended is not turned into Canceled.
    if (!touchSources_[i].lifted) EndTouch(i, TouchPhase::Canceled, touches_[i].position);
  }
}

// --- Keyboard ---

void InputState::OnKey(Key key, bool down) {
  if (!IsKey(key)) return;
  Press(keysHeld_, keysDown_, keysUp_, static_cast<std::size_t>(key), down);
}

void InputState::OnText(std::string_view utf8) { text_.append(utf8); }

bool InputState::GetKey(Key key) const { return IsKey(key) && keysHeld_.test(static_cast<std::size_t>(key)); }

bool InputState::GetKeyDown(Key key) const {
  return IsKey(key) && keysDown_.test(static_cast<std::size_t>(key));
}

bool InputState::GetKeyUp(Key key) const { return IsKey(key) && keysUp_.test(static_cast<std::size_t>(key)); }

bool InputState::AnyKey() const { return keysHeld_.any() || mouseHeld_.any(); }

bool InputState::AnyKeyDown() const { return keysDown_.any() || mouseDown_.any(); }

// --- Mouse ---

void InputState::OnMouseMove(glm::vec2 position) {
  if (!IsFinite(position)) return;
  // The first known position counts as no movement; otherwise the pointer would seem to jump from
  // its initial value.
  OnMouseMove(position, hasMousePosition_ ? position - mousePosition_ : glm::vec2(0.0f));
}

void InputState::OnMouseMove(glm::vec2 position, glm::vec2 movement) {
  if (!IsFinite(position) || !IsFinite(movement)) return;
  mousePosition_ = position;
  // Adds up, since several moves can arrive in one frame.
  mouseMovement_ += movement;
  hasMousePosition_ = true;
}

void InputState::OnMouseButton(MouseButton button, bool down) {
  if (!IsButton(button)) return;
  Press(mouseHeld_, mouseDown_, mouseUp_, static_cast<std::size_t>(button), down);
}

void InputState::OnMouseWheel(glm::vec2 notches) {
  if (IsFinite(notches)) wheel_ += notches;
}

// Withholding masks only what is read. Presses and releases are still recorded, so the state is
// right once the mask is lifted.
bool InputState::GetMouseButton(MouseButton button) const {
  return !mouseWithheld_ && IsButton(button) && mouseHeld_.test(static_cast<std::size_t>(button));
}

bool InputState::GetMouseButtonDown(MouseButton button) const {
  return !mouseWithheld_ && IsButton(button) && mouseDown_.test(static_cast<std::size_t>(button));
}

bool InputState::GetMouseButtonUp(MouseButton button) const {
  return !mouseWithheld_ && IsButton(button) && mouseUp_.test(static_cast<std::size_t>(button));
}

std::optional<float> InputState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return MouseAxisX();
  if (name == "Mouse Y") return MouseAxisY();
  if (name == "Mouse ScrollWheel") return wheel_.y * kMouseAxisScale;
  // Tells an unknown name apart from an axis at rest, which gives 0.
  return std::nullopt;
}

// --- Touch ---

int InputState::FindActiveTouch(int64_t source) const {
  for (std::size_t i = 0; i < touchSources_.size(); ++i) {
    // A lifted touch may still be listed while its end is reported. Passing over it lets the same
    // source come down again as a new touch.
    if (touchSources_[i].source == source && !touchSources_[i].lifted) return static_cast<int>(i);
  }
  return -1;
}

// Ids are reused once their touch leaves the list: with 0 and 2 in use, the next is 1. Lifted
// touches still listed keep theirs.
int InputState::LowestFreeTouchId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    if (!used) return id;
  }
}

void InputState::EndTouch(std::size_t index, TouchPhase phase, glm::vec2 position) {
  Touch& touch = touches_[index];
  TouchSource& source = touchSources_[index];
  touch.delta += position - touch.position;
  touch.position = position;
  source.lifted = true;
  // Overwriting Began here would hide the start of the touch from the game, so the end waits for
  // BeginFrame.
  if (touch.phase == TouchPhase::Began) {
    source.endPending = true;
    source.pendingPhase = phase;
  } else {
    touch.phase = phase;
  }
}

void InputState::OnTouch(int64_t source, TouchAction action, glm::vec2 position) {
  if (!IsFinite(position)) return;
  const int found = FindActiveTouch(source);
  if (action == TouchAction::Down && found < 0) {
    touches_.push_back(Touch{LowestFreeTouchId(), position, glm::vec2(0.0f), TouchPhase::Began});
    touchSources_.push_back(TouchSource{source});
    return;
  }
  if (found < 0) return;
  const auto index = static_cast<std::size_t>(found);
  Touch& touch = touches_[index];
  switch (action) {
    // Reached only when the source is already down, so a repeated Down counts as a move.
    case TouchAction::Down:
    case TouchAction::Move:
      if (position != touch.position) {
        // Sums the frame's net movement: x going 10, 14, 12 gives a delta of 2.
        touch.delta += position - touch.position;
        touch.position = position;
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
      }
      break;
    case TouchAction::Up:
      EndTouch(index, TouchPhase::Ended, position);
      break;
    case TouchAction::Cancel:
      EndTouch(index, TouchPhase::Canceled, position);
      break;
  }
}

std::optional<Touch> InputState::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return std::nullopt;
  return touches_[static_cast<std::size_t>(index)];
}

// --- Game controllers ---

Gamepad* InputState::FindGamepadMutable(int id) {
  for (Gamepad& pad : gamepads_) {
    if (pad.Id() == id) return &pad;
  }
  return nullptr;
}

const Gamepad* InputState::FindGamepad(int id) const {
  for (const Gamepad& pad : gamepads_) {
    if (pad.Id() == id) return &pad;
  }
  return nullptr;
}

void InputState::OnGamepadConnected(int id, std::string_view name) {
  // A known id gets a fresh pad, dropping its held buttons and axes, and is not reported as newly
  // connected.
  if (Gamepad* pad = FindGamepadMutable(id)) {
    *pad = Gamepad(id, std::string(name));
    return;
  }
  gamepads_.emplace_back(id, std::string(name));
  connectedThisFrame_.push_back(id);
}

void InputState::OnGamepadDisconnected(int id) {
  const auto it = std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.Id() == id; });
  if (it == gamepads_.end()) return;
  gamepads_.erase(it);
  disconnectedThisFrame_.push_back(id);
}

void InputState::OnGamepadButton(int id, GamepadButton button, bool down) {
  if (Gamepad* pad = FindGamepadMutable(id)) pad->SetButton(button, down);
}

void InputState::OnGamepadAxis(int id, GamepadAxis axis, float value) {
  if (Gamepad* pad = FindGamepadMutable(id)) pad->SetAxis(axis, value);
}

glm::vec2 InputState::GamepadLeftStick(int id) const {
  const Gamepad* pad = FindGamepad(id);
  return pad ? pad->LeftStick(deadZone_) : glm::vec2(0.0f);
}

glm::vec2 InputState::GamepadRightStick(int id) const {
  const Gamepad* pad = FindGamepad(id);
  return pad ? pad->RightStick(deadZone_) : glm::vec2(0.0f);
}

void InputState::SetGamepadDeadZone(float deadZone) {
  // Staying below 1 leaves some stick travel outside the dead zone. A non-finite value keeps the
  // previous setting.
  if (std::isfinite(deadZone)) deadZone_ = std::clamp(deadZone, 0.0f, 0.99f);
}

}  // namespace rb
