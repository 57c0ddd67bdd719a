#pragma once
// The main menu: its start refreshes what the last match changed (unlocks, rank, quests), stops
// the match music, binds the menu's buttons to the panels they open, and shows at most one notice
// per start (introduction, rank page, unlocks, the daily reward after a day change, a rating
// prompt), saving when it showed one or the day changed. The object carrying it is tagged
// "_MainMenuCanvas", which the store, stage and reward panels use to find it.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Button;
class GameData;
class InputField;
class Text;
class UnlockedPanel;

class MainMenuCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "MainMenuCanvas";
  static constexpr const char* kTag = "_MainMenuCanvas";
  static constexpr const char* kTutorialScene = "Stage1";
  static constexpr const char* kQuestsSoonText = "QUESTS COMING SOON!!\n(EST. AUGUST-SEPT 2021)";
  static constexpr int kQuestSlots = 10;

  // ---- Panels (scene values) ----
  Ref<GameObject> weaponPanel;
  Ref<GameObject> skinPanel;
  Ref<GameObject> itemPanel;
  Ref<GameObject> stagePanel;   ///< the campaign stages
  Ref<GameObject> stagePanel2;  ///< the arenas of the versus modes
  Ref<GameObject> shopPanel;    ///< the currency shop
  Ref<GameObject> settingPanel;
  Ref<GameObject> mainCanvas;  ///< the menu's own page of buttons
  Ref<GameObject> rewardPanel;
  Ref<GameObject> questPanel;
  Ref<GameObject> feedbackPanel;
  Ref<GameObject> tutorialPanel;
  Ref<GameObject> aboutPanel;
  Ref<GameObject> rankPanel;
  Ref<GameObject> unlockedPanel;  ///< carries UnlockedPanel

  Ref<GameData> gameData;  ///< found on the first frame by its tag

  // ---- Buttons (scene values) ----
  Ref<Button> weaponBtn;
  Ref<Button> skinBtn;
  Ref<Button> itemBtn;
  Ref<Button> stageBtn;
  Ref<Button> stageBtn2;
  Ref<Button> rewardBtn;
  Ref<Button> questBtn;
  Ref<Button> tutorialBtn;
  Ref<Button> freeGemsBtn;  ///< in the currency shop; its child 2 marks "no advert ready"
  Ref<Button> settingBtn;
  Ref<Button> playTutorialBtn;
  Ref<GameObject> promoBtn1;
  Ref<GameObject> promoBtn2;
  Ref<Text> playerRankTxt;
  Ref<InputField> playerName;

  bool popupDone = false;  ///< a notice was shown during this start of the menu

  // ---- Operations ----
  void WeaponPanel();
  void SkinPanel();
  void ItemPanel();
  void StagePanel();
  void StagePanel2();
  /// Shows the reward panel on tab 1 (daily), 2 (playtime) or 3 (campaign).
  void RewardPanel(int tab);
  /// Shows today's quests, or says they are coming when the menu has no quest panel.
  void QuestPanel();
  void TutorialPanel();
  /// Asks for a rewarded advert with the placement "freeGems".
  void FreeGems();
  void SettingPanel();
  /// The tutorial: mode 0 in "Stage1".
  void PlayTutorial();
  /// Shows the currency shop on tab 1 or 2; any other tab leaves the shop's page as it was.
  void ShopPanel(int tab);
  void FeedbackPanel();
  void AboutPanel();
  void RankPanel();
  /// Runs the notice routine again.
  void CheckPopup();
  /// Takes the name field's text as the player's name (valid text only) and saves.
  void ChangeName();

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<MainMenuCanvas>& f);

 private:
  void Bind();
  Routine Promotion();
  Routine CheckNewPopup();
  /// Fills and shows the unlock notice for the first entry of `list`, which it then drops.
  void ShowUnlock(std::vector<int>& list, const char* header, bool stage, int kind);
  RoutineHandle popupRoutine_;
};

}  // namespace rb
