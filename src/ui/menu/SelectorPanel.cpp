/*
 * Fills a scroll list with a copy of the entry prefab for each unlocked skin or weapon. Enabling
 * the panel starts a routine that walks the unlock list and adds what is not listed yet, so
 * reopening only appends. Each copy is told its panel and catalogue index, from which it picks its
 * own sprite on its first frame; the simulator's button just shows the panel object.
 */
#include "ui/menu/SelectorPanel.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"

namespace rb {

void SelectorPanel::Reflect(Fields<SelectorPanel>& f) {
  using S = SelectorPanel;
  f("isSkin", &S::isSkin)("isWeapon", &S::isWeapon)("gameData", &S::gameData)("scrollRect", &S::scrollRect)(
      "selectorItemPrefab", &S::selectorItemPrefab)("addedItem", &S::addedItem);
}

void SelectorPanel::OnCreate() {
  if (!gameData) gameData = FindGameData(world());
}

void SelectorPanel::OnEnable() { StartRoutine(InstantiateAll()); }

Routine SelectorPanel::InstantiateAll() {
  ScrollRect* view = scrollRect.Get();
  if (view) view->SetVerticalNormalizedPosition(1.0f);
  const GameData* g = gameData.Get();
  RectTransform* content = view ? view->content.Get() : nullptr;
  const GameObject* prefab = selectorItemPrefab.Get();
  if (!g || !content || !prefab || (!isSkin && !isWeapon)) co_return;
  // isSkin wins when both flags are set, here and in SelectorItem::OnFirstFrame, so index and
  // sprite come from the same catalogue.
  const std::vector<int>& unlock = isSkin ? g->skinUnlock : g->weaponUnlock;
  for (size_t i = 0; i < unlock.size(); ++i) {
    const int index = static_cast<int>(i);
    if (unlock[i] != 1 || std::find(addedItem.begin(), addedItem.end(), index) != addedItem.end()) continue;
    GameObject& entry = world().Copy(*prefab, &content->gameObject());
    entry.SetActive(true);
    if (SelectorItem* item = entry.GetComponent<SelectorItem>()) {
      item->selectorPanel = Ref<SelectorPanel>(this);
      item->dataIndex = index;
    }
    // Recorded before the wait, so a second run started by reopening the panel meanwhile does not
    // add the same entry again. The wait spreads a long list over several frames.
    addedItem.push_back(index);
    co_await EndOfFrame{};
  }
}

void SelectorItem::Reflect(Fields<SelectorItem>& f) {
  f("selectorPanel", &SelectorItem::selectorPanel)("dataIndex", &SelectorItem::dataIndex)("itemImg", &SelectorItem::itemImg);
}

void SelectorItem::OnFirstFrame() {
  if (!itemImg) {
    if (GameObject* first = gameObject().Child(0)) itemImg = first->GetComponent<ImageGraphic>();
  }
  const SelectorPanel* panel = selectorPanel.Get();
  const GameData* g = panel ? panel->gameData.Get() : nullptr;
  ImageGraphic* img = itemImg.Get();
  if (!g || !img) return;
  const auto& sprites = panel->isSkin ? g->skinSprites : g->weaponSprites;
  if (dataIndex >= 0 && static_cast<size_t>(dataIndex) < sprites.size()) img->sprite = sprites[static_cast<size_t>(dataIndex)];
}

void SimulatorPanel::Reflect(Fields<SimulatorPanel>& f) {
  f("addButton", &SimulatorPanel::addButton)("selectorPanel", &SimulatorPanel::selectorPanel);
  f.Op("Add", &SimulatorPanel::Add);
}

void SimulatorPanel::OnFirstFrame() {
  // Keeps a repeated call from binding the click again.
  if (bound_) return;
  bound_ = true;
  OnClickOf(addButton, [this] { Add(); });
}

void SimulatorPanel::Add() { ShowObject(selectorPanel, true); }

}  // namespace rb
