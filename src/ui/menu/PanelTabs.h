#pragma once
// Panels with numbered tabs (the currency shop, the reward panel) let the main menu open them on
// a given tab without knowing their type.
#include "platform/core/GameObject.h"

namespace rb {

class TabbedPanel {
 public:
  virtual ~TabbedPanel() = default;
  /// Shows tab `tab` (from 1); a tab the panel does not have changes nothing.
  virtual void OpenTab(int tab) = 0;
};

/// Opens tab `tab` of the first component of `panel` that has tabs; nothing when none has.
inline void OpenPanelTab(GameObject& panel, int tab) {
  for (const auto& c : panel.Components()) {
    if (auto* tabbed = dynamic_cast<TabbedPanel*>(c.get())) {
      tabbed->OpenTab(tab);
      return;
    }
  }
}

}  // namespace rb
