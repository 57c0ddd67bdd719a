#pragma once
// A call a control makes when it fires, set up in data rather than code: run an operation of a
// component ("MainMenuCanvas.SkinPanel"), or show, hide or flip an object.
//   "onClickCalls": [ { "target": "Menu/ShopPanel", "action": "activate" },
//                     { "target": "Menu", "action": "MainMenuCanvas.ShopPanel" } ]
#include <span>
#include <string>

#include "platform/core/Reflection.h"

namespace rb {

class Component;

struct UiCall {
  /// The object acted on (for an operation, the object carrying the component).
  Ref<GameObject> target;
  /// "Type.Operation" (an operation the type registers with Fields::Op), or "activate",
  /// "deactivate" or "toggle" for the target object itself.
  std::string action;

  static void Reflect(Fields<UiCall>& f) { f("target", &UiCall::target)("action", &UiCall::action); }
};

/// Empty when `call` can run now; otherwise why not ("no target", "Shop has no MainMenuCanvas",
/// "MainMenuCanvas has no operation Foo").
[[nodiscard]] std::string CheckUiCall(const UiCall& call);
/// Runs `calls` in order. A call that cannot run is skipped with a warning naming `owner` (the
/// control's object), so a typo in a scene shows up in the log instead of failing silently.
void RunUiCalls(std::span<const UiCall> calls, const Component& owner);

}  // namespace rb
