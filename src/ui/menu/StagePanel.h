#pragma once
// The two stage panels of the main menu. The campaign panel lists the campaign stages with a level
// grid and plays the chosen level; the versus panel (isPvpPanel) lists the finished stages (and
// the random arena "?") and plays death match or team battle there, or opens the simulator. Both
// build their list once, an entry a frame, and bring the remembered stage into view each time they
// are shown. The versus modes stay locked until the first campaign stage is finished.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class LevelPanel;
class ScrollRect;
class Text;

class StagePanel : public Component {
 public:
  static constexpr const char* kTypeName = "StagePanel";

  bool isPvpPanel = false;
  Ref<GameData> gameData;  ///< found at creation by its tag
  Ref<GameObject> stageContent;  ///< the scroll view's content: parent of the entries
  Ref<GameObject> stagePicker;   ///< highlight frame moved onto the selected entry
  Ref<Text> stageHeader;
  Ref<Text> btn1_txt;  ///< the campaign play button's caption
  Ref<Text> btn2_txt;  ///< best death-match score
  Ref<Text> btn3_txt;  ///< best team-battle score
  Ref<Button> btn1;    ///< plays the selected campaign level
  Ref<Button> btn2;    ///< death match
  Ref<Button> btn3;    ///< team battle
  Ref<Button> btn4;    ///< opens the simulator panel
  Ref<ImageGraphic> btn1_lock;
  Ref<ImageGraphic> btn2_lock;
  Ref<ImageGraphic> btn3_lock;
  Ref<ImageGraphic> btn4_lock;
  Ref<GameObject> locker;  ///< cover shown while the versus modes are locked
  Ref<GameObject> footer;  ///< hidden on the versus panel
  Ref<Text> pvpTxt;        ///< optional level and progress line
  Ref<LevelPanel> levelPanel;
  Ref<GameObject> simulatorPanel;
  bool isReady = false;  ///< the entries exist and the view was scrolled once
  Ref<ScrollRect> scrollRect;
  Ref<GameObject> loadingBg;  ///< cover while the list is being built

  /// Brings the entry holding the picker into view, then lifts the loading cover.
  Routine ResetScroll();
  void Mode1();  ///< the selected campaign level
  void Mode2();  ///< death match on the selected arena
  void Mode3();  ///< team battle on the selected arena
  void Mode4();  ///< shows the simulator panel

  /// True when stage `s` has all its levels finished (the random arena counts when its two
  /// entries are equal).
  [[nodiscard]] bool IsStageFinished(int s) const;

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<StagePanel>& f);

 private:
  Routine BuildList();
  void Bind();
  bool bound_ = false;
  bool building_ = false;
};

}  // namespace rb
