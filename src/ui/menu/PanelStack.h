#pragma once
// The menu's panels seen as a stack, for keys and pads: only the topmost open panel (or the main
// page when none is open) takes focus, and Escape or the pad's B closes the topmost panel. On the
// main page itself they ask whether to quit (the quit panel exists on desktops only).
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class PanelStack : public Component {
 public:
  static constexpr const char* kTypeName = "PanelStack";

  Ref<GameObject> mainPage;
  /// Every panel, lowest first: a later open panel covers an earlier one.
  std::vector<Ref<GameObject>> panels;
  /// Shown over the main page and the stores (the currencies): focusable with them only.
  Ref<GameObject> wallet;
  /// Asks whether to quit; unset on touch devices.
  Ref<GameObject> quitPanel;

  /// The topmost open panel; null when only the main page is up.
  [[nodiscard]] GameObject* Topmost() const;
  /// Closes the topmost panel (a store panel through its own Close), or offers to quit.
  void Back();
  /// Ends the application.
  void Quit();

  void OnFrame() override;
  static void Reflect(Fields<PanelStack>& f);
};

}  // namespace rb
