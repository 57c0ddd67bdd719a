#pragma once
// The settings of the main menu on two pages: sound and music, graphics, the on-screen stick,
// camera speed, automatic allies and attack, blood, dismemberment and automatic grabbing. Every
// press changes its value, takes effect at once (renderer, listener, music) and is saved; the
// page also links to the game's social pages, its privacy page and its store page, tells the
// support address and opens the rating prompt.
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class GameData;
class Text;

class SettingPanel : public Component {
 public:
  static constexpr const char* kTypeName = "SettingPanel";
  static constexpr const char* kFeedbackText = "SEND YOUR FEEDBACK / REPORT ANY ISSUES TO: ";
  static constexpr const char* kNoLinkText = "COULD NOT OPEN THE LINK";

  Ref<GameData> gameData;  ///< found on the first frame by its tag
  Ref<Button> igBtn;
  Ref<Button> fbBtn;
  Ref<Button> audioBtn;  ///< child 1: the off mark
  Ref<Button> musicBtn;  ///< child 1: the off mark; child 2: blocked while all sound is off
  Ref<Button> feedbackBtn;
  Ref<Button> policyBtn;
  Ref<Button> rateGameBtn;
  Ref<Button> graphicBtn;
  Ref<Button> joystickBtn;
  Ref<Button> cameraBtn;
  Ref<Button> autoAllyBtn;
  Ref<Button> bloodBtn;
  Ref<Button> dismemberBtn;
  Ref<Button> autoAttackerBtn;
  Ref<Button> autoGrabBtn;
  Ref<Button> tabBtn1;
  Ref<Button> tabBtn2;
  Ref<Text> titleTxt;
  Ref<GameObject> panel1;
  Ref<GameObject> panel2;

  // ---- Links ----
  void OpenInstagram();
  void OpenFacebook();
  void OpenPolicy();
  void SendFeedback();
  void RateGame();
  // ---- Toggles ----
  void MuteAudio();
  void MuteMusic();
  void ToggleGraphic();
  void ToggleJoystick();
  void ToggleCamera();
  void ToggleAutoAlly();
  void ToggleBlood();
  void ToggleDismember();
  void ToggleAutoAttacker();
  void ToggleAutoGrab();
  void Tab1();
  void Tab2();
  /// Marks and labels from the game state; applies graphics, sound and music; saves.
  void Refresh();

  void OnFirstFrame() override;
  static void Reflect(Fields<SettingPanel>& f);

 private:
  void Change(int GameData::*field, int (*press)(int));
  void Notice(const std::string& text);
  /// Opens the first link that opens (app link, web address); tells the player when none did.
  void Open(std::string_view appLink, std::string_view webLink);
  bool bound_ = false;
};

}  // namespace rb
