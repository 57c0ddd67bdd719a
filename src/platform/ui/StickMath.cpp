/*
 * Turns pointer positions into stick values. Press and Drag pass the pointer to Update, which
 * stores its offset from the base, in units of the radius, in input_; Horizontal and Vertical read
 * that and snap it on request. Drag has no effect before a Press, and non-finite pointers are
 * ignored.
 */
#include "platform/ui/StickMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace rb {
namespace {

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Update divides by the radius, so it is kept above zero; a NaN or infinite radius becomes 100.
StickSettings Sanitised(StickSettings s) {
  s.radius = std::isfinite(s.radius) ? std::max(s.radius, 0.001f) : 100.0f;
  s.deadZone = std::isfinite(s.deadZone) ? std::clamp(s.deadZone, 0.0f, 1.0f) : 0.0f;
  return s;
}

// cos 67.5°: the edge of the sector in which a snapped axis reads ±1.
constexpr float kSnapCosine = 0.38268343f;

}  // namespace

StickMath::StickMath(const StickSettings& settings, glm::vec2 restPosition)
    : settings_(Sanitised(settings)),
      rest_(IsFinite(restPosition) ? restPosition : glm::vec2(0.0f)),
      base_(rest_) {}

void StickMath::Press(glm::vec2 pointer) {
  if (!IsFinite(pointer)) return;
  pressed_ = true;
  if (settings_.type != StickType::Fixed) base_ = pointer;
  Update(pointer);
}

void StickMath::Drag(glm::vec2 pointer) {
  if (!pressed_ || !IsFinite(pointer)) return;
  Update(pointer);
}

void StickMath::Release() {
  pressed_ = false;
  input_ = glm::vec2(0.0f);
  base_ = rest_;
}

void StickMath::Update(glm::vec2 pointer) {
  const float radius = settings_.radius;
  glm::vec2 offset = (pointer - base_) / radius;
  float length = glm::length(offset);
  // With radius 100 and the base at 0, a pointer at 150 gives length 1.5, so the base moves 50 and
  // the length becomes 1.
  if (settings_.type == StickType::Dynamic && length > 1.0f) {
    // Drag the base behind the pointer so the pointer stays on the rim.
    base_ += offset / length * (length - 1.0f) * radius;
    offset = (pointer - base_) / radius;
    length = glm::length(offset);
  }
  // Values past the dead zone are not rescaled: with 0.2, the length jumps from 0 to just over
  // 0.2.
  if (length <= settings_.deadZone || !(length > 0.0f)) {
    input_ = glm::vec2(0.0f);
  } else {
    input_ = length > 1.0f ? offset / length : offset;
  }
}

// A non-zero value means input_ has length, so the division holds. For input (0.9, 0.3) the shares
// are about 0.95 and 0.32: x reads 1, y reads 0.
float StickMath::Snap(float value, bool horizontal) const {
  if (value == 0.0f) return 0.0f;
  const float length = glm::length(input_);
  const float along = (horizontal ? std::fabs(input_.x) : std::fabs(input_.y)) / length;
  return along > kSnapCosine ? std::copysign(1.0f, value) : 0.0f;
}

float StickMath::Horizontal() const {
  return settings_.snapHorizontal ? Snap(input_.x, true) : input_.x;
}

float StickMath::Vertical() const {
  return settings_.snapVertical ? Snap(input_.y, false) : input_.y;
}

glm::vec2 StickMath::HandlePosition() const { return base_ + input_ * settings_.radius; }

void StickMath::SetSettings(const StickSettings& settings) {
  settings_ = Sanitised(settings);
  Release();
}

void StickMath::SetRestPosition(glm::vec2 restPosition) {
  if (!IsFinite(restPosition)) return;
  rest_ = restPosition;
  // A held Floating or Dynamic base stays under the touch; Release then takes it to the new rest.
  if (!pressed_ || settings_.type == StickType::Fixed) base_ = rest_;
}

}  // namespace rb
