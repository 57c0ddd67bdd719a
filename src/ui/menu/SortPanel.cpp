/*
 * Lets the player choose one of five orders for the store that storePanel points at. A button's
 * index is the order number, kept in GameData separately for the weapon store and for the others.
 * Sort stores the choice and has the shown StoreContent rebuild from it; OnEnable reads it back to
 * colour the buttons.
 */
#include "ui/menu/SortPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StorePanel.h"

namespace rb {
namespace {

constexpr Color kCurrent{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kOther{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void SortPanel::Reflect(Fields<SortPanel>& f) {
  using S = SortPanel;
  f("storePanel", &S::storePanel)("btn0", &S::btn0)("btn1", &S::btn1)("btn2", &S::btn2)("btn3", &S::btn3)(
      "btn4", &S::btn4);
}

void SortPanel::OnFirstFrame() {
  if (bound_) return;
  bound_ = true;
  // The position in this array becomes the order number, so it must match the orders 2 to 4 that
  // StoreContent turns into stats.
  const Ref<Button>* buttons[] = {&btn0, &btn1, &btn2, &btn3, &btn4};
  for (int i = 0; i < 5; ++i) OnClickOf(*buttons[i], [this, i] { Sort(i); });
  const StorePanel* p = storePanel.Get();
  // The stat orders read differently for skins and weapons; their labels are not translated.
  static constexpr const char* kSkin[] = {"HEALTH", "IMMUNE", "SPEED"};
  static constexpr const char* kWeapon[] = {"DAMAGE", "CRITICAL", "RANGE / F.RATE"};
  // Orders 0 and 1 keep the scene's labels. Button 4 takes entry 4 - 2 = 2, which is SPEED for
  // skins.
  for (int i = 2; i < 5; ++i) {
    if (Button* b = buttons[i]->Get(); b && p) {
      if (GameObject* label = b->gameObject().Child(0)) {
        if (Text* t = label->GetComponent<Text>()) t->SetText(p->isSkinPanel ? kSkin[i - 2] : kWeapon[i - 2]);
      }
    }
  }
  OnEnable();
}

void SortPanel::OnEnable() {
  const StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  if (!g) return;
  const int current = p->isWeaponPanel ? g->weaponStoreSortType : g->skinStoreSortType;
  const Ref<Button>* buttons[] = {&btn0, &btn1, &btn2, &btn3, &btn4};
  for (int i = 0; i < 5; ++i) {
    if (Button* b = buttons[i]->Get()) {
      if (ImageGraphic* img = b->gameObject().GetComponent<ImageGraphic>()) img->color = i == current ? kCurrent : kOther;
    }
  }
}

void SortPanel::Sort(int order) {
  StorePanel* p = storePanel.Get();
  GameData* g = p ? p->gameData.Get() : nullptr;
  // With no store or game state the press does nothing and the panel stays open.
  if (!g) return;
  (p->isWeaponPanel ? g->weaponStoreSortType : g->skinStoreSortType) = order;
  // The order has to be stored before this call, because ResetSort reads it back from GameData.
  // Tabs that are not shown notice the change when they are next enabled.
  if (StoreContent* shown = p->selectedPanelContent.Get()) shown->ResetSort();
  g->SaveGame();
  gameObject().SetActive(false);
}

}  // namespace rb
