#pragma once
// A value between a minimum and a maximum, set by dragging along its track (the parent of its
// handle, else of its fill, else its own rectangle) or with the arrow keys; its fill and handle
// follow the value. A value set by data or a scenario is clamped and shown at the next layout.
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"
#include "platform/ui/UiEvent.h"

namespace rb {


class Slider : public Selectable {
 public:
  static constexpr const char* kTypeName = "Slider";

  /// Stretched from the track's start to the value.
  Ref<RectTransform> fillRect;
  /// Placed at the value.
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  std::vector<UiCall> onValueChangedCalls;

  /// Code listeners, called with the new value.
  UiEvent<float> onValueChanged;

  /// Sets the value (clamped, rounded with wholeNumbers); with `notify`, listeners hear of a change.
  void SetValue(float v, bool notify = true);
  /// The value as a share of the range, in [0, 1].
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnMove(glm::ivec2 direction) override;
  bool TakesMove() const override { return true; }
  void BeforeLayout() override;
  void OnCreate() override { shown_ = value; }

  static void Reflect(Fields<Slider>& f) {
    f.Inherit<Selectable>();
    f("fillRect", &Slider::fillRect)("handleRect", &Slider::handleRect)("direction", &Slider::direction)(
        "minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("wholeNumbers", &Slider::wholeNumbers)(
        "value", &Slider::value)("onValueChangedCalls", &Slider::onValueChangedCalls);
  }

 private:
  float Clamped(float v) const;
  void FollowPointer(const PointerEvent& e);
  void PlaceParts();
  float shown_ = 0.0f;
};

}  // namespace rb
