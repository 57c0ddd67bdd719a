#pragma once
// The unlocked-item selector of the simulator: a list of the unlocked skins or weapons that grows
// as more unlock (entries once listed stay), opened by the simulator's add button.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Button;
class GameData;
class ImageGraphic;
class ScrollRect;

class SelectorPanel : public Component {
 public:
  static constexpr const char* kTypeName = "SelectorPanel";

  bool isSkin = false;
  bool isWeapon = false;
  Ref<GameData> gameData;
  Ref<ScrollRect> scrollRect;
  Ref<GameObject> selectorItemPrefab;
  std::vector<int> addedItem;  ///< catalogue indices already listed

  void OnCreate() override;
  void OnEnable() override;
  static void Reflect(Fields<SelectorPanel>& f);

 private:
  Routine InstantiateAll();
};

class SelectorItem : public Component {
 public:
  static constexpr const char* kTypeName = "SelectorItem";

  Ref<SelectorPanel> selectorPanel;
  int dataIndex = 0;
  Ref<ImageGraphic> itemImg;  ///< the image of its first child

  void OnFirstFrame() override;
  static void Reflect(Fields<SelectorItem>& f);
};

class SimulatorPanel : public Component {
 public:
  static constexpr const char* kTypeName = "SimulatorPanel";

  Ref<Button> addButton;
  Ref<GameObject> selectorPanel;

  void Add();
  void OnFirstFrame() override;
  static void Reflect(Fields<SimulatorPanel>& f);

 private:
  bool bound_ = false;
};

}  // namespace rb
