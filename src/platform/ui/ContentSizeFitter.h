#pragma once
// Sizes its own element to what its content asks (a label to its text, a list to its rows), per
// axis: the minimum or the preferred size, or left alone. The height is measured at the width
// the element has after its width was fitted, so wrapped text grows downward.
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

namespace rb {

class RectTransform;

class ContentSizeFitter : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "ContentSizeFitter";
  UiRole Role() const override { return UiRole::SizeFitter; }

  /// What the width and the height are sized to.
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Resizes `rect` (this object's) inside `parentRect` and places it again; true when it did.
  bool Fit(RectTransform& rect, const UiRect& parentRect);

  static void Reflect(Fields<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit)("verticalFit", &ContentSizeFitter::verticalFit);
  }
};

}  // namespace rb
