#pragma once
// The match's heads-up display: the on-screen sticks, the control buttons, the labels the director
// and the fighters write, and the references to every other in-match screen and panel. The canvas
// itself chooses the stick type, fades the second stick's background, prepares the counter icons
// per mode and runs the tutorial hint.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class Joystick;
class Slider;
class Text;

class GameCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "GameCanvas";

  Ref<Joystick> vj;   ///< movement stick
  Ref<Joystick> vj3;  ///< attack stick
  Ref<GameObject> vj3Bg;
  Ref<GameObject> mainCanvas;
  Ref<GameObject> rankCanvas;
  Ref<GameObject> endCanvas;
  Ref<GameObject> deathCanvas;
  Ref<GameObject> demoCanvas;
  Ref<GameObject> autoAllyPanel;
  Ref<GameObject> autoAttackerPanel;
  Ref<GameObject> inventoryPanel;
  Ref<GameObject> winsPanel;
  Ref<GameObject> killsPanel;
  Ref<GameObject> infoPanel;
  Ref<GameObject> tutorialPanel;
  Ref<GameObject> respawnCanvas;
  Ref<GameObject> notiPanel;
  Ref<Button> battleNowBtn;
  Ref<Button> jumpBtn;
  Ref<Button> weaponBtn;
  Ref<Button> pickBtn;
  Ref<Button> inventoryBtn;
  Ref<Button> exitBtn;
  Ref<Button> cameraBtn;
  Ref<Button> stopTimeBtn;
  Ref<Button> allyBtn;
  Ref<Slider> allySlider;
  Ref<Text> combatComboTxt;
  Ref<Text> killsComboTxt;
  Ref<Text> tutorialTxt;
  Ref<Text> infoTitleTxt;
  Ref<Text> infoTxt;
  Ref<Text> startCounterTxt;
  Ref<Text> killCountTxt;
  Ref<Text> winCountTxt;
  Ref<Text> notificationTxt;
  Ref<Text> timerTxt;
  Ref<Text> trialModeTxt;
  Ref<ImageGraphic> PickBtnImage;
  Ref<ImageGraphic> winCountImage;
  Ref<ImageGraphic> killCountImage;
  std::vector<AssetRef<Sprite>> PickBtnImages;  ///< empty-hands icon, then holding icon
  AssetRef<Sprite> mode3TeamImage;
  AssetRef<Sprite> mode4Sprite;
  Ref<Joystick> vj4;  ///< look stick; its first child is the eye icon
  Ref<GameData> gameData;

  /// The move stick's (horizontal, vertical) value in [-1, 1]; zero without a stick.
  [[nodiscard]] Vec2 MoveStick() const;
  /// The attack stick's value; zero without a stick.
  [[nodiscard]] Vec2 AttackStick() const;

  /// Hint texts of the tutorial, shown as written.
  static constexpr const char* kPracticeHint = "PRACTICE CONTROLS";
  static constexpr const char* kBattleNowHint = "CLICK 'BATTLE NOW' WHENEVER YOU ARE READY";
  static constexpr const char* kExitHint = "'EXIT' WHENEVER YOU ARE READY";
  /// Alpha (of 255) of the second stick's image while pushed and while resting.
  static constexpr float kPushedAlpha = 100.0f;
  static constexpr float kRestingAlpha = 200.0f;

  /// Stick type, tutorial set-up, counter icons per mode and the inventory button.
  void OnFirstFrame() override;
  /// The second stick's feedback: its background shows only while it rests.
  void OnFrame() override;
  /// The tutorial's hint: practice first, then after 30 s of game time how to move on.
  Routine TutorialHint();

  static void Reflect(Fields<GameCanvas>& f);
};

}  // namespace rb
