/*
 * Writes a countdown of the respawn seconds to a label, beginning at kCountFrom whenever the
 * canvas is enabled.
 */
#include "ui/match/RespawnCanvas.h"

#include <string>

#include "platform/ui/Text.h"
#include "state/I18n.h"

namespace rb {

std::string RespawnCanvas::CountText(int seconds) {
  return I18n::Translate("RESPAWNING IN") + " " + std::to_string(seconds) + "s...";
}

void RespawnCanvas::OnEnable() { StartRoutine(Count()); }

Routine RespawnCanvas::Count() {
  for (int i = kCountFrom; i >= 1; --i) {
    if (Text* t = txt.Get()) t->SetText(CountText(i));
    // No wait follows the last number, so ten texts take nine seconds and "1s..." stays on the
    // label.
    if (i > 1) co_await WaitSeconds{1.0f};
  }
}

void RespawnCanvas::Reflect(Fields<RespawnCanvas>& f) { f("txt", &RespawnCanvas::txt); }

}  // namespace rb
