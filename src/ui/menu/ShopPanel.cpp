/*
 * Switches the shop between its two pages. Both tab buttons and each enabling go through OpenTab,
 * which sets the pages, tints and title together.
 */
#include "ui/menu/ShopPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/ScrollRect.h"
#include "ui/menu/MenuUi.h"

namespace rb {
void ShopPanel::Reflect(Fields<ShopPanel>& f) {
  using S = ShopPanel;
  f("titleTxt", &S::titleTxt)("tabBtn1", &S::tabBtn1)("tabBtn2", &S::tabBtn2)("panel1", &S::panel1)(
      "panel2", &S::panel2)("panelScroll", &S::panelScroll);
  f.Op("Tab1", &S::Tab1).Op("Tab2", &S::Tab2);
}

void ShopPanel::OnFirstFrame() {
  // A second call would otherwise add a second set of click handlers.
  if (bound_) return;
  bound_ = true;
  OnClickOf(tabBtn1, [this] { Tab1(); });
  OnClickOf(tabBtn2, [this] { Tab2(); });
}

// The tab left open last time is not kept.
void ShopPanel::OnEnable() { OpenTab(1); }

void ShopPanel::OpenTab(int tab) {
  // Any other number would hide both pages, so it changes nothing.
  if (tab != 1 && tab != 2) return;
  ShowObject(panel1, tab == 1);
  ShowObject(panel2, tab == 2);
  TintButton(tabBtn1, tab == 1 ? kTabOn : kTabOff);
  TintButton(tabBtn2, tab == 2 ? kTabOn : kTabOff);
  SetLabel(titleTxt, tab == 1 ? "MAIN STORE" : "SPECIAL STORE");
  if (tab == 2) {
    if (ScrollRect* view = panelScroll.Get()) view->SetVerticalNormalizedPosition(1.0f);
  }
}

}  // namespace rb
