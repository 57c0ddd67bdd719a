#pragma once
// The layout pass: places every active element of a canvas from the top down. For each object
// it lets controls place their parts, computes the rectangle from the RectTransform, applies a
// content-size fitter, then lets a layout group place the children, and records the result in a
// UiTree for drawing and pointer hits. Sizes that groups and fitters ask of elements come from
// their texts, images, groups and layout elements (CalcLayoutSizes).
#include <vector>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiTree.h"

namespace rb {

class Canvas;
class RectTransform;

class UiLayout {
 public:
  /// Lays out `canvas` (its object and everything active below) on a canvas of `canvasSize`.
  static void Run(Canvas& canvas, Vec2 canvasSize, UiTree& out);

  /// What `object` asks along `axis` (0 width, 1 height; `width` is its width for heights):
  /// the largest of its providers' values, then its LayoutElement's overrides; preferred is at
  /// least min.
  static LayoutSizes SizesOf(GameObject& object, int axis, float width);
  /// The children a group on `object` places: active, with a RectTransform, not ignoring layout.
  static std::vector<RectTransform*> LayoutChildren(GameObject& object);
  /// Places `child` along `axis` at `pos` from its parent's left (x) or top (y) edge, `size` long;
  /// the anchors move to that edge.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  /// The same, keeping the child's size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

}  // namespace rb
