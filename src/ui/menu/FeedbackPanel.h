#pragma once
// The rating prompt: one to five stars; rating ends the prompts for good, five stars open the
// game's store page and fewer thank the player.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class Dropdown;
class GameData;
class Text;

class FeedbackPanel : public Component {
 public:
  static constexpr const char* kTypeName = "FeedbackPanel";
  static constexpr const char* kThanksText = "THANK YOU FOR YOUR RATING!";
  /// feedbackSent after a rating: no prompt ever again.
  static constexpr int kRated = 100;

  Ref<Button> rateBtn;
  Ref<Button> laterBtn;  ///< closes the prompt through its scene binding
  bool isFiveStar = false;
  Ref<GameData> gameData;
  Ref<Button> star1;
  Ref<Button> star2;
  Ref<Button> star3;
  Ref<Button> star4;
  Ref<Button> star5;
  Ref<Text> tapTxt;
  /// The settings' rate button, disabled once rated (scene value).
  Ref<Button> rateGameBtn;

  void Star1() { Star(1); }
  void Star2() { Star(2); }
  void Star3() { Star(3); }
  void Star4() { Star(4); }
  void Star5() { Star(5); }
  void Rate();

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<FeedbackPanel>& f);

 private:
  void Star(int n);
};

/// Four choice lists that only save when one changes.
class CustomizePanel : public Component {
 public:
  static constexpr const char* kTypeName = "CustomizePanel";

  Ref<GameData> gameData;
  Ref<Dropdown> modedd;
  Ref<Dropdown> skindd;
  Ref<Dropdown> weapondd;
  Ref<Dropdown> grounddd;

  void OnFirstFrame() override;
  static void Reflect(Fields<CustomizePanel>& f);
};

}  // namespace rb
