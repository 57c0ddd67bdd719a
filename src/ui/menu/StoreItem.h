#pragma once
// One listing of a store tab: the entry's icon, a lock with its reason (level, campaign stage or
// adverts still to watch), the count held for items, and a mark per team slot that uses it.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class ImageGraphic;
class StoreContent;
class StorePanel;
class Text;

class StoreItem : public Component {
 public:
  static constexpr const char* kTypeName = "StoreItem";

  int dataIndex = 0;  ///< catalogue index
  int unlockLvl = 0;
  Ref<StoreContent> panel;
  Ref<Button> btn;
  Ref<StorePanel> storePanel;
  Ref<ImageGraphic> locked;
  Ref<ImageGraphic> lockedIcon;
  Ref<ImageGraphic> itemImg;
  Ref<Text> itemTxt;
  Ref<Text> itemAdTxt;
  Ref<Text> itemAmount;
  Ref<ImageGraphic> amountImg;
  std::vector<Ref<GameObject>> teamImg;
  bool spawned = false;

  /// The listing's state from the catalogue and what the user owns.
  void UpdateButton();
  /// The user tapped it: it becomes the browsed entry and stops following the equipped one.
  void Select();
  /// The same, keeping the panel following the equipped entry.
  void AutoSelect();

  void OnFirstFrame() override;
  void OnEnable() override;
  static void Reflect(Fields<StoreItem>& f);

 private:
  void Browse();
};

}  // namespace rb
