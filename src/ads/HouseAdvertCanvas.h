#pragma once
// The picture of a house advert: while the house advertising service shows an advert, a
// full-screen showcase of something the player can still unlock (a locked skin or weapon, or a
// stage) turning slowly, with its name, how to unlock it, the seconds left and a close button;
// and the privacy consent question when the service asks it. It lives on the first scene, kept
// across loads and drawn above every other canvas. Without the house service it stays hidden.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class GameData;
class HouseAdService;
class ImageGraphic;
class Text;

class HouseAdvertCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "HouseAdvertCanvas";

  // ---- Scene values ----
  Ref<GameObject> advertPanel;  ///< the full-screen advert
  Ref<ImageGraphic> pictureImg;  ///< the showcased entry's picture, turned about its upright
  Ref<Text> kindTxt;             ///< "NEW SKIN", "NEW WEAPON", "NEW ARENA"
  Ref<Text> nameTxt;
  Ref<Text> unlockTxt;           ///< how to get it
  Ref<Text> countdownTxt;
  Ref<Text> hintTxt;             ///< what the countdown is for, then that the reward is earned
  Ref<Button> closeBtn;
  Ref<GameObject> consentPanel;
  Ref<Button> acceptBtn;
  Ref<Button> declineBtn;
  float turnSpeed = 90;  ///< degrees a second

  // ---- Own state ----
  Ref<GameData> gameData;
  int shownSerial = 0;  ///< the service's advert the picture was filled for
  float turn = 0;       ///< degrees the picture has turned

  // ---- Operations (buttons and scenario scripts) ----
  void Close();
  void AcceptConsent();
  void DeclineConsent();
  /// Asks the consent question again.
  void AskConsent();
  /// The next advert fails to start (the service reports an error).
  void FailNextAdvert();
  /// The next advert reports its reward only after it has closed.
  void RewardNextAfterClose();

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<HouseAdvertCanvas>& f);

 private:
  HouseAdService* Service() const;
  /// Chooses what the advert with `serial` shows and writes its picture and texts.
  void Fill(int serial);
};

}  // namespace rb
