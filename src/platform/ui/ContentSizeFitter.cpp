/*
 * Fits an element to its content, width before height. Each fitted axis is placed at once, so the
 * height is measured at the new width.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace rb {

bool ContentSizeFitter::Fit(RectTransform& rect, const UiRect& parentRect) {
  bool changed = false;
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const LayoutSizes s = UiLayout::SizesOf(gameObject(), axis, rect.PlacedRect().Width());
    const float size = mode == FitMode::MinSize ? s.min : s.preferred;
    // Stretched anchors already supply part of the size: across a 400-unit parent, a wanted 300
    // gives -100.
    const float delta = size - (rect.anchorMax[axis] - rect.anchorMin[axis]) * parentRect.Size()[axis];
    if (rect.sizeDelta[axis] != delta) {
      rect.sizeDelta[axis] = delta;
      changed = true;
    }
    rect.Place(parentRect);
  }
  return changed;
}

}  // namespace rb
