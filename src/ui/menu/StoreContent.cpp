/*
 * Fills one store tab with listings in the order stored in GameData. ListEntries picks and sorts
 * the catalogue indices, InstantiateAll copies one listing per frame, and ResetScroll brings the
 * browsed listing into view and lifts the loading cover. sortedType is the order the present
 * listings were built with; OnEnable compares it with the stored one, so a tab that was hidden
 * during a change rebuilds when it is next shown.
 */
#include "ui/menu/StoreContent.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/ScrollIntoView.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StorePanel.h"
#include "ui/menu/StoreRules.h"

namespace rb {
namespace {

// The tab whose weapons are compared by bullet speed instead of rangeType in order 4.
constexpr int kGunTab = 3;

// Stats come from the catalogue's templates, so nothing has to be spawned to sort. A missing
// template or component gives null, which the callers count as 0.
template <class T>
const T* StatsOf(const std::vector<Ref<GameObject>>& templates, size_t i) {
  const GameObject* t = i < templates.size() ? templates[i].Get() : nullptr;
  return t ? t->GetComponent<T>() : nullptr;
}

float SkinStat(const GameData& g, size_t i, int order) {
  const SkinMainInfo* s = StatsOf<SkinMainInfo>(g.skin, i);
  if (!s) return 0;
  switch (order) {
    case 2: return static_cast<float>(s->health);
    case 3: return s->immunity;
    case 4: return s->walkSpeed;
    // Orders 0 and 1 use no stat, so all keys carry the same 0.
    default: return 0;
  }
}

float WeaponStat(const GameData& g, size_t i, int order, bool guns) {
  const WeaponMainInfo* w = StatsOf<WeaponMainInfo>(g.weapon, i);
  switch (order) {
    case 2: return w ? static_cast<float>(w->damage) : 0;
    case 3: return w ? static_cast<float>(w->criticalChance) : 0;
    case 4:
      if (guns) {
        const SpawnBullet* b = StatsOf<SpawnBullet>(g.weapon, i);
        // The middle of the speed range: 20 to 30 counts as 25.
        return b ? (b->MinSpeed + b->MaxSpeed) * 0.5f : 0;
      }
      return w ? static_cast<float>(w->rangeType) : 0;
    default: return 0;
  }
}

}  // namespace

void StoreContent::Reflect(Fields<StoreContent>& f) {
  using C = StoreContent;
  f("tab", &C::tab)("storePanel", &C::storePanel)("loadingBg", &C::loadingBg)("sortedList", &C::sortedList)(
      "scrollRect", &C::scrollRect)("isReady", &C::isReady)("sortedType", &C::sortedType);
  f.Op("ResetSort", &C::ResetSort).Op("ResetSelection", &C::ResetSelection);
}

int StoreContent::StoredOrder() const {
  const StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  if (!g) return 0;
  // The item store has no order of its own and always gets 0.
  return p->isWeaponPanel ? g->weaponStoreSortType : p->isSkinPanel ? g->skinStoreSortType : 0;
}

void StoreContent::OnCreate() {
  if (!storePanel) storePanel = Ref<StorePanel>(gameObject().GetComponentInParent<StorePanel>());
  // Comes after the panel lookup, since StoredOrder reads the order through storePanel.
  sortedType = StoredOrder();
}

GameObject* StoreContent::ListContent() const {
  const ScrollRect* view = scrollRect.Get();
  RectTransform* content = view ? view->content.Get() : nullptr;
  return content ? &content->gameObject() : nullptr;
}

std::vector<int> StoreContent::ListEntries() const {
  const StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  std::vector<int> list;
  if (!g) return list;
  std::vector<StoreSortKey> keys;
  if (p->isItemPanel) {
    // Items are neither split by tab nor filtered by platform, and their stat is always 0.
    for (size_t i = 0; i < g->item.size(); ++i) keys.push_back({static_cast<int>(i), At(g->itemUnlockLvl, static_cast<int>(i)), 0});
    SortStoreListing(keys, 0, StatOrder::Ascending);
  } else if (p->isSkinPanel) {
    for (size_t i = 0; i < g->skin.size(); ++i) {
      // Leaves out skins of other tabs and, on iOS, those marked as Android only.
      if (At(g->skinTab, static_cast<int>(i)) != tab || (g->isIOS && At(g->skinAndroidOnly, static_cast<int>(i)) == 1)) continue;
      keys.push_back({static_cast<int>(i), At(g->skinUnlockLvl, static_cast<int>(i)), SkinStat(*g, i, sortedType)});
    }
    SortStoreListing(keys, sortedType, SkinStatOrder(sortedType));
  } else {
    const bool guns = tab == kGunTab;
    // Starts at 1 because weapon 0, the bare fists, is added separately below and must not be
    // listed twice.
    for (size_t i = 1; i < g->weapon.size(); ++i) {
      if (At(g->weaponTab, static_cast<int>(i)) != tab || (g->isIOS && At(g->weaponAndroidOnly, static_cast<int>(i)) == 1)) continue;
      keys.push_back({static_cast<int>(i), At(g->weaponUnlockLvl, static_cast<int>(i)), WeaponStat(*g, i, sortedType, guns)});
    }
    SortStoreListing(keys, sortedType, WeaponStatOrder(sortedType, guns));
    // Bare fists always head the first tab, whatever the order.
    if (tab == 1 && !g->weapon.empty()) list.push_back(0);
  }
  // Appended after the fists, which are already in the list on the first tab.
  for (const StoreSortKey& k : keys) list.push_back(k.index);
  return list;
}

void StoreContent::OnEnable() {
  ShowObject(loadingBg, true);
  if (isReady) {
    // The listings exist but may follow an older order; only then are they rebuilt, otherwise
    // scrolling is enough.
    if (StoredOrder() != sortedType) {
      ResetSort();
    } else {
      StartRoutine(ResetScroll());
    }
  } else if (!building_) {
    // A build already under way is left to finish, as a second one would copy the listings again.
    StartRoutine(InstantiateAll());
  }
}

void StoreContent::ResetSort() { StartRoutine(ResetSortRoutine()); }

Routine StoreContent::ResetSortRoutine() {
  // Taken before the rebuild because ListEntries sorts by sortedType, not by the stored value.
  sortedType = StoredOrder();
  if (GameObject* content = ListContent()) {
    for (int i = 0; i < content->ChildCount(); ++i) {
      // Only listings are removed; other children of the scroll content stay.
      if (GameObject* child = content->Child(i); child && child->GetComponent<StoreItem>()) world().Destroy(*child);
    }
  }
  ShowObject(loadingBg, true);
  co_await WaitSeconds{0.1f};
  co_await InstantiateAll();
}

Routine StoreContent::InstantiateAll() {
  building_ = true;
  if (ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(1.0f);
  sortedList = ListEntries();
  StorePanel* p = storePanel.Get();
  const GameData* g = p ? p->gameData.Get() : nullptr;
  const GameObject* listingTemplate = g ? g->itemButton.Get() : nullptr;
  GameObject* content = ListContent();
  if (p && listingTemplate && content) {
    for (const int index : sortedList) {
      GameObject& listing = world().Copy(*listingTemplate, content);
      if (StoreItem* item = listing.GetComponent<StoreItem>()) {
        item->dataIndex = index;
        // The level is copied into the listing here, along with its owners, before the wait below
        // lets a frame pass.
        item->unlockLvl = p->UnlockLvlOf(index);
        item->storePanel = Ref<StorePanel>(p);
        item->panel = Ref<StoreContent>(this);
        // Only the item store shows an amount.
        if (!p->isItemPanel) ShowOwner(item->amountImg, false);
        // The item store browses its first listing on its first opening; the panel may have asked
        // before this page was enabled and had a listing to give.
        if (p->isItemPanel && !p->selectedItem && tab == 1) item->AutoSelect();
      }
      co_await EndOfFrame{};
    }
  }
  building_ = false;
  // isReady is set in there, so the tab counts as built only after its listings have been copied
  // and scrolled.
  co_await ResetScroll();
}

Routine StoreContent::ResetScroll() {
  co_await EndOfFrame{};
  const StorePanel* p = storePanel.Get();
  StoreItem* browsed = p ? p->selectedItem.Get() : nullptr;
  // The browsed listing may belong to another tab or be hidden; in that case no target is passed
  // on for scrolling.
  const bool shown = browsed && browsed->panel.Get() == this && browsed->gameObject().ActiveInHierarchy();
  if (ScrollRect* view = scrollRect.Get()) {
    ScrollIntoView(*view, shown ? browsed->gameObject().GetComponent<RectTransform>() : nullptr);
  }
  isReady = true;
  co_await WaitSeconds{0.1f};
  ShowObject(loadingBg, false);
}

// Selects the first active listing in the content's order, passing over children that are hidden
// or are not listings. With none left, the selection stays as it was.
void StoreContent::ResetSelection() {
  const GameObject* content = ListContent();
  if (!content) return;
  for (int i = 0; i < content->ChildCount(); ++i) {
    const GameObject* child = content->Child(i);
    if (!child || !child->ActiveSelf()) continue;
    if (StoreItem* item = child->GetComponent<StoreItem>()) {
      item->AutoSelect();
      return;
    }
  }
}

}  // namespace rb
