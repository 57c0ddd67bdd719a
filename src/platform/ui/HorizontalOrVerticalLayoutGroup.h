#pragma once
// Lays children out in a row (horizontal) or a column (vertical), in sibling order from the left
// or the top. Along the row each child gets its preferred size, shrunk toward its minimum when
// the row is short and grown by its flexible share when it is long; across it, the row's inner
// size clamped to what the child accepts. With child control off for an axis a child keeps its
// own size on it and is only moved.
#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace rb {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  /// Space between neighbours, canvas units.
  float spacing = 0.0f;
  /// The group sets the children's widths / heights.
  bool childControlWidth = true;
  bool childControlHeight = true;
  /// Children take a share of spare space even without a flexible size of their own.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  LayoutSizes CalcLayoutSizes(int axis, float width) override;
  void Arrange(const UiRect& rect) override;

  static void Reflect(Fields<HorizontalOrVerticalLayoutGroup>& f) {
    f.Inherit<LayoutGroup>();
    f("spacing", &HorizontalOrVerticalLayoutGroup::spacing)(
        "childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)(
        "childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)(
        "childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)(
        "childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Slot {
    float pos = 0.0f;
    float size = 0.0f;
  };
  LayoutSizes ChildSizes(RectTransform& child, int axis, float width) const;
  LayoutSizes Totals(const std::vector<RectTransform*>& children, int axis, const std::vector<float>& widths) const;
  std::vector<Slot> ArrangeAxis(const std::vector<RectTransform*>& children, int axis, float size,
                                const std::vector<float>& widths) const;
  std::vector<float> ChildWidths(const std::vector<RectTransform*>& children, float width) const;

  bool vertical_ = false;
};

}  // namespace rb
