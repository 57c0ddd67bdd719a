#pragma once
// The base of the controls (buttons, toggles, sliders, scroll bars, choice lists, input fields):
// the interactable flag, the state shown (normal, highlighted under the mouse, pressed, selected,
// disabled) as a colour tint of the target graphic that fades in a tenth of a second, an optional
// squash while pressed, and keyboard selection. A control is interactable when its own flag is
// set and no canvas group above it says otherwise; one that is not still blocks the pointer.
#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEnums.h"

namespace rb {


enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint of each state; the target graphic's colour is multiplied by it (times colorMultiplier).
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  /// Seconds (real time) a change of tint takes.
  float fadeDuration = 0.1f;
  static void Reflect(Fields<ColorBlock>& f) {
    f("normalColor", &ColorBlock::normalColor)("highlightedColor", &ColorBlock::highlightedColor)(
        "pressedColor", &ColorBlock::pressedColor)("selectedColor", &ColorBlock::selectedColor)(
        "disabledColor", &ColorBlock::disabledColor)("colorMultiplier", &ColorBlock::colorMultiplier)(
        "fadeDuration", &ColorBlock::fadeDuration);
  }
};

class Selectable : public UiBehaviour, public PointerHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by the state; unset: the first graphic on the same object.
  Ref<Graphic> targetGraphic;
  /// Drawing scale while pressed (1: none; 0.94 gives buttons a soft squash).
  float pressScale = 1.0f;
  /// Drawing scale while it has the keyboard or pad focus (1: none), so the focus is seen.
  float selectedScale = 1.0f;

  /// The own flag and every canvas group above allow interaction.
  bool IsInteractable() const { return interactable && groupsAllow_; }
  /// Active in the hierarchy, enabled and interactable: it reacts to pointers and keys.
  bool IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }
  /// The state shown now.
  SelectionState CurrentState() const;
  /// The graphic the state tints; null when there is none.
  Graphic* TargetGraphic() const;
  /// True when the event system has it selected.
  bool IsSelected() const;

  // ---- Keyboard ----
  /// It became / stopped being the selected control.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  /// Enter or Space while selected.
  virtual void OnSubmit() {}
  /// An arrow key while selected: (±1, 0) or (0, ±1).
  virtual void OnMove(glm::ivec2 /*direction*/) {}
  /// True for controls that use the arrows themselves (sliders, choice lists); for the others
  /// the arrows and the pad's cross move the focus to the next control.
  virtual bool TakesMove() const { return false; }
  /// Whether an arrow in `direction` is the control's own; by default all of them or none.
  virtual bool TakesMove(glm::ivec2 direction) const {
    (void)direction;
    return TakesMove();
  }
  /// Escape while selected.
  virtual void OnCancel() {}
  /// True for controls that take typed text while selected (keys then go to them).
  virtual bool TakesTextInput() const { return false; }

  // ---- Pointer ----
  PointerHandler* AsPointerHandler() override { return this; }
  bool TakesPress() const override { return true; }
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void AfterLayout(const UiNode& node) override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  static void Reflect(Fields<Selectable>& f) {
    f("interactable", &Selectable::interactable)("transition", &Selectable::transition)("colors", &Selectable::colors)(
        "targetGraphic", &Selectable::targetGraphic)("pressScale", &Selectable::pressScale)(
        "selectedScale", &Selectable::selectedScale);
  }

 protected:
  /// True while a pointer that went down on it is still down.
  bool IsPressed() const { return pressedBy_ != 0; }

 private:
  Color StateColor(SelectionState state) const;
  void ShowState(bool instant);

  int pressedBy_ = 0;
  bool hovered_ = false;
  bool groupsAllow_ = true;
  Color fadeFrom_{1.0f};
  Color fadeTo_{1.0f};
  Color shown_{1.0f};
  float fadeElapsed_ = 0.0f;
  float scaleFrom_ = 1.0f;
  float scaleTo_ = 1.0f;
  float scaleShown_ = 1.0f;
  bool first_ = true;
};

}  // namespace rb
