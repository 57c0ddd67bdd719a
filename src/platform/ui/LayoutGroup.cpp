/*
 * Turns padding and alignment into a start offset and fetches the children to place.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/UiLayout.h"

namespace rb {

float LayoutGroup::StartOffset(int axis, float required, float available) const {
  const float surplus = available - (required + PaddingAlong(axis));
  const int a = static_cast<int>(childAlignment);
  // Value 5 is column 2, row 1: all the surplus goes left, half goes above.
  const float share = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
  return (axis == 0 ? padding.left : padding.top) + surplus * share;
}

std::vector<RectTransform*> LayoutGroup::Children() { return UiLayout::LayoutChildren(gameObject()); }

}  // namespace rb
