#pragma once
// The end screen of a campaign level or a daily quest: the result, the gems and level progress
// the match pays, the stage bar with its boss-level markers, the campaign's advance (next level,
// next stage, the versus modes announced after the first stage), a random bonus for an advert,
// and the ways on: next, retry, main menu, death match. Everything it changes is saved once the
// level progress has been added and the buttons are up.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class MainScript;
class Slider;
class Text;

class EndCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "EndCanvas";

  // ---- Fields, in declaration order ----
  Ref<MainScript> mainScript;
  Ref<Button> retryButton;
  Ref<Button> nextButton;  ///< its first child holds the caption
  Ref<Button> endButton;
  Ref<Button> bonusButton;  ///< its fifth child is the claimed mark
  Ref<Button> playPvpButton;
  Ref<ImageGraphic> bonusImage;
  Ref<Text> bonusText;
  Ref<ImageGraphic> nextStageImg;
  Ref<GameObject> nextStageHighlight;
  int gemCount = 0;  ///< gems this screen paid
  Ref<Text> headerTxt;
  Ref<Text> headerTxt2;
  Ref<Text> goldTxt;
  Ref<Text> gemTxt;
  Ref<Text> stageUnlockedTxt;
  Ref<GameObject> lvlUpIcon;
  Ref<GameObject> pvpUnlockPanel;
  bool startSlide = false;
  Ref<Slider> slider;  ///< the stage bar, 0 to 100
  Ref<Text> sliderTxt1;
  Ref<Text> sliderTxt2;
  float newSliderVal = 0.0f;
  Ref<ImageGraphic> s1;
  Ref<ImageGraphic> s2;
  Ref<ImageGraphic> s3;
  bool enableLvlUp = false;
  float exp = 0.0f;  ///< level progress still to add, divided by 0.3

  /// Leaves to the main menu.
  void End();
  /// Plays the same level again.
  void Retry();
  /// The campaign's next level or stage (a daily quest: the same quest on another stage).
  void Next();
  /// Asks for a rewarded advert for the drawn bonus.
  void GetBonus();
  /// Death match on the first stage.
  void PlayPVP();
  /// The bonus advert's claim is done: only next or retry remain.
  void BonusClaimed();
  /// Draws the bonus offered for an advert: a weapon or skin to try, or three of an item.
  void RandomizeBonus();

  /// True once the screen has paid, saved and waits for a button.
  [[nodiscard]] bool WaitsForButton() const { return saved_; }
  /// The first way on that is up (next, else retry, else once saved the menu); null while there is none.
  [[nodiscard]] Button* ForwardButton() const;
  /// Level progress this screen has added so far.
  [[nodiscard]] float LevelProgressPaid() const { return progressPaid_; }

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<EndCanvas>& f);

 private:
  Routine LevelUp();
  /// Steps 4 and 5 of the level-up: the campaign's advance for a win, then the save.
  void AdvanceStage(GameData& g, int s, int l, int n);
  void PlaceBossMarkers(int n);
  [[nodiscard]] GameData* Data() const;
  [[nodiscard]] int UserScore() const;

  bool saved_ = false;
  bool bonusLocked_ = false;  ///< claimed, or nothing left to play it in
  float progressPaid_ = 0.0f;
  int shownGems_ = 0;
};

}  // namespace rb
