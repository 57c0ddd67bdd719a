/*
 * Stacks children along one axis and fits them to the group on the other. The same code serves
 * rows and columns: axis 0 is x, axis 1 is y, and vertical_ picks the stacking axis. Measuring
 * runs from CalcLayoutSizes through Totals to ChildSizes; placing runs from Arrange through
 * ArrangeAxis, which uses Totals again to learn how much space is spare or missing. Widths are
 * settled before heights in both passes, because a child's height is asked for at the width it
 * will get.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace rb {
namespace {

// Clamps the way the layout rules are written: below min gives min, else above max gives max,
// so a minimum larger than the maximum wins.
float ClampLikeLayout(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float width) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = UiLayout::SizesOf(child.gameObject(), axis, width);
  } else {
    // An uncontrolled child reports its current size as both minimum and preferred, so a short row
    // cannot shrink its slot.
    s.min = child.sizeDelta[axis];
    s.preferred = s.min;
  }
  // Forced expansion sets a floor, not a value: a flexible size of 0 becomes 1, while 3 stays 3.
  // It also applies to uncontrolled children, whose slot then grows although their own size does
  // not.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(const std::vector<RectTransform*>& children, int axis,
                                                    const std::vector<float>& widths) const {
  const float pad = PaddingAlong(axis);
  // True when `axis` is the one the children are not stacked on: y for a row, x for a column.
  // There the largest child decides; along the stack the sizes add up.
  const bool across = vertical_ != (axis == 1);
  LayoutSizes t{pad, pad, 0.0f};
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes c = ChildSizes(*children[i], axis, axis == 1 && i < widths.size() ? widths[i] : 0.0f);
    if (across) {
      t.min = std::max(c.min + pad, t.min);
      t.preferred = std::max(c.preferred + pad, t.preferred);
      t.flexible = std::max(c.flexible, t.flexible);
    } else {
      t.min += c.min + spacing;
      t.preferred += c.preferred + spacing;
      t.flexible += c.flexible;
    }
  }
  // The loop added spacing after every child, but gaps exist only between them: three children at
  // spacing 10 added 30, and the true total is 20.
  if (!across && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

std::vector<HorizontalOrVerticalLayoutGroup::Slot> HorizontalOrVerticalLayoutGroup::ArrangeAxis(
    const std::vector<RectTransform*>& children, int axis, float size, const std::vector<float>& widths) const {
  std::vector<Slot> slots(children.size());
  const bool across = vertical_ != (axis == 1);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const int a = static_cast<int>(childAlignment);
  // The alignment value is read as a cell of a 3 by 3 grid, column by remainder and row by
  // quotient, giving 0, 0.5 or 1. Value 5 is column 2 and row 1: 1.0 across, 0.5 down.
  const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
  auto widthOf = [&](std::size_t i) { return axis == 1 && i < widths.size() ? widths[i] : 0.0f; };

  if (across) {
    const float inner = size - PaddingAlong(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const LayoutSizes c = ChildSizes(*children[i], axis, widthOf(i));
      // With size 200, padding 20 and a preferred size of 100, an inflexible child gets 100 and a
      // flexible one the full inner 180.
      const float required = ClampLikeLayout(inner, c.min, c.flexible > 0.0f ? size : c.preferred);
      const float start = StartOffset(axis, required, size);
      if (control) {
        slots[i] = {start, required};
      } else {
        const float own = children[i]->sizeDelta[axis];
        slots[i] = {start + (required - own) * alignment, own};
      }
    }
    return slots;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  const LayoutSizes totals = Totals(children, axis, widths);
  float flexibleMultiplier = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // No child wants the surplus, so the block moves as a whole by the group's alignment.
    // StartOffset is given the content size without padding, as in the branch above.
    if (totals.flexible == 0.0f) pos = StartOffset(axis, totals.preferred - PaddingAlong(axis), size);
    else flexibleMultiplier = surplus / totals.flexible;
  }
  float minToPreferred = 0.0f;
  if (totals.min != totals.preferred) {
    // A short row moves every child the same fraction from minimum to preferred. Two children of
    // 50 to 100 with spacing 10 total 110 to 210; at size 160 the fraction is 0.5, each gets 75,
    // and 75 + 10 + 75 fills it. The test above avoids dividing by zero.
    minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes c = ChildSizes(*children[i], axis, widthOf(i));
    const float childSize = c.min + (c.preferred - c.min) * minToPreferred + c.flexible * flexibleMultiplier;
    if (control) {
      slots[i] = {pos, childSize};
    } else {
      const float own = children[i]->sizeDelta[axis];
      // The child keeps its own size and is aligned inside its slot; `pos` still advances by the
      // slot's size, so its neighbours do not depend on it.
      slots[i] = {pos + (childSize - own) * alignment, own};
    }
    pos += childSize + spacing;
  }
  return slots;
}

std::vector<float> HorizontalOrVerticalLayoutGroup::ChildWidths(const std::vector<RectTransform*>& children,
                                                                float width) const {
  const std::vector<Slot> slots = ArrangeAxis(children, 0, width, {});
  std::vector<float> widths;
  widths.reserve(slots.size());
  for (const Slot& s : slots) widths.push_back(s.size);
  return widths;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalcLayoutSizes(int axis, float width) {
  const std::vector<RectTransform*> children = Children();
  return Totals(children, axis, axis == 1 ? ChildWidths(children, width) : std::vector<float>{});
}

void HorizontalOrVerticalLayoutGroup::Arrange(const UiRect& rect) {
  const std::vector<RectTransform*> children = Children();
  if (children.empty()) return;
  // The x pass must come first, since its resulting sizes are the widths the y pass measures
  // heights at.
  const std::vector<Slot> xs = ArrangeAxis(children, 0, rect.Width(), {});
  std::vector<float> widths;
  widths.reserve(xs.size());
  for (const Slot& s : xs) widths.push_back(s.size);
  const std::vector<Slot> ys = ArrangeAxis(children, 1, rect.Height(), widths);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (childControlWidth) UiLayout::SetChildAlongAxis(*children[i], 0, xs[i].pos, xs[i].size);
    else UiLayout::SetChildAlongAxis(*children[i], 0, xs[i].pos);
    if (childControlHeight) UiLayout::SetChildAlongAxis(*children[i], 1, ys[i].pos, ys[i].size);
    else UiLayout::SetChildAlongAxis(*children[i], 1, ys[i].pos);
  }
}

}  // namespace rb
