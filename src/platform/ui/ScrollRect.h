#pragma once
// A scroll view: content larger than its viewport, moved by dragging (with inertia once let go),
// the mouse wheel or its scroll bars. Past an edge the content gives elastically while dragged
// and springs back; Clamped stops it at the edges; Unrestricted lets it go anywhere. The
// viewport clips the content when it carries a RectMask.
//
// Positions are measured in canvas space with the content and viewport unscaled and unturned.
// The normalised position is 0 at the left / bottom and 1 at the right / top of the content;
// the content's rectangle (ContentBounds) and the view's (ViewBounds) are in canvas units so the
// game can measure them, for instance to snap an entry into view.
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace rb {


class ScrollRect : public UiBehaviour, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "ScrollRect";

  Ref<RectTransform> content;
  /// The visible window onto the content; unset: this element's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the content takes to spring back (Elastic).
  float elasticity = 0.1f;
  /// The content keeps moving after a drag, slowing down.
  bool inertia = true;
  /// Share of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  /// Multiplies the wheel (one notch moves 60 canvas units).
  float scrollSensitivity = 1.0f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  /// Mirror NormalizedPosition() after each frame; a value written here (data, a scenario's
  /// `set`) is taken up as a call to SetNormalizedPosition.
  float horizontalNormalizedPosition = 0.0f;
  float verticalNormalizedPosition = 1.0f;

  /// Code listeners, called with the normalised position when it changes.
  UiEvent<Vec2> onValueChanged;

  // ---- Position ----
  Vec2 NormalizedPosition();
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  /// Moves the content to the position (per axis; values outside [0, 1] go past the edges).
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  /// The content's speed, canvas units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  /// Stops gliding.
  void StopMovement() { velocity_ = Vec2(0.0f); }
  /// True while a pointer drags the content.
  bool IsDragging() const { return dragging_; }
  /// The content's rectangle on the canvas (widened to the view where it is smaller).
  UiRect ContentBounds();
  /// The viewport's rectangle on the canvas.
  UiRect ViewBounds();

  // ---- Pointer ----
  PointerHandler* AsPointerHandler() override { return this; }
  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e, glm::vec2 notches) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  static void Reflect(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)("horizontal", &ScrollRect::horizontal)(
        "vertical", &ScrollRect::vertical)("movementType", &ScrollRect::movementType)("elasticity", &ScrollRect::elasticity)(
        "inertia", &ScrollRect::inertia)("decelerationRate", &ScrollRect::decelerationRate)(
        "scrollSensitivity", &ScrollRect::scrollSensitivity)("horizontalScrollbar", &ScrollRect::horizontalScrollbar)(
        "verticalScrollbar", &ScrollRect::verticalScrollbar)(
        "horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)(
        "verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)(
        "horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)(
        "verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition);
  }

 private:
  RectTransform* View();
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  void SetNormalizedAxis(float value, int axis);
  void UpdateScrollbars(Vec2 offset);
  void BindScrollbars(bool bind);

  UiRect view_;
  UiRect contentBounds_;
  Vec2 velocity_{0.0f};
  bool dragging_ = false;
  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 previousPosition_{0.0f};
  Vec2 writtenNormalized_{0.0f, 1.0f};
  bool hasWritten_ = false;
  int horizontalListener_ = 0;
  int verticalListener_ = 0;
  Ref<Scrollbar> boundHorizontal_;
  Ref<Scrollbar> boundVertical_;
};

}  // namespace rb
