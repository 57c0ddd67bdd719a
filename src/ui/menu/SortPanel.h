#pragma once
// The sort panel of the skin and weapon stores: five orders; the current one is magenta.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class StorePanel;

class SortPanel : public Component {
 public:
  static constexpr const char* kTypeName = "SortPanel";

  Ref<StorePanel> storePanel;
  Ref<Button> btn0;
  Ref<Button> btn1;
  Ref<Button> btn2;
  Ref<Button> btn3;
  Ref<Button> btn4;

  /// Stores order `order`, rebuilds the shown tab, saves and closes.
  void Sort(int order);

  void OnFirstFrame() override;
  void OnEnable() override;
  static void Reflect(Fields<SortPanel>& f);

 private:
  bool bound_ = false;
};

}  // namespace rb
