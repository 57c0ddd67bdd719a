/*
 * Recomputes the topmost open panel each frame from the panels' active flags, so nothing has to be
 * pushed or popped when a panel opens or closes. Focus is handed out first and the back keys are
 * read after it, so a panel closed here changes the focus on the next pass.
 */
#include "ui/menu/PanelStack.h"

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "ui/menu/StorePanel.h"

namespace rb {
namespace {

void SetFocusable(GameObject* panel, bool on) {
  if (!panel) return;
  if (CanvasGroup* group = panel->GetComponent<CanvasGroup>()) group->interactable = on;
}

bool BackPressed(const InputState& input) {
  if (input.GetKeyDown(Key::Escape)) return true;
  for (const Gamepad& pad : input.Gamepads()) {
    if (pad.GetButtonDown(GamepadButton::East)) return true;
  }
  return false;
}

}  // namespace

void PanelStack::Reflect(Fields<PanelStack>& f) {
  f("mainPage", &PanelStack::mainPage)("panels", &PanelStack::panels)("wallet", &PanelStack::wallet)(
      "quitPanel", &PanelStack::quitPanel);
  f.Op("Back", &PanelStack::Back).Op("Quit", &PanelStack::Quit);
}

GameObject* PanelStack::Topmost() const {
  // Walks from the end: with entries 0 and 2 active, entry 2 is returned. Unset entries are
  // skipped.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    if (GameObject* p = it->Get(); p && p->ActiveSelf()) return p;
  }
  return nullptr;
}

void PanelStack::OnFrame() {
  GameObject* top = Topmost();
  for (const Ref<GameObject>& p : panels) SetFocusable(p.Get(), p.Get() == top);
  SetFocusable(mainPage.Get(), top == nullptr);
  // A store on top leaves the wallet focusable; another panel on top locks it together with the
  // main page.
  SetFocusable(wallet.Get(), top == nullptr || top->GetComponent<StorePanel>());
  const InputState* input = engine().Service<InputState>();
  // Escape in a name field ends the typing, not the panel.
  const UiSystem* ui = UiSystem::Of(engine());
  if (ui && ui->Events().Selected() && ui->Events().Selected()->TakesTextInput()) return;
  if (input && BackPressed(*input)) Back();
}

void PanelStack::Back() {
  GameObject* top = Topmost();
  if (!top) {
    if (GameObject* quit = quitPanel.Get()) quit->SetActive(true);
    return;
  }
  // A store goes through its own Close instead of just being switched off.
  if (StorePanel* store = top->GetComponent<StorePanel>()) {
    store->Close();
  } else {
    top->SetActive(false);
  }
}

void PanelStack::Quit() { engine().RequestQuit(); }

}  // namespace rb
