/*
 * Wires menu buttons to their panels on the first frame and writes the version label once. Closing
 * may first send the main menu, found by its tag, back to its notice check.
 */
#include "ui/menu/PanelButtons.h"

#include "platform/core/World.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/MenuUi.h"

namespace rb {

void CloseButton::Reflect(Fields<CloseButton>& f) {
  f("btn", &CloseButton::btn)("panel", &CloseButton::panel)("checkNewPopup", &CloseButton::checkNewPopup);
  f.Op("Close", &CloseButton::Close);
}

void CloseButton::OnFirstFrame() {
  // A button set beforehand wins; only an unset one is looked up on the same object.
  if (!btn) btn = gameObject().GetComponent<Button>();
  OnClickOf(btn, [this] { Close(); });
}

void CloseButton::Close() {
  if (checkNewPopup) {
    if (GameObject* o = world().FindWithTag(MainMenuCanvas::kTag)) {
      if (MainMenuCanvas* menu = o->GetComponent<MainMenuCanvas>()) {
        // Cleared before the call, so CheckPopup starts with the flag false.
        menu->popupDone = false;
        menu->CheckPopup();
      }
    }
  }
  // Runs whether or not a menu was found, so the panel still closes where there is none.
  ShowObject(panel, false);
}

void OpenPanelButton::Reflect(Fields<OpenPanelButton>& f) {
  f("panel", &OpenPanelButton::panel);
  f.Op("OpenPanel", &OpenPanelButton::OpenPanel);
}

void OpenPanelButton::OnFirstFrame() {
  OnClickOf(Ref<Button>(gameObject().GetComponent<Button>()), [this] { OpenPanel(); });
}

void OpenPanelButton::OpenPanel() { ShowObject(panel, true); }

void AppVersionTxt::Reflect(Fields<AppVersionTxt>& f) { f("gameData", &AppVersionTxt::gameData); }

void AppVersionTxt::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  if (Text* t = gameObject().GetComponent<Text>()) t->SetText("VERSION " + AppServices::ApplicationVersion());
}

}  // namespace rb
