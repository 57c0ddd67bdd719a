#pragma once
// The base of the layout groups: padding inside the element and where the children are packed
// when they do not fill it. A group places the children of its object that take part in layout
// (see UiLayout::LayoutChildren), measured from the element's top-left corner.
#include <vector>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

namespace rb {

class RectTransform;

/// Space kept free inside the element's edges, canvas units.
struct LayoutPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  static void Reflect(Fields<LayoutPadding>& f) {
    f("left", &LayoutPadding::left)("right", &LayoutPadding::right)("top", &LayoutPadding::top)(
        "bottom", &LayoutPadding::bottom);
  }
};

class LayoutGroup : public UiBehaviour {
 public:
  /// Space kept free inside the edges.
  LayoutPadding padding;
  /// Where children that do not fill the element are packed.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  UiRole Role() const override { return UiRole::LayoutGroup; }
  bool ProvidesLayoutSizes() const override { return true; }
  /// Places the children in `rect`, the element's rectangle in its own frame.
  virtual void Arrange(const UiRect& rect) = 0;

  static void Reflect(Fields<LayoutGroup>& f) { f("padding", &LayoutGroup::padding)("childAlignment", &LayoutGroup::childAlignment); }

 protected:
  /// Padding along an axis (left + right, or top + bottom).
  float PaddingAlong(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
  /// Offset from the left (top) edge at which content `required` long (padding excluded)
  /// starts in `available`, following childAlignment.
  float StartOffset(int axis, float required, float available) const;
  /// The children this group places.
  std::vector<RectTransform*> Children();
};

}  // namespace rb
