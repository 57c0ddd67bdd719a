/*
 * Fills in one store listing from the game data reached through its panel, and turns a tap into a
 * change of the panel's browsed entry. UpdateButton redraws the listing, while Browse moves the
 * picker and hands over to the panel's Preview or UpdatePage. The panel's page, selectedItem and
 * autoSelect are shared by its listings, so a redraw can also claim the selection.
 */
#include "ui/menu/StoreItem.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StorePanel.h"
#include "ui/menu/StoreRules.h"

namespace rb {
void StoreItem::Reflect(Fields<StoreItem>& f) {
  using S = StoreItem;
  f("dataIndex", &S::dataIndex)("unlockLvl", &S::unlockLvl)("panel", &S::panel)("btn", &S::btn)(
      "storePanel", &S::storePanel)("locked", &S::locked)("lockedIcon", &S::lockedIcon)("itemImg", &S::itemImg)(
      "itemTxt", &S::itemTxt)("itemAdTxt", &S::itemAdTxt)("itemAmount", &S::itemAmount)("amountImg", &S::amountImg)(
      "teamImg", &S::teamImg)("spawned", &S::spawned);
  f.Op("UpdateButton", &S::UpdateButton).Op("Select", &S::Select).Op("AutoSelect", &S::AutoSelect);
}

void StoreItem::OnFirstFrame() {
  OnClickOf(btn, [this] { Select(); });
  const StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  if (g) {
    const std::vector<GameData::Picture>& sprites =
        p->isWeaponPanel ? g->weaponSprites : p->isSkinPanel ? g->skinSprites : g->itemSprites;
    // An index outside the chosen picture list leaves the image as it was.
    if (ImageGraphic* img = itemImg.Get(); img && dataIndex >= 0 && static_cast<size_t>(dataIndex) < sprites.size()) {
      img->sprite = sprites[static_cast<size_t>(dataIndex)];
    }
    if (p->isItemPanel) SetLabel(itemAmount, std::to_string(At(g->itemAmount, dataIndex)));
  }
  UpdateButton();
  // Set last, so an enable that comes before this point draws nothing; this method has already
  // done the first draw itself.
  spawned = true;
}

void StoreItem::OnEnable() {
  if (spawned) UpdateButton();
}

void StoreItem::UpdateButton() {
  StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  if (!g) return;
  // A list rebuilt in another order keeps browsing the same entry.
  if (const StoreItem* browsed = p->selectedItem.Get(); browsed && browsed != this && browsed->dataIndex == dataIndex) {
    // Claiming selectedItem first makes Browse take its UpdatePage branch, so the entry already
    // being browsed is not previewed again.
    p->selectedItem = Ref<StoreItem>(this);
    AutoSelect();
  }
  if (p->isItemPanel) {
    SetLabel(itemAmount, std::to_string(At(g->itemAmount, dataIndex)));
    for (const Ref<GameObject>& mark : teamImg) ShowObject(mark, false);
    ShowOwner(itemAdTxt, false);
    if (p->IsOwned(dataIndex) || p->IsOpen(dataIndex)) {
      ShowOwner(locked, false);
      ShowOwner(amountImg, true);
      SetLabel(itemTxt, "");
    } else {
      ShowOwner(locked, true);
      ShowOwner(amountImg, false);
      // Reached only when the item is neither owned nor open, so no adverts and an unfinished
      // stage are passed: stage -1 with level 10 gives "LVL 10", stage 4 gives "CMPGN 4".
      SetLabel(itemTxt, DescribeLockedListing(0, At(g->itemUnlockLvl, dataIndex), p->UnlockStageOf(dataIndex),
                                              g->playerLvl, false)
                            .itemTxt);
    }
    return;
  }
  const std::vector<int>& team = p->isWeaponPanel ? g->teamWeapon : g->teamSkin;
  // Marks are matched by slot: with a team of {3, 7}, entry 7 shows only the second mark. Marks
  // beyond the team's size are hidden.
  for (size_t k = 0; k < teamImg.size(); ++k) ShowObject(teamImg[k], k < team.size() && team[k] == dataIndex);
  if (dataIndex == p->Equipped()) {
    if (ImageGraphic* picked = p->pickedImg.Get()) MoveOnto(picked->gameObject(), gameObject(), false);
    if (p->autoSelect) {
      p->selectedItem = Ref<StoreItem>(this);
      if (ImageGraphic* picker = p->pickerImg.Get()) MoveOnto(picker->gameObject(), gameObject(), false);
      p->page = dataIndex;
      p->UpdatePage();
    }
  }
  if (p->IsOwned(dataIndex)) {
    ShowOwner(locked, false);
    SetLabel(itemTxt, "");
    ShowOwner(itemAdTxt, false);
    return;
  }
  ShowOwner(locked, true);
  const LockedListing state = DescribeLockedListing(p->AdCountOf(dataIndex), unlockLvl, p->UnlockStageOf(dataIndex),
                                                    g->playerLvl, p->IsUnlockStageFinished(dataIndex));
  // The locked overlay stays on for an unowned entry; only the padlock goes when the entry is open
  // or unlocked by adverts.
  ShowOwner(lockedIcon, state.lockedIcon);
  SetLabel(itemTxt, state.itemTxt);
  ShowOwner(itemAdTxt, !state.itemAdTxt.empty());
  SetLabel(itemAdTxt, state.itemAdTxt);
}

void StoreItem::Browse() {
  StorePanel* p = storePanel.Get();
  if (!p) return;
  p->page = dataIndex;
  if (ImageGraphic* picker = p->pickerImg.Get()) MoveOnto(picker->gameObject(), gameObject(), false);
  // A repeated tap on the browsed listing refreshes the texts and buttons without running the
  // fighter preview again.
  if (p->selectedItem.Get() == this) {
    p->UpdatePage();
  } else {
    p->selectedItem = Ref<StoreItem>(this);
    p->Preview();
  }
}

void StoreItem::Select() {
  // Cleared before browsing, otherwise the next redraw of the equipped listing would pull the
  // selection back to itself.
  if (StorePanel* p = storePanel.Get()) p->autoSelect = false;
  Browse();
}

void StoreItem::AutoSelect() { Browse(); }

}  // namespace rb
