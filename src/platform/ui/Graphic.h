#pragma once
// An element that draws something: a text or an image. Its colour is what the game sets ("tints
// images"); a control's state tint (pressed, disabled) multiplies it when drawn without changing
// the field. A raycast target takes pointer events and hides what lies under it from them.
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace rb {

class UiDrawContext;

class Graphic : public UiBehaviour {
 public:
  /// RGBA in [0, 1], straight alpha.
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Takes pointer events (and blocks them from elements below).
  bool raycastTarget = true;

  Graphic* AsGraphic() override { return this; }

  /// The colour a control's state multiplies `color` by (white: none).
  void SetStateTint(Color tint) { tint_ = tint; }
  Color StateTint() const { return tint_; }
  /// What is drawn: `color` times the state tint.
  Color DrawnColor() const { return color * tint_; }

  /// True when a pointer at `localPoint` (own frame) hits the element whose rectangle is `rect`.
  virtual bool HitsLocal(Vec2 localPoint, const UiRect& rect) const { return rect.Contains(localPoint); }
  /// Adds the element's geometry to the frame's overlay (see UiDrawContext).
  virtual void Draw(UiDrawContext& context) = 0;

  static void Reflect(Fields<Graphic>& f) { f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget); }

 private:
  Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace rb
