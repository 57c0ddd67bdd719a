#pragma once
// Fades and locks a whole branch of the interface: its alpha multiplies every element below it,
// and it can make the controls below it not interactable or let pointers pass through them.
#include "platform/ui/UiBehaviour.h"

namespace rb {

class CanvasGroup : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";
  UiRole Role() const override { return UiRole::CanvasGroup; }

  /// Multiplies the alpha of everything below, in [0, 1].
  float alpha = 1.0f;
  /// False makes every control below not interactable.
  bool interactable = true;
  /// False lets pointer events pass through everything below.
  bool blocksRaycasts = true;
  /// True: groups above this one have no effect below it.
  bool ignoreParentGroups = false;

  static void Reflect(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
        "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace rb
