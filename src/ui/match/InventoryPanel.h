#pragma once
// The in-match inventory: a row of item buttons, one per item the user owns, opened by the
// display's inventory button. The button can be pressed only while some item is owned (its first
// child, the empty mark, shows otherwise). With a gamepad, the shoulder buttons choose an item
// (it is drawn larger), the right stick drags it out and the west button places it.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class InventoryItem;
class MainScript;

class InventoryPanel : public Component {
 public:
  static constexpr const char* kTypeName = "InventoryPanel";

  Ref<GameObject> contentPanel;  ///< parent of the item buttons
  Ref<MainScript> mainScript;
  bool itemAvail = false;
  std::vector<Ref<InventoryItem>> existedItem;

  /// The inventory button: pressable exactly while some item is owned.
  void CheckButton();
  /// Makes a button for every owned item that has none and refreshes the others' counts, one a frame.
  Routine CheckInventory();

  /// The item the gamepad drives (an index into existedItem).
  [[nodiscard]] int Chosen() const { return chosen_; }

  void OnEnable() override;
  void OnFrame() override;
  static void Reflect(Fields<InventoryPanel>& f);

 private:
  MainScript* Director();
  void GamepadControl();

  int chosen_ = 0;
  bool padDragging_ = false;
};

}  // namespace rb
