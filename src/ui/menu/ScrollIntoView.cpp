/*
 * Places a list by working out where the view's top edge must lie for the entry to sit in the
 * middle.
 */
#include "ui/menu/ScrollIntoView.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace rb {

float CentredScrollPosition(float contentHeight, float viewHeight, float middleFromTop) {
  const float travel = contentHeight - viewHeight;
  if (travel <= 0.0f) return 1.0f;  // everything fits: the list starts at its top
  // For content 1000, view 400 and a middle at 500, travel is 600 and the top edge 300, giving
  // 0.5; the clamp keeps entries near either end from scrolling past it.
  const float top = std::clamp(middleFromTop - viewHeight * 0.5f, 0.0f, travel);
  return 1.0f - top / travel;
}

void ScrollIntoView(ScrollRect& view, RectTransform* entry) {
  view.StopMovement();
  if (!entry) {
    view.SetVerticalNormalizedPosition(1.0f);
    return;
  }
  entry->RefreshLayout();
  const UiRect content = view.ContentBounds();
  const UiRect viewRect = view.ViewBounds();
  const UiRect e = entry->WorldRect();
  view.SetVerticalNormalizedPosition(
      CentredScrollPosition(content.Height(), viewRect.Height(), content.max.y - e.Center().y));
}

}  // namespace rb
