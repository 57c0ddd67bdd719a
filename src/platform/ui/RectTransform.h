#pragma once
// Where an interface element sits: a rectangle attached to its parent's rectangle by anchors,
// placed by its pivot. Canvas units throughout (1920 across the canvas, y up); the canvas's own
// frame has its origin at the bottom-left corner of the screen.
//
// The object's Transform carries the rest: its local position is kept equal to the pivot's
// position relative to the parent's pivot (moving it moves the element, as game code does with
// a scroll view's content), its x and y scale and its z angle scale and turn the element about
// its pivot when drawn and hit, without changing the layout.
#include <array>
#include <optional>

#include <glm/mat3x3.hpp>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace rb {

class RectTransform : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  UiRole Role() const override { return UiRole::Rect; }

  /// The corners of the parent's rectangle this one hangs from, as fractions of the parent's size
  /// ((0, 0) its bottom-left, (1, 1) its top-right). Equal anchors fix the size; apart, the
  /// rectangle stretches with the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point the rectangle is placed by, scaled and turned about, as a fraction of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// The pivot's offset from its place between the anchors.
  Vec2 anchoredPosition{0.0f};
  /// The size less the span between the anchors (the size itself when the anchors coincide).
  Vec2 sizeDelta{100.0f, 100.0f};

  // ---- The rectangle (computed from the fields up the parent chain) ----
  /// This rectangle in its own frame: origin at the pivot, axes of the canvas (before scale and turn).
  UiRect Rect();
  /// Width and height.
  Vec2 Size() { return Rect().Size(); }
  /// The rectangle on the canvas (axis-aligned bounds when scaled or turned).
  UiRect WorldRect();
  /// The four corners on the canvas: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> WorldCorners();
  /// Own frame to canvas frame, scale and turn of every ancestor included.
  glm::mat3 LocalToCanvas();
  /// A canvas point in the own frame; empty when the element is scaled to nothing.
  std::optional<Vec2> CanvasToLocal(Vec2 canvasPoint);

  // ---- Placement ----
  /// Moves the pivot, keeping the Transform's local position in step.
  void SetAnchoredPosition(Vec2 position);
  /// Sets the width (axis 0) or height (axis 1) without moving the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Brings the layout of this element's canvas up to date now (groups, fitters, controls), so
  /// positions read right after adding or moving elements are final.
  void RefreshLayout();

  // ---- The layout pass ----
  /// Places the rectangle in `parentRect` (the parent's own frame), takes over a move of the
  /// Transform made since the last placement, and writes the pivot's position to the Transform.
  void Place(const UiRect& parentRect);
  /// The rectangle of the last placement (own frame).
  const UiRect& PlacedRect() const { return rect_; }
  /// Parent frame to own frame of the last placement: the pivot's position, the z angle, the scale.
  glm::mat3 PlacedMatrix() const;
  /// An extra drawing scale (a pressed button shrinks a little); 1 by default.
  void SetVisualScale(float scale) { visualScale_ = scale; }

  static void Reflect(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
        "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
  }

 private:
  struct Resolved {
    UiRect rect;
    glm::mat3 toCanvas{1.0f};
  };
  Resolved Resolve();
  void AdoptTransformMove();

  UiRect rect_;
  Vec2 pivotPosition_{0.0f};
  std::optional<Vec2> written_;
  float visualScale_ = 1.0f;
};

}  // namespace rb
