/*
 * Runs one store panel over three parallel sets of catalogue lists, picking the weapon, skin or
 * item set by the panel's flags. Opening it goes through Reset, which chooses a tab and a page;
 * listings then change page and selectedItem and call Preview or UpdatePage. Buying and equipping
 * write to the shared game data first, then redraw the browsed listing and the page from it.
 * Without game data the lookups return neutral values and most operations do nothing.
 */
#include "ui/menu/StorePanel.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "ui/menu/FighterPreview.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/StoreContent.h"
#include "ui/menu/StoreItem.h"
#include "ui/menu/StoreRules.h"
#include "ui/menu/TeamPanel.h"

namespace rb {
namespace {

// Needs a tab from 1 to 3, which OpenTab checks before calling, because tab - 1 indexes the suffix
// array directly. Only the word before the bar is translated, and items get the same header on
// each tab.
std::string TabHeader(const StorePanel& p, int tab) {
  if (p.isItemPanel) return I18n::Translate("ITEM");
  static constexpr const char* kWeaponTabs[] = {" | NORMAL", " | WEIGHTY", " | DISTANCE"};
  static constexpr const char* kSkinTabs[] = {" | NORMAL", " | RARE", " | VARIETY"};
  const char* suffix = (p.isWeaponPanel ? kWeaponTabs : kSkinTabs)[tab - 1];
  return I18n::Translate(p.isWeaponPanel ? "WEAPON" : "SKIN") + suffix;
}

}  // namespace

void StorePanel::Reflect(Fields<StorePanel>& f) {
  using P = StorePanel;
  f("isWeaponPanel", &P::isWeaponPanel)("isSkinPanel", &P::isSkinPanel)("isItemPanel", &P::isItemPanel)(
      "tab1Btn", &P::tab1Btn)("tab2Btn", &P::tab2Btn)("tab3Btn", &P::tab3Btn)("tab4Btn", &P::tab4Btn)(
      "tab5Btn", &P::tab5Btn)("panel1", &P::panel1)("panel2", &P::panel2)("panel3", &P::panel3)(
      "descText", &P::descText)("headerTxt1", &P::headerTxt1)("headerTxt2", &P::headerTxt2)("cost1Txt", &P::cost1Txt)(
      "cost2Txt", &P::cost2Txt)("buyBtn1", &P::buyBtn1)("buyBtn2", &P::buyBtn2)("watchAdBtn", &P::watchAdBtn)(
      "selectBtn", &P::selectBtn)("teamBtn", &P::teamBtn)("previewImg", &P::previewImg)("closeBtn", &P::closeBtn)(
      "pickerImg", &P::pickerImg)("pickedImg", &P::pickedImg)("ragdollStatic", &P::ragdollStatic)(
      "mainCanvas", &P::mainCanvas)("teamPanel", &P::teamPanel)("sortPanel", &P::sortPanel)("page", &P::page)(
      "gameData", &P::gameData)("mainMenuCanvas", &P::mainMenuCanvas)("selectedItem", &P::selectedItem)(
      "selectedPanelContent", &P::selectedPanelContent)("autoSelect", &P::autoSelect);
  f.Op("Buy1", &P::Buy1)
      .Op("Buy2", &P::Buy2)
      .Op("WatchAdUnlock", &P::WatchAdUnlock)
      .Op("Select", &P::Select)
      .Op("TeamPanel", &P::TeamPanel)
      .Op("Close", &P::Close)
      .Op("Tab1", &P::Tab1)
      .Op("Tab2", &P::Tab2)
      .Op("Tab3", &P::Tab3)
      .Op("SortPanel", &P::SortPanel)
      .Op("PromoPanel", &P::PromoPanel)
      .Op("Preview", &P::Preview)
      .Op("UpdatePage", &P::UpdatePage)
      .Op("Reset", &P::Reset);
}

void StorePanel::OnCreate() {
  // A reference that is already set is kept; the tag search is only the fallback.
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  if (!mainMenuCanvas) {
    // The menu component is looked up on the topmost ancestor, so the panel must sit somewhere
    // below the object that carries it.
    GameObject* root = &gameObject();
    while (root->Parent()) root = root->Parent();
    mainMenuCanvas = Ref<MainMenuCanvas>(root->GetComponent<MainMenuCanvas>());
  }
  OnClickOf(buyBtn1, [this] { Buy1(); });
  OnClickOf(buyBtn2, [this] { Buy2(); });
  OnClickOf(watchAdBtn, [this] { WatchAdUnlock(); });
  OnClickOf(selectBtn, [this] { Select(); });
  OnClickOf(teamBtn, [this] { TeamPanel(); });
  OnClickOf(closeBtn, [this] { Close(); });
  OnClickOf(tab1Btn, [this] { Tab1(); });
  OnClickOf(tab2Btn, [this] { Tab2(); });
  OnClickOf(tab3Btn, [this] { Tab3(); });
  OnClickOf(tab4Btn, [this] { SortPanel(); });
  OnClickOf(tab5Btn, [this] { PromoPanel(); });
}

void StorePanel::OnEnable() { Reset(); }

int StorePanel::UnlockLvlOf(int i) const {
  const GameData* g = gameData.Get();
  if (!g) return 0;
  return At(isWeaponPanel ? g->weaponUnlockLvl : isSkinPanel ? g->skinUnlockLvl : g->itemUnlockLvl, i);
}

// -1 means the entry is bound to a level rather than a stage, and it is also the answer without
// game data.
int StorePanel::UnlockStageOf(int i) const {
  const GameData* g = gameData.Get();
  if (!g) return -1;
  return At(isWeaponPanel ? g->weaponUnlockStage : isSkinPanel ? g->skinUnlockStage : g->itemUnlockStage, i, -1);
}

// Items report 0, so they never count as unlocked by adverts.
int StorePanel::AdCountOf(int i) const {
  const GameData* g = gameData.Get();
  if (!g || isItemPanel) return 0;
  return At(isWeaponPanel ? g->weaponAdUnlock : g->skinAdUnlock, i);
}

bool StorePanel::IsUnlockStageFinished(int i) const {
  const GameData* g = gameData.Get();
  const int s = UnlockStageOf(i);
  // Rejects level-bound entries (stage -1) and stages beyond the list before the counts are
  // compared.
  if (!g || s < 0 || static_cast<size_t>(s) >= g->stageComplete.size()) return false;
  // A stage with 5 levels is finished at a count of 5 and not at 4.
  return At(g->stageComplete, s) == At(g->stageLength, s);
}

bool StorePanel::IsOpen(int i) const {
  const GameData* g = gameData.Get();
  return g && IsOpenForGems(UnlockLvlOf(i), UnlockStageOf(i), g->playerLvl, IsUnlockStageFinished(i));
}

bool StorePanel::IsOwned(int i) const {
  const GameData* g = gameData.Get();
  if (!g) return false;
  return At(isWeaponPanel ? g->weaponUnlock : isSkinPanel ? g->skinUnlock : g->itemUnlock, i) == 1;
}

// -1 stands for nothing equipped, which is the case for the item panel and without game data.
int StorePanel::Equipped() const {
  const GameData* g = gameData.Get();
  if (!g || isItemPanel) return -1;
  return isWeaponPanel ? g->selectedWeapon : g->selectedSkin;
}

StoreContent* StorePanel::ContentOf(int tab) const {
  const Ref<GameObject>& p = tab == 1 ? panel1 : tab == 2 ? panel2 : panel3;
  GameObject* o = p.Get();
  return o ? o->GetComponent<StoreContent>() : nullptr;
}

void StorePanel::Reset() {
  if (ImageGraphic* img = previewImg.Get()) img->gameObject().SetActive(false);
  const GameData* g = gameData.Get();
  if (!g) return;
  if (isItemPanel) {
    OpenTab(1);
    return;
  }
  // Must be set before OpenTab: listings redrawn as the page is shown look at this flag, and the
  // equipped one then takes the picker and selectedItem.
  autoSelect = true;
  const int equipped = Equipped();
  // The tab comes from the equipped entry's own catalogue value, with 1 as the fallback.
  OpenTab(At(isWeaponPanel ? g->weaponTab : g->skinTab, equipped, 1));
  // Set again after the tab opens, so the page shows the equipped entry even if no listing has
  // claimed it yet, for example while the list is still to be built.
  page = equipped;
  UpdatePage();
}

void StorePanel::OpenTab(int i) {
  if (i < 1 || i > 3) return;
  SetLabel(headerTxt1, TabHeader(*this, i));
  const Ref<GameObject>* pages[] = {&panel1, &panel2, &panel3};
  const Ref<Button>* tabs[] = {&tab1Btn, &tab2Btn, &tab3Btn};
  StoreContent* shown = ContentOf(i);
  // Items have no equipped entry to claim the selection, so the first opening has to browse a
  // listing explicitly. isReady is read before the page is shown, so nothing that happens on
  // activation can change the answer.
  const bool firstItemOpening = isItemPanel && i == 1 && shown && !shown->isReady;
  for (int k = 0; k < 3; ++k) {
    TintButton(*tabs[k], k + 1 == i ? kTabOn : kTabOff);
    if (k + 1 != i) ShowObject(*pages[k], false);
  }
  selectedPanelContent = Ref<StoreContent>(shown);
  ShowObject(*pages[i - 1], true);
  if (firstItemOpening) shown->ResetSelection();
}

void StorePanel::UpdatePage() {
  const GameData* g = gameData.Get();
  if (!g) return;
  // Names and texts are indexed with an unsigned value, so a negative page is clamped to 0 instead
  // of wrapping to a huge index.
  const auto at = static_cast<size_t>(page < 0 ? 0 : page);
  auto name = [at](const std::vector<Ref<GameObject>>& templates) {
    const GameObject* t = at < templates.size() ? templates[at].Get() : nullptr;
    if (!t) return std::string();
    // The fists' template is named "None" in the catalogue; players read what it is.
    return t->Name() == "None" ? std::string("BARE FISTS") : t->Name();
  };
  auto text = [at](const std::vector<std::string>& texts) { return at < texts.size() ? texts[at] : std::string(); };
  const bool open = IsOpen(page);
  if (isItemPanel) {
    SetLabel(headerTxt2, name(g->item));
    SetLabel(descText, text(g->itemText));
    SetLabel(cost1Txt, std::to_string(At(g->itemGemCost1, page)));
    SetLabel(cost2Txt, std::to_string(At(g->itemGemCost2, page)));
    ShowOwner(selectBtn, false);
    // An item that is not open sells for golds; once that purchase marks it owned, this turns true
    // and it sells for gems, whatever the user's level.
    const bool gems = IsOwned(page) || open;
    ShowOwner(buyBtn1, gems);
    ShowOwner(buyBtn2, !gems);
    return;
  }
  SetLabel(headerTxt2, name(isWeaponPanel ? g->weapon : g->skin));
  SetLabel(descText, text(isWeaponPanel ? g->weaponText : g->skinText));
  SetLabel(cost1Txt, std::to_string(At(isWeaponPanel ? g->weaponGemCost1 : g->skinGemCost1, page)));
  SetLabel(cost2Txt, std::to_string(At(isWeaponPanel ? g->weaponGemCost2 : g->skinGemCost2, page)));
  // The checks run in order of precedence: owned, then adverts still to watch, then a price. Each
  // branch sets the select, buy and advert buttons, because the previous entry may have left any
  // of them showing.
  if (IsOwned(page)) {
    ShowOwner(selectBtn, true);
    // Teams are assigned from an owned entry, and only while a listing is selected.
    if (Button* b = teamBtn.Get()) b->interactable = static_cast<bool>(selectedItem);
    ShowOwner(buyBtn1, false);
    ShowOwner(buyBtn2, false);
    ShowOwner(watchAdBtn, false);
    const bool equipped = page == Equipped();
    if (Button* b = selectBtn.Get()) {
      // The equipped entry keeps its button visible but disabled, with the label telling the two
      // states apart.
      b->interactable = !equipped;
      if (GameObject* label = b->gameObject().Child(0)) {
        if (Text* t = label->GetComponent<Text>()) t->SetText(I18n::Translate(equipped ? "SELECTED" : "SELECT"));
      }
    }
    return;
  }
  ShowOwner(selectBtn, false);
  if (Button* b = teamBtn.Get()) b->interactable = false;
  // Adverts outrank money: while the count is above 0 both buy buttons stay hidden, even if the
  // entry is open for gems.
  if (AdCountOf(page) > 0) {
    ShowOwner(buyBtn1, false);
    ShowOwner(buyBtn2, false);
    ShowOwner(watchAdBtn, true);
    if (Button* b = watchAdBtn.Get()) {
      const AdsManager* ads = g->adsManager.Get();
      // Availability is read only at this refresh, so the button keeps that state until UpdatePage
      // runs again.
      b->interactable = ads && ads->rewardAdsAvailable;
    }
    return;
  }
  ShowOwner(watchAdBtn, false);
  ShowOwner(buyBtn1, open);
  ShowOwner(buyBtn2, !open);
}

void StorePanel::Buy1() { Buy(false); }
void StorePanel::Buy2() { Buy(true); }

// Both buy buttons end here. Each step that can refuse comes before the first write, so a refused
// purchase leaves purse and ownership untouched.
void StorePanel::Buy(bool golds) {
  GameData* g = gameData.Get();
  if (!g || page < 0) return;
  const std::vector<int>& prices = isWeaponPanel ? (golds ? g->weaponGemCost2 : g->weaponGemCost1)
                                   : isSkinPanel ? (golds ? g->skinGemCost2 : g->skinGemCost1)
                                                 : (golds ? g->itemGemCost2 : g->itemGemCost1);
  const int price = At(prices, page);
  int& purse = golds ? g->goldCount : g->gemCount;
  // An exact amount is enough: 50 against a price of 50 passes and leaves 0.
  if (purse < price) {
    if (MainMenuCanvas* menu = mainMenuCanvas.Get()) menu->ShopPanel(1);
    return;
  }
  std::vector<int>& owned = isWeaponPanel ? g->weaponUnlock : isSkinPanel ? g->skinUnlock : g->itemUnlock;
  // Checked before the price is taken, so an entry without an ownership slot costs nothing.
  if (static_cast<size_t>(page) >= owned.size()) return;
  purse -= price;
  if (isItemPanel) {
    // Items are counted, so each purchase adds one, by either currency. Paying golds also sets the
    // owned flag, which opens the item for gem purchases from then on.
    if (static_cast<size_t>(page) < g->itemAmount.size()) g->itemAmount[static_cast<size_t>(page)] += 1;
    if (golds) owned[static_cast<size_t>(page)] = 1;
  } else {
    owned[static_cast<size_t>(page)] = 1;
  }
  // The cover marks entries that are not owned, so it goes as soon as the purchase is made.
  if (ImageGraphic* img = previewImg.Get()) img->gameObject().SetActive(false);
  g->SaveGame();
  // Runs after the ownership write, because UpdateButton reads the flag back from the game data to
  // drop the lock.
  RefreshSelected();
  UpdatePage();
}

// Only starts the advert; no count or ownership changes here, and without an ads manager nothing
// happens.
void StorePanel::WatchAdUnlock() {
  GameData* g = gameData.Get();
  if (AdsManager* ads = g ? g->adsManager.Get() : nullptr) ads->ShowRewarded(placement::kStoreUnlock);
}

void StorePanel::Select() {
  GameData* g = gameData.Get();
  // Ownership is checked again here because the operation is also registered in Reflect and can be
  // reached without the button.
  if (!g || isItemPanel || !IsOwned(page)) return;
  (isWeaponPanel ? g->selectedWeapon : g->selectedSkin) = page;
  RefreshSelected();
  UpdatePage();
  g->SaveGame();
}

// Call it after the game data is written, since the listing redraws from there. With no browsed
// listing it does nothing.
void StorePanel::RefreshSelected() {
  // The equipped mark is one object: the browsed listing takes it when it becomes the equipped one.
  if (StoreItem* item = selectedItem.Get()) item->UpdateButton();
}

void StorePanel::TeamPanel() {
  // One team panel serves both stores: it assigns to the store that opened it.
  if (GameObject* o = teamPanel.Get()) {
    // The type needs its namespace because this class has a method of the same name. The reference
    // is set before the panel is shown, so code that runs on activation already sees the right
    // store.
    if (rb::TeamPanel* team = o->GetComponent<rb::TeamPanel>()) team->storePanel = Ref<StorePanel>(this);
  }
  ShowObject(teamPanel, true);
}

void StorePanel::Close() {
  // Change is asked for only when the browsed entry differs from the equipped one; items never
  // touch the fighter.
  if (!isItemPanel && page != Equipped()) {
    if (FighterPreview* preview = FindFighterPreview(ragdollStatic)) preview->Change();
  }
  // Dropped so that the next opening does not start from the listing browsed last time; Reset and
  // the equipped listing choose again.
  selectedItem = Ref<StoreItem>();
  ShowObject(mainCanvas, true);
  gameObject().SetActive(false);
}

void StorePanel::SortPanel() { ShowObject(sortPanel, true); }

void StorePanel::PromoPanel() {
  if (MainMenuCanvas* menu = mainMenuCanvas.Get()) menu->ShopPanel(2);
}

void StorePanel::Preview() {
  if (!isItemPanel) {
    if (FighterPreview* preview = FindFighterPreview(ragdollStatic)) {
      if (isWeaponPanel) {
        preview->PreviewWeapon(page);
      } else {
        preview->PreviewSkin(page);
      }
    }
    // Entries that are not owned are still sent to the fighter; the image shown over it is what
    // sets them apart.
    if (ImageGraphic* img = previewImg.Get()) img->gameObject().SetActive(!IsOwned(page));
  }
  UpdatePage();
}

}  // namespace rb
