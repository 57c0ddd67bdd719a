/*
 * Turns presses, drags, arrow keys and plain writes to `value` into one number within the limits,
 * and moves the fill and handle to match. Every route ends in SetValue, which compares the result
 * with `shown_`, the value last shown, to decide whether listeners hear of it. The parts are
 * placed through their anchors, as shares of their parents, so they follow the track when it is
 * resized.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace rb {
namespace {

int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Places `part` at the share `t` of its parent along `axis`: a point (handle) or a span from the
// start (fill).
void PlaceAlong(RectTransform& part, int axis, float from, float to) {
  Vec2 min(0.0f);
  Vec2 max(1.0f);
  min[axis] = from;
  max[axis] = to;
  part.anchorMin = min;
  part.anchorMax = max;
}

}  // namespace

float Slider::Clamped(float v) const {
  // The limits may be given in either order; std::clamp needs them sorted.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // The signed range lets a slider run downwards: from 10 to 0, a value of 2.5 gives -7.5 / -10 =
  // 0.75.
  return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
  v = Clamped(v);
  const bool changed = v != shown_;
  value = v;
  // Stored before listeners run, so one that sets the same value again causes no second call.
  shown_ = v;
  PlaceParts();
  if (changed && notify) {
    onValueChanged.Invoke(v);
    RunUiCalls(onValueChangedCalls, *this);
  }
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::PlaceParts() {
  const int axis = AxisOf(direction);
  const bool reversed = Reversed(direction);
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Reversed, a share of 0.25 fills from 0.75 to 1 and puts the handle at 0.75.
    if (reversed) PlaceAlong(*fill, axis, 1.0f - t, 1.0f);
    else PlaceAlong(*fill, axis, 0.0f, t);
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.0f - t : t;
    PlaceAlong(*handle, axis, at, at);
  }
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!IsUsable()) return;
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.Get(); h && h->gameObject().Parent()) track = h->gameObject().Parent()->GetComponent<RectTransform>();
  if (!track) {
    if (RectTransform* f = fillRect.Get(); f && f->gameObject().Parent()) track = f->gameObject().Parent()->GetComponent<RectTransform>();
  }
  if (!track) track = gameObject().GetComponent<RectTransform>();
  if (!track) return;
  const std::optional<Vec2> local = track->CanvasToLocal(e.position);
  if (!local) return;
  const int axis = AxisOf(direction);
  const UiRect r = track->PlacedRect();
  const float length = r.Size()[axis];
  if (length <= 0.0f) return;
  // A track from -100 to 100 pressed at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = std::clamp(((*local)[axis] - r.min[axis]) / length, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) { FollowPointer(e); }

void Slider::OnMove(glm::ivec2 d) {
  const int axis = AxisOf(direction);
  int step = axis == 0 ? d.x : d.y;
  if (step == 0) return;
  if (Reversed(direction)) step = -step;
  const float amount = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value + amount * static_cast<float>(step));
}

void Slider::BeforeLayout() {
  // Catches writes to `value` and limits that moved past it; otherwise the parts are still placed
  // again, since the direction or limits may differ.
  if (value != shown_ || Clamped(value) != value) SetValue(value);
  else PlaceParts();
}

}  // namespace rb
