/*
 * Turns clicks on the team buttons into entries of the saved team lists and draws what a slot
 * holds. Both classes reach GameData through the StorePanel, whose flags decide at that moment
 * whether the skin or the weapon list is meant. An entry is a store page number that TeamImage
 * uses as a sprite index, with -1 for an empty slot. Slots are numbered 1 to 4 in the methods but
 * 0 to 3 in the lists and in TeamImage.
 */
#include "ui/menu/TeamPanel.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/RankRules.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StorePanel.h"

namespace rb {
namespace {

// Null when either the store or its data is unset, so callers need one check for both.
GameData* DataOf(const Ref<StorePanel>& store) {
  StorePanel* p = store.Get();
  return p ? p->gameData.Get() : nullptr;
}

// An index outside the list is dropped and the list never grows. The sign is tested first because
// a negative index would become a huge size_t.
void SetAt(std::vector<int>& list, int i, int value) {
  if (i >= 0 && static_cast<size_t>(i) < list.size()) list[static_cast<size_t>(i)] = value;
}

}  // namespace

void TeamPanel::Reflect(Fields<TeamPanel>& f) {
  using T = TeamPanel;
  f("storePanel", &T::storePanel)("team1Btn", &T::team1Btn)("team2Btn", &T::team2Btn)("team3Btn", &T::team3Btn)(
      "team4Btn", &T::team4Btn)("resetTeamBtn", &T::resetTeamBtn)("assignedTeamItem", &T::assignedTeamItem);
  f.Op("SetTeam1", &T::SetTeam1)
      .Op("SetTeam2", &T::SetTeam2)
      .Op("SetTeam3", &T::SetTeam3)
      .Op("SetTeam4", &T::SetTeam4)
      .Op("ResetTeam", &T::ResetTeam);
}

void TeamPanel::OnFirstFrame() {
  // Makes indexes 0 to 3 valid and keeps the listings already there.
  if (assignedTeamItem.size() < 4) assignedTeamItem.resize(4);
  GameData* g = DataOf(storePanel);
  const Ref<Button>* buttons[] = {&team1Btn, &team2Btn, &team3Btn, &team4Btn};
  if (g) {
    for (int slot = 1; slot <= 4; ++slot) {
      if (!TeamSlotLocked(slot, g->playerLvl)) continue;
      if (Button* b = buttons[slot - 1]->Get()) {
        b->interactable = false;
        if (GameObject* label = b->gameObject().Child(0)) {
          if (Text* t = label->GetComponent<Text>()) t->SetText("LVL " + std::to_string(TeamSlotLevel(slot)));
        }
      }
      // Both lists are cleared, whichever store is open, so a locked slot keeps neither a skin nor
      // a weapon.
      SetAt(g->teamSkin, slot - 1, -1);
      SetAt(g->teamWeapon, slot - 1, -1);
    }
  }
  OnClickOf(team1Btn, [this] { SetTeam1(); });
  OnClickOf(team2Btn, [this] { SetTeam2(); });
  OnClickOf(team3Btn, [this] { SetTeam3(); });
  OnClickOf(team4Btn, [this] { SetTeam4(); });
  OnClickOf(resetTeamBtn, [this] { ResetTeam(); });
}

// Points into GameData itself, so writes through it change the data that SaveGame is then called
// on. The skin flag wins if both are set.
std::vector<int>* TeamPanel::TeamList() const {
  StorePanel* p = storePanel.Get();
  GameData* g = DataOf(storePanel);
  if (!p || !g) return nullptr;
  if (p->isSkinPanel) return &g->teamSkin;
  if (p->isWeaponPanel) return &g->teamWeapon;
  return nullptr;
}

void TeamPanel::SetTeam(int slot) {
  StorePanel* p = storePanel.Get();
  GameData* g = DataOf(storePanel);
  if (!p || !g || slot < 1 || slot > 4) return;
  if (std::vector<int>* team = TeamList()) SetAt(*team, slot - 1, p->page);
  if (assignedTeamItem.size() < 4) assignedTeamItem.resize(4);
  // Taken after the resize, which could move the elements and leave the reference dangling. The
  // list entry is already overwritten when the old listing updates.
  Ref<StoreItem>& held = assignedTeamItem[static_cast<size_t>(slot - 1)];
  if (StoreItem* old = held.Get()) old->UpdateButton();
  held = p->selectedItem;
  if (StoreItem* now = held.Get()) now->UpdateButton();
  g->SaveGame();
  gameObject().SetActive(false);
}

void TeamPanel::ResetTeam() {
  GameData* g = DataOf(storePanel);
  if (!g) return;
  if (std::vector<int>* team = TeamList()) {
    // Empties the open store's list and leaves the other one as it was.
    for (int& entry : *team) entry = -1;
  }
  for (const Ref<StoreItem>& item : assignedTeamItem) {
    if (StoreItem* listing = item.Get()) listing->UpdateButton();
  }
  // The whole open list redraws, so marks of slots chosen in an earlier visit go too.
  if (StorePanel* p = storePanel.Get()) {
    for (StoreItem* listing : p->gameObject().GetComponentsInChildren<StoreItem>()) listing->UpdateButton();
  }
  g->SaveGame();
  gameObject().SetActive(false);
}

void TeamImage::Reflect(Fields<TeamImage>& f) {
  f("index", &TeamImage::index)("teamPanel", &TeamImage::teamPanel)("random", &TeamImage::random);
}

void TeamImage::OnEnable() { StartRoutine(Show()); }

Routine TeamImage::Show() {
  // The rest runs at the end of the frame, so changes made earlier in that frame, such as a slot
  // being locked, are seen here.
  co_await EndOfFrame{};
  ImageGraphic* img = gameObject().GetComponent<ImageGraphic>();
  const GameObject* parent = gameObject().Parent();
  const Button* slotBtn = parent ? parent->GetComponent<Button>() : nullptr;
  if (!img) co_return;
  if (slotBtn && !slotBtn->interactable) {
    img->SetEnabled(false);
    co_return;
  }
  // Undoes the hiding from an earlier showing when the slot was still locked.
  img->SetEnabled(true);
  const TeamPanel* panel = teamPanel.Get();
  const StorePanel* store = panel ? panel->storePanel.Get() : nullptr;
  const GameData* g = panel ? DataOf(panel->storePanel) : nullptr;
  if (!store || !g) co_return;
  const bool skins = store->isSkinPanel;
  if (!skins && !store->isWeaponPanel) co_return;
  const std::vector<int>& team = skins ? g->teamSkin : g->teamWeapon;
  const auto& sprites = skins ? g->skinSprites : g->weaponSprites;
  // With a team of {4, -1, 7, -1}, index 2 gives 7 and index 1 gives -1. A 7 with just six sprites
  // falls back to `random`, as -1 does.
  const int held = index >= 0 && static_cast<size_t>(index) < team.size() ? team[static_cast<size_t>(index)] : -1;
  if (held < 0 || static_cast<size_t>(held) >= sprites.size()) {
    img->sprite = random;
  } else {
    img->sprite = sprites[static_cast<size_t>(held)];
  }
}

}  // namespace rb
