#pragma once
// A scroll view's bar: a handle `size` of the track long (the share of the content in view) at
// `value` (0 the start, 1 the end), dragged along the track. The scroll view sets both and
// hears of the user's changes.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rb {


class Scrollbar : public Selectable {
 public:
  static constexpr const char* kTypeName = "Scrollbar";

  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::BottomToTop;
  /// Position in [0, 1].
  float value = 0.0f;
  /// Handle length as a share of the track, in [0, 1].
  float size = 0.2f;

  /// Code listeners, called with the new value when the user moves the bar.
  UiEvent<float> onValueChanged;

  /// Sets the value (clamped); with `notify`, listeners hear of a change.
  void SetValue(float v, bool notify = true);
  /// Sets the handle's share of the track (clamped to [0, 1]).
  void SetSize(float s);

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void BeforeLayout() override { PlaceHandle(); }

  static void Reflect(Fields<Scrollbar>& f) {
    f.Inherit<Selectable>();
    f("handleRect", &Scrollbar::handleRect)("direction", &Scrollbar::direction)("value", &Scrollbar::value)(
        "size", &Scrollbar::size);
  }

 private:
  RectTransform* Track() const;
  void PlaceHandle();
  float PointerShare(Vec2 canvasPoint) const;
  float dragStartValue_ = 0.0f;
  float dragStartShare_ = 0.0f;
};

}  // namespace rb
