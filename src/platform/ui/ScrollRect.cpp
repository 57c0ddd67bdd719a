/*
 * Moves a content rectangle behind a view. Dragging, the wheel, the scroll bars and calls from
 * code all end in a new anchoredPosition for the content, and OnLateFrame adds springing and
 * gliding on top. The calculations share the cached view_ and contentBounds_, so UpdateBounds has
 * to run before they are used and again after the content has moved. At the end of each late frame
 * the bars and the mirrored position fields are brought in line with where the content came to
 * rest.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiMatrix.h"

namespace rb {
namespace {

constexpr float kWheelStep = 60.0f;

// The give of content dragged `overStretch` past an edge of a view `viewSize` long: it follows
// the finger less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Dragging 100 past the edge of a view 500 long gives about 49.5; however far the pull goes, the
  // result stays below the view's length.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x. The divisor only grows with a longer frame, so a slow frame can't make the
  // spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has reached or passed the target from the side it started on. The output
  // then lands exactly on the target with no speed, so the content doesn't swing back and forth.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    speed = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::View() {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  view_ = v ? v->WorldRect() : UiRect{};
  if (!c) {
    // With no content the two rectangles coincide, so no offset and no hidden length come out of
    // them.
    contentBounds_ = view_;
    return;
  }
  const UiRect r = c->WorldRect();
  Vec2 size = r.Size();
  Vec2 centre = r.Center();
  // Content smaller than the view counts as the view's size, grown about its pivot, so a short
  // list rests where its pivot puts it.
  const Vec2 excess = view_.Size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.0f) {
      // A list 100 high in a view 300 high with its pivot at the top (1) has an excess of 200: the
      // centre goes down by 100 and the height becomes 300, which leaves the top edge where it
      // was.
      centre[axis] -= excess[axis] * (c->pivot[axis] - 0.5f);
      size[axis] = view_.Size()[axis];
    }
  }
  contentBounds_ = UiRect{centre - size * 0.5f, centre + size * 0.5f};
}

UiRect ScrollRect::ContentBounds() {
  UpdateBounds();
  return contentBounds_;
}

UiRect ScrollRect::ViewBounds() {
  UpdateBounds();
  return view_;
}

// Returns the shift that would bring the content back over the view if it were first moved by
// `delta`; zero while it still covers the view. Content whose left edge would end 30 inside the
// view gives x = -30. UpdateBounds makes the content at least as long as the view, so a gap can't
// be open at both ends of an axis and the order of the tests doesn't matter. The small tolerance
// keeps rounding errors from starting a spring.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const Vec2 min = contentBounds_.min + delta;
  const Vec2 max = contentBounds_.max + delta;
  if (horizontal) {
    const float minOffset = view_.min.x - min.x;
    const float maxOffset = view_.max.x - max.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float maxOffset = view_.max.y - max.y;
    const float minOffset = view_.min.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

Vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vec2 out(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = contentBounds_.Size()[axis] - view_.Size()[axis];
    // With nothing hidden there is no length to divide by, so the position is one end or the
    // other.
    if (hidden <= 0.0f) out[axis] = view_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    else out[axis] = (view_.min[axis] - contentBounds_.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition;
  // A locked axis keeps its present position, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - view_.Size()[axis];
  // The inverse of NormalizedPosition: with 600 hidden, 0.25 puts the content's start 150 before
  // the view's start.
  const float wantedMin = view_.min[axis] - value * hidden;
  Vec2 position = c->anchoredPosition;
  const float shift = wantedMin - contentBounds_.min[axis];
  if (std::fabs(shift) > 0.01f) {
    position[axis] += shift;
    c->SetAnchoredPosition(position);
    // Without this a glide still under way would carry the content off the position just asked
    // for.
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedAxis(position.x, 0);
  SetNormalizedAxis(position.y, 1);
  // Reads back the position actually reached and stores it in the mirrors and in
  // writtenNormalized_ alike, so the next late frame doesn't take the mirrors for a new request.
  writtenNormalized_ = NormalizedPosition();
  horizontalNormalizedPosition = writtenNormalized_.x;
  verticalNormalizedPosition = writtenNormalized_.y;
  hasWritten_ = true;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  RectTransform* c = content.Get();
  if (!c || !IsActiveAndEnabled()) return;
  UpdateBounds();
  pointerStart_ = e.position;
  contentStart_ = c->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.Get();
  if (!dragging_ || !c) return;
  UpdateBounds();
  // Measured from the start of the drag rather than from the last event, so the elastic give isn't
  // applied again to a position that already contains it.
  Vec2 position = contentStart_ + (e.position - pointerStart_);
  // The cached bounds belong to the content's present position, so the offset is asked for the
  // distance from there.
  const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The line above has put the content at the edge; this lets part of the pull through again. A
    // pull of 100 to the right in a view 500 wide has offset -100, and subtracting about -49.5
    // leaves the content 49.5 past the edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view_.Width());
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view_.Height());
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent&, glm::vec2 notches) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  Vec2 delta = notches;
  // The wheel pulls the content down to show what is above.
  delta.y = -delta.y;
  // A view that scrolls one way takes the stronger of the two wheel axes, so a sideways wheel also
  // moves a vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vec2 position = c->anchoredPosition + delta * kWheelStep * scrollSensitivity;
  // Elastic content may overshoot here; OnLateFrame springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
  SetContentPosition(position);
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
  const Vec2 n = NormalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.Get()) {
    const float w = contentBounds_.Width();
    // Content pulled past an edge shortens the handle: with a view of 400, content of 1000 and an
    // offset of 100 it is 0.3 of the track instead of 0.4.
    h->SetSize(w > 0.0f ? std::clamp((view_.Width() - std::fabs(offset.x)) / w, 0.0f, 1.0f) : 1.0f);
    // Silent, because the listener from BindScrollbars would pass the clamped value to
    // SetNormalizedAxis, which would pull overstretched content to the edge and stop its glide.
    h->SetValue(n.x, false);
    if (horizontalScrollbarVisibility == ScrollbarVisibility::AutoHide) {
      const bool needed = contentBounds_.Width() > view_.Width() + 0.01f;
      if (h->gameObject().ActiveSelf() != needed) h->gameObject().SetActive(needed);
    }
  }
  if (Scrollbar* v = verticalScrollbar.Get()) {
    const float hgt = contentBounds_.Height();
    v->SetSize(hgt > 0.0f ? std::clamp((view_.Height() - std::fabs(offset.y)) / hgt, 0.0f, 1.0f) : 1.0f);
    v->SetValue(n.y, false);
    if (verticalScrollbarVisibility == ScrollbarVisibility::AutoHide) {
      const bool needed = contentBounds_.Height() > view_.Height() + 0.01f;
      if (v->gameObject().ActiveSelf() != needed) v->gameObject().SetActive(needed);
    }
  }
}

// Listeners are removed from the bars they were added to, which may no longer be the ones in the
// public fields. Removal comes first even when binding, so a second call doesn't leave two
// listeners on one bar. The listeners hold `this`, so they must not outlive the view.
void ScrollRect::BindScrollbars(bool bind) {
  if (Scrollbar* h = boundHorizontal_.Get()) h->onValueChanged.Remove(horizontalListener_);
  if (Scrollbar* v = boundVertical_.Get()) v->onValueChanged.Remove(verticalListener_);
  boundHorizontal_.Reset();
  boundVertical_.Reset();
  horizontalListener_ = verticalListener_ = 0;
  if (!bind) return;
  if (Scrollbar* h = horizontalScrollbar.Get()) {
    boundHorizontal_.Reset(h);
    horizontalListener_ = h->onValueChanged.Add([this](float x) { SetNormalizedAxis(x, 0); });
  }
  if (Scrollbar* v = verticalScrollbar.Get()) {
    boundVertical_.Reset(v);
    verticalListener_ = v->onValueChanged.Add([this](float y) { SetNormalizedAxis(y, 1); });
  }
}

void ScrollRect::OnEnable() { BindScrollbars(true); }

void ScrollRect::OnDisable() {
  BindScrollbars(false);
  dragging_ = false;
  velocity_ = Vec2(0.0f);
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.Get();
  if (!c) return;
  // The bar fields can be reassigned at run time; a difference from the bound bars moves the
  // listeners over.
  if (boundHorizontal_.Get() != horizontalScrollbar.Get() || boundVertical_.Get() != verticalScrollbar.Get()) {
    BindScrollbars(true);
  }
  if (hasWritten_ && (horizontalNormalizedPosition != writtenNormalized_.x || verticalNormalizedPosition != writtenNormalized_.y)) {
    SetNormalizedPosition({horizontalNormalizedPosition, verticalNormalizedPosition});
  }
  const float dt = engine().time().UnscaledDeltaTime();
  UpdateBounds();
  const Vec2 offset = CalculateOffset(Vec2(0.0f));
  if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f)) && dt > 0.0f) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // The speed left from the drag feeds the spring, so content let go while moving outward
        // goes on a little before it returns.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to the frame time makes the slowing independent of the frame rate: at
        // 0.135, two steps of half a second multiply by about 0.367 each, together 0.135.
        velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    const Vec2 now = (c->anchoredPosition - previousPosition_) / dt;
    // Blends in the newest speed by ten times the frame time, so a frame of 0.02 s counts for 20
    // percent and one uneven frame can't decide the glide.
    velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10.0f));
  }
  // Stored on frames without a drag as well, so the first dragged frame measures from the frame
  // before it.
  previousPosition_ = c->anchoredPosition;
  UpdateScrollbars(CalculateOffset(Vec2(0.0f)));
  const Vec2 n = NormalizedPosition();
  if (!hasWritten_ || n != writtenNormalized_) onValueChanged.Invoke(n);
  writtenNormalized_ = n;
  horizontalNormalizedPosition = n.x;
  verticalNormalizedPosition = n.y;
  hasWritten_ = true;
}

}  // namespace rb
