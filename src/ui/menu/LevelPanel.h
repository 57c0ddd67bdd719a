#pragma once
// The campaign panel's level grid: with c levels of the picked stage finished, levels 1 to c + 1
// are open and level c + 1 is marked light blue; levels past the stage's length are hidden. A
// tapped level becomes the one the play button starts.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class GameData;
class StagePanel;

class LevelPanel : public Component {
 public:
  static constexpr const char* kTypeName = "LevelPanel";

  Ref<GameObject> levelSelector;  ///< highlight frame of the selected level
  Ref<GameData> gameData;
  std::vector<Ref<Button>> levelBtn;  ///< button k carries level k + 1
  Ref<StagePanel> stagePanel;
  int tempCampaignStage = 0;  ///< the stage whose level is selected

  /// Opens, locks, marks and hides the level buttons for the stage picked last (tempStage1).
  void Refresh();

  void OnCreate() override;
  static void Reflect(Fields<LevelPanel>& f);
};

class LevelButton : public Component {
 public:
  static constexpr const char* kTypeName = "LevelButton";

  int level = 1;
  Ref<LevelPanel> levelPanel;
  Ref<Button> btn;

  /// The user tapped the level: its stage becomes the one whose level is selected.
  void Select();
  /// Selects the level and readies the play button with its caption.
  void AutoSelect();

  void OnFirstFrame() override;
  static void Reflect(Fields<LevelButton>& f);
};

}  // namespace rb
