#pragma once
// One item button of the in-match inventory. It is also a small stick: dragging from it moves a
// ground marker away from the user's fighter (red while within 2 m, where nothing is placed,
// blue beyond), and letting go places a copy of the item there, uses one and closes the panel.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class ImageGraphic;
class InventoryPanel;
class Joystick;
class MeshRenderer;
class Text;

class InventoryItem : public Component {
 public:
  static constexpr const char* kTypeName = "InventoryItem";
  /// Metres a second the marker moves at a full stick (it moves in real time, also while stopped).
  static constexpr float kMarkerSpeed = 16.2f;
  /// Closer to the fighter than this the marker places nothing.
  static constexpr float kTooClose = 2.0f;

  // ---- Fields, in declaration order ----
  Ref<InventoryPanel> inventoryPanel;
  Ref<Joystick> itemJoystick;
  Ref<ImageGraphic> itemHandle;
  Ref<ImageGraphic> itemImage;
  Ref<Button> itemBtn;
  Ref<Text> itemAmountTxt;
  Ref<GameObject> indicator;
  Ref<MeshRenderer> indicatorRenderer;
  bool isDraggingItem = false;
  float ver = 0.0f;
  float hor = 0.0f;
  Vec3 dir{0.0f};
  Color defColor{1.0f};
  int itemArray = 0;
  bool isOffset = false;

  /// The count label shows the item's amount; at 0 the button leaves the panel and is destroyed.
  void CheckAvailability();

  void OnCreate() override;
  void OnFrame() override;
  static void Reflect(Fields<InventoryItem>& f);

 private:
  void Drag();
  void LetGo();
};

}  // namespace rb
