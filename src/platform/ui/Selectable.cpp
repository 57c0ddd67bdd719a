/*
 * Works out which state a control is in and shows it as a tint on its graphic and a drawing scale
 * on its RectTransform. Pointer callbacks, the event system's selection and the layout pass supply
 * the inputs; ShowState turns them into a fade that OnFrame advances in unscaled time. Enabling
 * and pressing skip the fade, and disabling returns everything to neutral.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace rb {

// The order is the priority: a pressed control that becomes non-interactable shows Disabled, and a
// selected one does not show Highlighted under the mouse.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  // A reference that is set but does not resolve gives null; only an unset one falls back to the
  // object's own graphics.
  if (!targetGraphic.IsUnset()) return nullptr;
  for (const auto& c : gameObject().Components()) {
    if (auto* ub = dynamic_cast<UiBehaviour*>(c.get())) {
      if (Graphic* g = ub->AsGraphic()) return g;
    }
  }
  return nullptr;
}

bool Selectable::IsSelected() const {
  const UiSystem* ui = UiSystem::Of(engine());
  return ui && ui->Events().Selected() == this;
}

Color Selectable::StateColor(SelectionState state) const {
  if (transition != Transition::ColorTint) return Color(1.0f);
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    case SelectionState::Normal: break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::ShowState(bool instant) {
  const SelectionState state = CurrentState();
  const Color target = StateColor(state);
  const float scale = state == SelectionState::Pressed    ? pressScale
                      : state == SelectionState::Selected ? selectedScale
                                                          : 1.0f;
  // A new target restarts the fade from what is on screen, so interrupting a fade causes no jump.
  // With a 0.1 s fade from 1.0 to 0.96, 0.05 s gives t = 0.5 and shows 0.98.
  if (target != fadeTo_ || scale != scaleTo_) {
    fadeFrom_ = shown_;
    fadeTo_ = target;
    scaleFrom_ = scaleShown_;
    scaleTo_ = scale;
    fadeElapsed_ = 0.0f;
  }
  if (instant || colors.fadeDuration <= 0.0f) fadeElapsed_ = colors.fadeDuration;
  const float t = colors.fadeDuration > 0.0f ? std::clamp(fadeElapsed_ / colors.fadeDuration, 0.0f, 1.0f) : 1.0f;
  shown_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  scaleShown_ = scaleFrom_ + (scaleTo_ - scaleFrom_) * t;
  if (Graphic* g = TargetGraphic()) g->SetStateTint(shown_);
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->SetVisualScale(scaleShown_);
}

void Selectable::OnPointerEnter(const PointerEvent&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { hovered_ = false; }
void Selectable::OnPointerDown(const PointerEvent&) {
  ++pressedBy_;
  ShowState(true);
}
// Stops at 0 because OnDisable may have cleared the count while a pointer was down; a late release
// would otherwise leave -1, which IsPressed reads as pressed.
void Selectable::OnPointerUp(const PointerEvent&) { pressedBy_ = std::max(0, pressedBy_ - 1); }

void Selectable::AfterLayout(const UiNode& node) { groupsAllow_ = node.interactable; }

void Selectable::OnEnable() {
  first_ = true;
  ShowState(true);
}

void Selectable::OnFrame() {
  fadeElapsed_ += engine().time().UnscaledDeltaTime();
  // The first frame after enabling snaps too, so a state that changed since OnEnable does not fade
  // in.
  ShowState(first_);
  first_ = false;
}

void Selectable::OnDisable() {
  pressedBy_ = 0;
  hovered_ = false;
  if (UiSystem* ui = UiSystem::Of(engine()); ui && ui->Events().Selected() == this) ui->Events().SetSelected(nullptr);
  if (Graphic* g = TargetGraphic()) g->SetStateTint(Color(1.0f));
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->SetVisualScale(1.0f);
  shown_ = fadeFrom_ = fadeTo_ = Color(1.0f);
  scaleShown_ = scaleFrom_ = scaleTo_ = 1.0f;
}

}  // namespace rb
