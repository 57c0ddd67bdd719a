#pragma once
// The base of the interface components: the hooks the layout pass, the pointer routing and the
// drawing look for on each object of a canvas.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Graphic;
class PointerHandler;
class UiDrawContext;
struct UiNode;

/// What an element asks of a layout group along one axis, canvas units. Flexible is a share of
/// the space left over once every element has its preferred size (0: none).
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

/// What a component is to the layout pass, so it can be picked out without a cast per type.
enum class UiRole { Other, Rect, Canvas, CanvasGroup, Mask, LayoutGroup, SizeFitter, LayoutElement };

class UiBehaviour : public Component {
 public:
  /// Its part in the layout pass.
  virtual UiRole Role() const { return UiRole::Other; }
  /// Called by the layout pass before the element's rectangle is computed: controls place their
  /// parts here (a slider's fill, a stick's handle) so data that changed their value is shown.
  virtual void BeforeLayout() {}
  /// Called by the layout pass once the element is placed, with its node (rectangle, transform
  /// to the canvas, what the canvas groups above allow).
  virtual void AfterLayout(const UiNode& /*node*/) {}
  /// True when this component says how big its element wants to be (texts, images, groups).
  virtual bool ProvidesLayoutSizes() const { return false; }
  /// Its sizes along `axis` (0 width, 1 height); for the height, `width` is the width the
  /// element will have (a wrapped text grows taller as it narrows).
  virtual LayoutSizes CalcLayoutSizes(int /*axis*/, float /*width*/) { return {}; }
  /// The component as a drawn element, if it is one.
  virtual Graphic* AsGraphic() { return nullptr; }
  /// The component as a receiver of pointer events, if it is one.
  virtual PointerHandler* AsPointerHandler() { return nullptr; }
  /// True when it draws over its element's children (an input field's caret).
  virtual bool DrawsOverChildren() const { return false; }
  /// Draws what goes over the element's children.
  virtual void DrawOverChildren(UiDrawContext& /*context*/) {}
};

}  // namespace rb
