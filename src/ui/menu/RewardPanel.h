#pragma once
// The rewards panel of the main menu, on three tabs: the daily reward of a five-day cycle (once a
// day, or twice over by an advert), four playtime rewards that come after 10, 15, 20 and 25
// minutes of play (adverts skip the wait or draw four new ones), and the daily tasks. Every
// claim is saved at once; the advert claims refresh the pages through RefreshDaily and
// RefreshPlaytime.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "ui/menu/PanelTabs.h"

namespace rb {

class Button;
class GameData;
class Text;

class RewardPanel : public Component, public TabbedPanel {
 public:
  static constexpr const char* kTypeName = "RewardPanel";
  static constexpr const char* kDoublePlacement = "doubleDailyReward";
  static constexpr const char* kRefreshPlacement = "refreshPlaytime";
  static constexpr const char* kSkipPlacement = "adlark_rewarded_menu_waittime";

  // ---- Scene values ----
  Ref<Button> btn1;    ///< collect the daily reward
  Ref<Button> btn2;    ///< collect it twice over by an advert
  Ref<Button> btn1_1;  ///< claim the playtime reward
  Ref<Button> btn2_1;  ///< skip part of the wait by an advert
  Ref<Button> btn3_1;  ///< four new playtime rewards by an advert
  Ref<Text> titleTxt;
  /// Five day tiles: child 1's child 0 is the day label, child 2 the claimed mark.
  std::vector<Ref<GameObject>> dailyItem;
  /// Four playtime tiles: child 0 the icon (its child 1 the count badge, whose child 0 is the
  /// count), child 2 the claimed mark, child 3 the waiting mark.
  std::vector<Ref<GameObject>> playtimeItem;
  Ref<Text> nextRewardPlaytimeTxt;
  Ref<Button> tabBtn1;
  Ref<Button> tabBtn2;
  Ref<Button> tabBtn3;
  Ref<GameObject> panel1;
  Ref<GameObject> panel2;
  Ref<GameObject> panel3;

  // ---- Own state ----
  Ref<GameData> gameData;  ///< found at creation by its tag
  float timerSecond = 0;
  float timerMinute = 0;

  // ---- Operations ----
  void Collect();
  void Collect2x();
  void Claim();
  void Skip();
  void Refresh();
  void Tab1() { OpenTab(1); }
  void Tab2() { OpenTab(2); }
  void Tab3() { OpenTab(3); }
  void OpenTab(int tab) override;
  /// The daily page from the game state: its buttons and the tiles' claimed marks.
  void RefreshDaily();
  /// The playtime tiles from the game state: icons, badges, the current tile, the marks.
  void RefreshPlaytime();

  void OnCreate() override;
  /// Today's tile, the day labels and both pages, each time the panel is shown.
  void OnEnable() override;
  void OnFrame() override;
  static void Reflect(Fields<RewardPanel>& f);

 private:
  void RequestAdvert(const char* placement);
  /// The advert buttons follow whether an advert is ready.
  void UpdateAdvertButtons();
};

}  // namespace rb
