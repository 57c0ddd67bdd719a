#pragma once
// The currency shop: "MAIN STORE" and "SPECIAL STORE" tabs; the main menu drives its free-gems
// button. A store that cannot be paid opens it on its first tab.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "ui/menu/PanelTabs.h"

namespace rb {

class Button;
class ScrollRect;
class Text;

class ShopPanel : public Component, public TabbedPanel {
 public:
  static constexpr const char* kTypeName = "ShopPanel";

  Ref<Text> titleTxt;
  Ref<Button> tabBtn1;
  Ref<Button> tabBtn2;
  Ref<GameObject> panel1;
  Ref<GameObject> panel2;
  Ref<ScrollRect> panelScroll;

  void Tab1() { OpenTab(1); }
  void Tab2() { OpenTab(2); }
  void OpenTab(int tab) override;

  void OnFirstFrame() override;
  void OnEnable() override;
  static void Reflect(Fields<ShopPanel>& f);

 private:
  bool bound_ = false;
};

}  // namespace rb
