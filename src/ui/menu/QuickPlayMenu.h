#pragma once
// The plain main menu: one button per mode, a button per stage, a level and a daily-quest chooser.
// It starts a match the way the stage and quest panels do (the hand-over fields of the game state,
// then GameData.LoadLevel), and keeps the state fresh the way every start of the menu must
// (visit count, unlocks, rank, quests).
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderFieldTypes.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class Text;

class QuickPlayMenu : public Component {
 public:
  static constexpr const char* kTypeName = "QuickPlayMenu";
  static constexpr const char* kTutorialScene = "Stage1";
  static constexpr int kQuestSlots = 10;

  Ref<GameData> gameData;
  Ref<Button> tutorialBtn;
  Ref<Button> campaignBtn;
  Ref<Button> deathMatchBtn;
  Ref<Button> teamBattleBtn;
  Ref<Button> questBtn;
  std::vector<Ref<Button>> stageBtns;  ///< entry i picks stage i (0: the random arena)
  Ref<Button> levelDownBtn;
  Ref<Button> levelUpBtn;
  Ref<Button> questDownBtn;
  Ref<Button> questUpBtn;
  Ref<Text> stageTxt;
  Ref<Text> levelTxt;
  Ref<Text> questTxt;
  Ref<Text> playerTxt;
  Ref<ImageGraphic> stageImg;
  Ref<GameObject> inventoryBtn;  ///< the store has no place in this menu yet
  Color stageColor{1, 1, 1, 1};
  Color selectedStageColor{1, 0.8f, 0.2f, 1};

  int stage = 1;      ///< stage picked here
  int level = 1;      ///< campaign level picked here
  int questSlot = 0;  ///< which of today's ten quests

  void SelectStage(int s);
  void ChangeLevel(int by);
  void ChangeQuest(int by);

  void PlayTutorial();
  void PlayCampaign();
  void PlayDeathMatch();
  void PlayTeamBattle();
  void PlayQuest();

  /// Levels of the picked stage (at least 1).
  [[nodiscard]] int LevelCount() const;
  /// The kill target of a campaign level: the boss levels 5, 10, 15 have 1, 2, 3 enemies.
  [[nodiscard]] static int KillTarget(int level);

  void OnFirstFrame() override;
  static void Reflect(Fields<QuickPlayMenu>& f);

 private:
  void Bind();
  void Refresh();
  void StartVersus(int mode);
};

}  // namespace rb
