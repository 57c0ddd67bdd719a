#include "ui/menu/ShopPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/ScrollRect.h"
#include "ui/menu/MenuUi.h"

namespace rb {
namespace {

constexpr Color kTabOn{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kTabOff{1.0f, 1.0f, 1.0f, 1.0f};

void Tint(const Ref<Button>& b, Color c) {
  if (Button* button = b.Get()) {
    if (ImageGraphic* img = button->gameObject().GetComponent<ImageGraphic>()) img->color = c;
  }
}

}  // namespace

void ShopPanel::Reflect(Fields<ShopPanel>& f) {
  using S = ShopPanel;
  f("titleTxt", &S::titleTxt)("tabBtn1", &S::tabBtn1)("tabBtn2", &S::tabBtn2)("panel1", &S::panel1)(
      "panel2", &S::panel2)("panelScroll", &S::panelScroll);
  f.Op("Tab1", &S::Tab1).Op("Tab2", &S::Tab2);
}

void ShopPanel::OnFirstFrame() {
  if (bound_) return;
  bound_ = true;
  OnClickOf(tabBtn1, [this] { Tab1(); });
  OnClickOf(tabBtn2, [this] { Tab2(); });
}

void ShopPanel::OnEnable() { OpenTab(1); }

void ShopPanel::OpenTab(int tab) {
  if (tab != 1 && tab != 2) return;
  ShowObject(panel1, tab == 1);
  ShowObject(panel2, tab == 2);
  Tint(tabBtn1, tab == 1 ? kTabOn : kTabOff);
  Tint(tabBtn2, tab == 2 ? kTabOn : kTabOff);
  SetLabel(titleTxt, tab == 1 ? "MAIN STORE" : "SPECIAL STORE");
  if (tab == 2) {
    if (ScrollRect* view = panelScroll.Get()) view->SetVerticalNormalizedPosition(1.0f);
  }
}

}  // namespace rb
