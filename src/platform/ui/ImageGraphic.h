#pragma once
// An image element: a sprite (or plain colour without one) tinted by its colour, drawn whole
// (Simple), nine-sliced so rounded corners keep their size on any panel (Sliced), or partly
// filled for bars and timers (Filled: horizontal, vertical or radial, by fillAmount).
//
// Data names this component "Image"; in code it is ImageGraphic because rb::Image is the
// renderer's picture in memory.
#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiEnums.h"

namespace rb {

class ImageGraphic : public Graphic {
 public:
  static constexpr const char* kTypeName = "Image";

  /// "sprites/panel_rounded", "icons/gem"; empty: a plain rectangle of `color`.
  AssetRef<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  /// Simple and Filled: keep the sprite's shape, centred in the rectangle.
  bool preserveAspect = false;
  /// Sliced: draw the middle (false leaves a frame).
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Filled: the share shown, in [0, 1].
  float fillAmount = 1.0f;
  /// Radial fills sweep clockwise.
  bool fillClockwise = true;
  /// Multiplies the sprite's pixels per unit (Sliced: larger values give smaller corners).
  float pixelsPerUnitMultiplier = 1.0f;

  /// Sizes the rectangle to the sprite's own size.
  void SetNativeSize();
  /// The rectangle the sprite is drawn in: the element's, grown by the sprite's shadow margin,
  /// and shrunk to the sprite's shape when preserveAspect (Simple and Filled).
  UiRect DrawRect(const UiRect& rect) const;

  bool ProvidesLayoutSizes() const override { return true; }
  /// Preferred size: the sprite's size in canvas units (0 without a sprite).
  LayoutSizes CalcLayoutSizes(int axis, float width) override;
  void Draw(UiDrawContext& context) override;

  static void Reflect(Fields<ImageGraphic>& f) {
    f.Inherit<Graphic>();
    f("sprite", &ImageGraphic::sprite)("imageType", &ImageGraphic::imageType)("preserveAspect", &ImageGraphic::preserveAspect)(
        "fillCenter", &ImageGraphic::fillCenter)("fillMethod", &ImageGraphic::fillMethod)(
        "fillOrigin", &ImageGraphic::fillOrigin)("fillAmount", &ImageGraphic::fillAmount)(
        "fillClockwise", &ImageGraphic::fillClockwise)("pixelsPerUnitMultiplier", &ImageGraphic::pixelsPerUnitMultiplier);
  }

 private:
  float PixelsPerUnit() const;
};

}  // namespace rb
