/*
 * Feeds pointer events, or a scripted Hold, to a StickMath and moves the base and knob to match
 * it. A press or drag reaches math_ first, limited to the allowed axis, and PlaceParts then turns
 * the result into anchored positions. Configure carries the public fields into math_ and runs
 * before a press. Since a press may move the base, its rest position is captured once per enable.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMatrix.h"

namespace rb {

// A 200 wide base with handleRange 0.5 gives 50; the floor keeps the radius positive for a zero or
// negative range.
float Joystick::Radius() {
  RectTransform* base = background.Get();
  const float half = base ? base->Size().x * 0.5f : 100.0f;
  const float r = half * (std::isfinite(handleRange) ? handleRange : 1.0f);
  return r > 0.001f ? r : 0.001f;
}

Vec2 Joystick::RestCentre() {
  RectTransform* base = background.Get();
  if (!base) {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    return own ? own->WorldRect().Center() : Vec2(0.0f);
  }
  if (!hasRest_) {
    restAnchored_ = base->anchoredPosition;
    hasRest_ = true;
  }
  // Where the base rests, whatever a floating press did to it.
  const Vec2 now = base->anchoredPosition;
  // WorldRect works from anchoredPosition, so the rest value is swapped in for the measurement and
  // the current one put back.
  base->anchoredPosition = restAnchored_;
  const UiRect r = base->WorldRect();
  base->anchoredPosition = now;
  return r.Center();
}

void Joystick::Configure() {
  StickSettings s;
  s.type = joystickType;
  s.radius = Radius();
  s.deadZone = deadZone;
  s.snapHorizontal = snapX;
  s.snapVertical = snapY;
  // This runs at each layout, so these settings are pushed only when one differs; doing so also
  // clears the holding pointer.
  if (s.type != applied_.type || s.deadZone != applied_.deadZone || s.snapHorizontal != applied_.snapHorizontal ||
      s.snapVertical != applied_.snapVertical) {
    math_.SetSettings(s);
    pointerId_ = 0;
  } else if (s.radius != applied_.radius) {
    // A new size keeps a press in progress.
    StickSettings same = math_.Settings();
    same.radius = s.radius;
    if (!math_.IsPressed()) math_.SetSettings(same);
  }
  applied_ = s;
  if (!math_.IsPressed()) math_.SetRestPosition(RestCentre());
}

float Joystick::Horizontal() const { return axisOptions == AxisOptions::Vertical ? 0.0f : math_.Horizontal(); }
float Joystick::Vertical() const { return axisOptions == AxisOptions::Horizontal ? 0.0f : math_.Vertical(); }

Vec2 Joystick::Restrict(Vec2 pointer) const {
  const Vec2 base = math_.BasePosition();
  // The blocked axis takes the base's coordinate, so its offset is 0: Horizontal with base (300,
  // 200) turns (340, 260) into (340, 200).
  if (axisOptions == AxisOptions::Horizontal) pointer.y = base.y;
  if (axisOptions == AxisOptions::Vertical) pointer.x = base.x;
  return pointer;
}

void Joystick::SetType(StickType newType) {
  joystickType = newType;
  Configure();
  PlaceParts();
}

void Joystick::Hold(Vec2 value) {
  Configure();
  // A scripted hold ends another pointer's press, while a repeated Hold keeps its own press and
  // only drags.
  if (math_.IsPressed() && pointerId_ != kScriptedPointerId) math_.Release();
  const Vec2 centre = math_.IsPressed() ? math_.BasePosition() : RestCentre();
  if (!math_.IsPressed()) math_.Press(centre);
  pointerId_ = kScriptedPointerId;
  const Vec2 v(std::isfinite(value.x) ? value.x : 0.0f, std::isfinite(value.y) ? value.y : 0.0f);
  math_.Drag(Restrict(math_.BasePosition() + glm::clamp(v, Vec2(-1.0f), Vec2(1.0f)) * Radius()));
  PlaceParts();
}

void Joystick::Release() {
  math_.Release();
  pointerId_ = 0;
  PlaceParts();
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (math_.IsPressed()) return;  // already held by another finger
  Configure();
  pointerId_ = e.pointerId;
  math_.Press(e.position);
  // Restrict reads the base position, which the press may have moved, so Press comes first.
  math_.Drag(Restrict(e.position));
  PlaceParts();
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (!math_.IsPressed() || e.pointerId != pointerId_) return;
  math_.Drag(Restrict(e.position));
  PlaceParts();
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  Release();
}

void Joystick::PlaceParts() {
  RectTransform* base = background.Get();
  if (base) {
    // The rest position must be captured before the code below moves the base.
    if (!hasRest_) RestCentre();
    const bool visible = math_.IsBaseVisible();
    if (base->gameObject().ActiveSelf() != visible) base->gameObject().SetActive(visible);
    if (math_.IsPressed() && joystickType != StickType::Fixed) {
      // Move the base so its centre lies on the stick's base position.
      const Vec2 shift = math_.BasePosition() - RestCentre();
      base->anchoredPosition = restAnchored_ + shift;
    } else {
      base->anchoredPosition = restAnchored_;
    }
  }
  if (RectTransform* knob = handle.Get()) {
    // With both anchors at the base's centre, input (0.5, 0) at radius 100 gives an offset of 50
    // to the right.
    knob->anchorMin = Vec2(0.5f);
    knob->anchorMax = Vec2(0.5f);
    knob->anchoredPosition = math_.Input() * Radius();
  }
}

void Joystick::BeforeLayout() {
  Configure();
  PlaceParts();
}

void Joystick::OnEnable() {
  hasRest_ = false;
  applied_ = StickSettings{};
  applied_.type = joystickType == StickType::Fixed ? StickType::Floating : StickType::Fixed;  // force the first Configure
  Configure();
  PlaceParts();
}

// Release puts the base back at rest, so the next OnEnable does not capture a floating position.
void Joystick::OnDisable() { Release(); }

void Joystick::OnLateFrame() {
  horizontal = Horizontal();
  vertical = Vertical();
}

}  // namespace rb
