/*
 * Connects the settings buttons to fields of the game state and keeps their captions and marks in
 * step. Each switch changes its field and then calls Refresh, which redraws the captions, has the
 * game state check graphics and audio, stops muted music and saves. The buttons are bound once, on
 * the first frame, which also opens the main tab. The link buttons try an app link and a web link
 * through the app services and show a notice if neither opens; feedback and rating stay inside the
 * game.
 */
#include "ui/menu/SettingPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/MusicControl.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/SettingRules.h"

namespace rb {
namespace {

/// A button's label is the text of its child 0; an empty text leaves it as it is.
void Caption(const Ref<Button>& b, const std::string& s) {
  Button* button = b.Get();
  GameObject* child = button ? button->gameObject().Child(0) : nullptr;
  if (Text* t = child ? child->GetComponent<Text>() : nullptr; t && !s.empty()) t->SetText(s);
}

void Mark(const Ref<Button>& b, int child, bool on) {
  Button* button = b.Get();
  if (GameObject* mark = button ? button->gameObject().Child(child) : nullptr) mark->SetActive(on);
}

}  // namespace

void SettingPanel::Reflect(Fields<SettingPanel>& f) {
  using S = SettingPanel;
  f("gameData", &S::gameData)("igBtn", &S::igBtn)("fbBtn", &S::fbBtn)("audioBtn", &S::audioBtn)("musicBtn", &S::musicBtn)(
      "feedbackBtn", &S::feedbackBtn)("policyBtn", &S::policyBtn)("rateGameBtn", &S::rateGameBtn)(
      "graphicBtn", &S::graphicBtn)("joystickBtn", &S::joystickBtn)("cameraBtn", &S::cameraBtn)(
      "autoAllyBtn", &S::autoAllyBtn)("bloodBtn", &S::bloodBtn)("dismemberBtn", &S::dismemberBtn)(
      "autoAttackerBtn", &S::autoAttackerBtn)("autoGrabBtn", &S::autoGrabBtn)("tabBtn1", &S::tabBtn1)(
      "tabBtn2", &S::tabBtn2)("titleTxt", &S::titleTxt)("panel1", &S::panel1)("panel2", &S::panel2);
  f.Op("OpenInstagram", &S::OpenInstagram)
      .Op("OpenFacebook", &S::OpenFacebook)
      .Op("OpenPolicy", &S::OpenPolicy)
      .Op("SendFeedback", &S::SendFeedback)
      .Op("RateGame", &S::RateGame)
      .Op("MuteAudio", &S::MuteAudio)
      .Op("MuteMusic", &S::MuteMusic)
      .Op("ToggleGraphic", &S::ToggleGraphic)
      .Op("ToggleJoystick", &S::ToggleJoystick)
      .Op("ToggleCamera", &S::ToggleCamera)
      .Op("ToggleAutoAlly", &S::ToggleAutoAlly)
      .Op("ToggleBlood", &S::ToggleBlood)
      .Op("ToggleDismember", &S::ToggleDismember)
      .Op("ToggleAutoAttacker", &S::ToggleAutoAttacker)
      .Op("ToggleAutoGrab", &S::ToggleAutoGrab)
      .Op("Tab1", &S::Tab1)
      .Op("Tab2", &S::Tab2)
      .Op("Refresh", &S::Refresh);
}

void SettingPanel::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  // Guards the bindings against a second run, after which one press could call a handler twice and
  // flip a switch back.
  if (!bound_) {
    bound_ = true;
    OnClickOf(igBtn, [this] { OpenInstagram(); });
    OnClickOf(fbBtn, [this] { OpenFacebook(); });
    OnClickOf(audioBtn, [this] { MuteAudio(); });
    OnClickOf(musicBtn, [this] { MuteMusic(); });
    OnClickOf(feedbackBtn, [this] { SendFeedback(); });
    OnClickOf(policyBtn, [this] { OpenPolicy(); });
    OnClickOf(rateGameBtn, [this] { RateGame(); });
    OnClickOf(graphicBtn, [this] { ToggleGraphic(); });
    OnClickOf(joystickBtn, [this] { ToggleJoystick(); });
    OnClickOf(cameraBtn, [this] { ToggleCamera(); });
    OnClickOf(autoAllyBtn, [this] { ToggleAutoAlly(); });
    OnClickOf(bloodBtn, [this] { ToggleBlood(); });
    OnClickOf(dismemberBtn, [this] { ToggleDismember(); });
    OnClickOf(autoAttackerBtn, [this] { ToggleAutoAttacker(); });
    OnClickOf(autoGrabBtn, [this] { ToggleAutoGrab(); });
    OnClickOf(tabBtn1, [this] { Tab1(); });
    OnClickOf(tabBtn2, [this] { Tab2(); });
  }
  if (const GameData* g = gameData.Get(); g && !RateButtonUsable(g->feedbackSent)) {
    if (Button* b = rateGameBtn.Get()) b->interactable = false;
  }
  Refresh();
  Tab1();
}

void SettingPanel::Refresh() {
  GameData* g = gameData.Get();
  if (!g) return;
  const bool allMuted = g->audioMute == 1;
  // Turning all sound off takes the music with it. musicMute must be set before the music mark and
  // the music stop further down read it, and the save at the end stores it.
  if (allMuted) g->musicMute = 1;
  Mark(audioBtn, 1, allMuted);
  // The music button has two marks: child 2 for all sound off, child 1 for the music's own switch.
  // With audioMute at 1 both show and the button cannot be pressed.
  Mark(musicBtn, 2, allMuted);
  if (Button* b = musicBtn.Get()) b->interactable = !allMuted;
  Mark(musicBtn, 1, g->musicMute == 1);
  Caption(graphicBtn, GraphicLabel(g->graphicSetting));
  Caption(joystickBtn, JoystickLabel(g->joystickSetting));
  Caption(cameraBtn, CameraLabel(g->cameraSetting));
  Caption(autoAllyBtn, AutoAllyLabel(g->autoAddAlly));
  Caption(autoAttackerBtn, AutoAttackerLabel(g->autoAttacker));
  Caption(bloodBtn, BloodLabel(g->bloodSetting));
  Caption(dismemberBtn, DismemberLabel(g->dismemberSetting));
  Caption(autoGrabBtn, AutoGrabLabel(g->autoGrabSetting));
  g->CheckGraphics();
  g->CheckAudio();
  // A muted track stops now, not at its end; unmuted music starts with the next match (the
  // menu itself plays none).
  if (MusicControl* music = g->Music(); music && g->musicMute != 0) music->StopMusic();
  g->SaveGame();
}

void SettingPanel::MuteAudio() {
  if (GameData* g = gameData.Get()) {
    // Both switches go through the rule together, as one press may change the pair; the results
    // are written back before Refresh reads them.
    const SoundSwitches s = MuteAudioPressed({g->audioMute, g->musicMute});
    g->audioMute = s.audioMute;
    g->musicMute = s.musicMute;
  }
  Refresh();
}

void SettingPanel::MuteMusic() {
  GameData* g = gameData.Get();
  // Blocked while all sound is off, whoever presses.
  if (g && g->audioMute != 1) g->musicMute = Flip(g->musicMute);
  Refresh();
}

// The setting comes as a pointer to member, and press maps its old value to the new one:
// ToggleGraphic passes graphicSetting and Flip, so the field becomes Flip of itself. A new switch
// needs a line like those below, a binding in OnFirstFrame and a caption in Refresh.
void SettingPanel::Change(int GameData::*field, int (*press)(int)) {
  if (GameData* g = gameData.Get()) g->*field = press(g->*field);
  Refresh();
}

void SettingPanel::ToggleGraphic() { Change(&GameData::graphicSetting, Flip); }
void SettingPanel::ToggleJoystick() { Change(&GameData::joystickSetting, Cycle3); }
void SettingPanel::ToggleCamera() { Change(&GameData::cameraSetting, Cycle3); }
void SettingPanel::ToggleAutoAlly() { Change(&GameData::autoAddAlly, Flip); }
void SettingPanel::ToggleBlood() { Change(&GameData::bloodSetting, Flip); }
void SettingPanel::ToggleDismember() { Change(&GameData::dismemberSetting, Flip); }
void SettingPanel::ToggleAutoAttacker() { Change(&GameData::autoAttacker, Flip); }
void SettingPanel::ToggleAutoGrab() { Change(&GameData::autoGrabSetting, Flip); }

// Sets both panels and both tints, so the result does not depend on which tab was open before.
void SettingPanel::Tab1() {
  ShowObject(panel1, true);
  ShowObject(panel2, false);
  TintButton(tabBtn1, kTabOn);
  TintButton(tabBtn2, kTabOff);
  SetLabel(titleTxt, "SETTINGS - MAIN");
}

void SettingPanel::Tab2() {
  ShowObject(panel1, false);
  ShowObject(panel2, true);
  TintButton(tabBtn1, kTabOff);
  TintButton(tabBtn2, kTabOn);
  SetLabel(titleTxt, "SETTING - GAMEPLAY");
}

void SettingPanel::Notice(const std::string& text) {
  if (const GameData* g = gameData.Get()) NotifyPlayer(*g, text);
}

// The views may point at strings the callers build in the call itself; those last until Open
// returns, so the views must not be kept beyond it.
void SettingPanel::Open(std::string_view appLink, std::string_view webLink) {
  AppServices* app = engine().Service<AppServices>();
  // A desktop has no app for the social and store links: their web pages open in the browser.
  const bool appFirst = app && app->Device() == AppServices::DeviceType::Handheld;
  // Both links are passed on either kind of device; only their order differs. A null app gives
  // false and so leads to the notice.
  const bool opened = app && (appFirst ? app->OpenFirst({appLink, webLink}) : app->OpenFirst({webLink, appLink}));
  if (!opened) Notice(kNoLinkText);
}

void SettingPanel::OpenInstagram() {
  const AppServices* app = engine().Service<AppServices>();
  if (!app) return Notice(kNoLinkText);
  const LinkSettings& l = app->Links();
  Open(l.socialAccount.empty() ? "" : "instagram://user?username=" + l.socialAccount, l.socialAccountWeb);
}

void SettingPanel::OpenFacebook() {
  const AppServices* app = engine().Service<AppServices>();
  if (!app) return Notice(kNoLinkText);
  const LinkSettings& l = app->Links();
  Open(l.socialPageId.empty() ? "" : "fb://page/" + l.socialPageId, l.socialPageWeb);
}

void SettingPanel::OpenPolicy() {
  const AppServices* app = engine().Service<AppServices>();
  // There is no app link for the policy. If the services are missing both links are empty, and
  // Open shows the notice by itself.
  Open("", app ? app->Links().privacyUrl : "");
}

void SettingPanel::SendFeedback() {
  const AppServices* app = engine().Service<AppServices>();
  // Sends nothing: the player is shown the text followed by the support address, or the text alone
  // when the services are missing.
  Notice(kFeedbackText + (app ? app->Links().supportEmail : std::string()));
}

void SettingPanel::RateGame() {
  // The menu is looked up by tag at each press; if it is not there, the press does nothing.
  if (GameObject* o = world().FindWithTag(MainMenuCanvas::kTag)) {
    if (MainMenuCanvas* menu = o->GetComponent<MainMenuCanvas>()) menu->FeedbackPanel();
  }
}

}  // namespace rb
