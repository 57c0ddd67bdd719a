#pragma once
// The ranking screen that ends a death match or a team battle: the final scoreboard or the team
// result, the gems and level progress the match pays, the user's best score of the mode, the
// double reward for an advert, and the ways on (next game, main menu). Everything it changes is
// saved once the buttons are up.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Button;
class GameData;
class MainScript;
class Text;

class RankingCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "RankingCanvas";
  static constexpr int kRows = 10;

  // ---- Fields, in declaration order ----
  Ref<MainScript> mainScript;
  Ref<Button> nextButton;
  Ref<Button> mainMenuButton;
  Ref<Button> doubleRewardButton;
  Ref<Text> headerTxt;
  std::vector<Ref<Text>> nameTxt;
  std::vector<Ref<Text>> scoreTxt;
  Ref<Text> goldTxt;
  Ref<Text> gemTxt;
  Ref<GameObject> lvlUpIcon;
  int gemCount = 0;
  Ref<GameObject> royalePanel;
  Ref<GameObject> teamPanel;
  Ref<Text> contentTxt;
  Ref<Text> team1Txt;
  Ref<Text> team2Txt;
  Ref<Text> newScoreTxt;
  Ref<Text> contentHeaderTxt;
  int extraGems = 0;
  bool enableLvlUp = false;
  float exp = 0.0f;
  bool doubleRewarded = false;

  /// Leaves to the main menu.
  void End();
  /// Another match of the same mode and stage.
  void NextGame();
  /// Asks for a rewarded advert that doubles the reward.
  void DoubleReward();
  /// The double reward's claim: the gems again (counted up on the label) and the level progress again.
  void EnableDoubleReward();

  /// True once the screen has paid, saved and waits for a button.
  [[nodiscard]] bool WaitsForButton() const { return saved_; }
  /// The next-game button once it is up; null before.
  [[nodiscard]] Button* ForwardButton() const;
  [[nodiscard]] float LevelProgressPaid() const { return progressPaid_; }

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<RankingCanvas>& f);

 private:
  Routine LevelUp();
  void ShowScoreboard(const std::string& user);
  /// The team result: victory, fair or lose, and the user's own line.
  void ShowTeamResult(int userScore);
  [[nodiscard]] GameData* Data() const;

  bool saved_ = false;
  float progressPaid_ = 0.0f;
  int shownGems_ = 0;
};

}  // namespace rb
