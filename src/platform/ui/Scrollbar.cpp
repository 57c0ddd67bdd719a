/*
 * Places a scroll bar's handle through its anchors and turns presses and drags on the track into a
 * value. Pointer positions become shares of the track counted from the end where the value is 0,
 * so the handlers work the same way in all directions. Changes go through SetValue, which clamps,
 * places the handle and then tells the listeners.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace rb {
namespace {

int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Scrollbar::SetValue(float v, bool notify) {
  // Clamping would let a NaN through, so a value that isn't finite becomes 0 first.
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  const bool changed = v != value;
  value = v;
  PlaceHandle();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetSize(float s) {
  size = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 1.0f;
  PlaceHandle();
}

RectTransform* Scrollbar::Track() const {
  RectTransform* h = handleRect.Get();
  GameObject* parent = h ? h->gameObject().Parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void Scrollbar::PlaceHandle() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  const int axis = AxisOf(direction);
  const float s = std::clamp(size, 0.0f, 1.0f);
  // The handle's start travels only over the track it leaves free: value 0.25 with size 0.2 runs
  // from 0.2 to 0.4, and reversed from 0.6 to 0.8.
  float from = std::clamp(value, 0.0f, 1.0f) * (1.0f - s);
  if (Reversed(direction)) from = 1.0f - from - s;
  Vec2 min(0.0f);
  Vec2 max(1.0f);
  min[axis] = from;
  max[axis] = from + s;
  h->anchorMin = min;
  h->anchorMax = max;
}

// Not clamped, so a pointer beyond the track gives less than 0 or more than 1. Returns the current
// value when the track can't be measured.
float Scrollbar::PointerShare(Vec2 canvasPoint) const {
  RectTransform* track = Track();
  if (!track) return value;
  const std::optional<Vec2> local = track->CanvasToLocal(canvasPoint);
  if (!local) return value;
  const int axis = AxisOf(direction);
  const UiRect r = track->PlacedRect();
  const float length = r.Size()[axis];
  if (length <= 0.0f) return value;
  float t = ((*local)[axis] - r.min[axis]) / length;
  if (Reversed(direction)) t = 1.0f - t;
  return t;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsUsable()) return;
  // A press on the track away from the handle brings the handle's middle there.
  const float t = PointerShare(e.position);
  const float from = value * (1.0f - size);
  if (t < from || t > from + size) {
    const float room = 1.0f - size;
    // With size 0.2 a press at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75, which places the handle from
    // 0.6 to 0.8.
    if (room > 0.0f) SetValue((t - size * 0.5f) / room);
  }
}

void Scrollbar::OnBeginDrag(const PointerEvent& e) {
  dragStartValue_ = value;
  dragStartShare_ = PointerShare(e.position);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (!IsUsable()) return;
  const float room = 1.0f - size;
  if (room <= 0.0f) return;
  // Works from where the drag began, so the handle doesn't jump to the pointer. With size 0.2,
  // moving 0.4 of the track changes the value by 0.5.
  SetValue(dragStartValue_ + (PointerShare(e.position) - dragStartShare_) / room);
}

}  // namespace rb
