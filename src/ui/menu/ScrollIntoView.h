#pragma once
// Scrolls a vertical list so that one of its entries stands in the middle of the view, or as near
// as the list's ends allow; the stage and store lists use it to show the remembered entry.
namespace rb {

class RectTransform;
class ScrollRect;

/// The vertical normalised position (1 = top) that centres a span of the content, given the
/// content's and view's heights and the span's middle measured down from the content's top.
[[nodiscard]] float CentredScrollPosition(float contentHeight, float viewHeight, float middleFromTop);

/// Brings the layout up to date and scrolls `view` so that `entry` (inside its content) is seen;
/// with no entry, to the list's top.
void ScrollIntoView(ScrollRect& view, RectTransform* entry);

}  // namespace rb
