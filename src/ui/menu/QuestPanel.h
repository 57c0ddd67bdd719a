#pragma once
// Today's ten daily quests: open ones first, done ones after, each listing with its title, kind,
// difficulty and reward. Starting one marks it done for the day and loads a daily-quest match;
// the second tab draws ten new quests.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class ScrollRect;
class Text;

class QuestPanel : public Component {
 public:
  static constexpr const char* kTypeName = "QuestPanel";

  Ref<Text> titleTxt;
  Ref<Text> infoTxt;  ///< today's progress
  Ref<Button> tabBtn1;
  Ref<Button> tabBtn2;  ///< draws new quests
  Ref<ScrollRect> panelScroll;
  Ref<GameData> gameData;
  Ref<GameObject> questItemPrefab;  ///< one listing, carrying QuestItem
  int questCompleted = 0;           ///< quests done today

  void Tab1();
  void Tab2();

  void OnCreate() override;
  /// Each opening lists the quests again, so a quest finished since shows as done.
  void OnEnable() override;
  static void Reflect(Fields<QuestPanel>& f);

 private:
  void CountCompleted();
  Routine ResetListing();
  RoutineHandle listing_;
};

class QuestItem : public Component {
 public:
  static constexpr const char* kTypeName = "QuestItem";

  Ref<GameData> gameData;
  int questIndex = 0;  ///< slot 0 to 9 of today's quests
  int questNo = 0;     ///< the quest in that slot
  bool isCompleted = false;
  Ref<Button> startBtn;
  Ref<Text> titleTxt;
  Ref<Text> titleTxt2;  ///< the quest's kind
  Ref<Text> btnTxt;     ///< "QUEST <slot from 1>"
  Ref<Text> btnTxt2;
  Ref<Text> rewardTxt;
  Ref<ImageGraphic> rewardImg;
  Ref<ImageGraphic> questImg;
  Ref<ImageGraphic> questImgPanel;  ///< tinted by difficulty
  Ref<Text> questImgTxt;            ///< difficulty stars
  std::vector<AssetRef<Sprite>> gemSprite;    ///< 0 gems, 1 golds
  std::vector<Color> rewardColor;             ///< the reward amount's colour: 0 gems, 1 golds
  std::vector<AssetRef<Sprite>> questSprite;  ///< 0 team battle, 1 duel, 2 zombies
  Ref<GameObject> completedPanel;

  void StartQuest();

  void OnFirstFrame() override;
  static void Reflect(Fields<QuestItem>& f);
};

}  // namespace rb
