/*
 * Builds the list of daily quests from parallel tables in the game state. The panel copies one
 * listing per slot and fills in its slot and quest numbers; the listing then looks up its own
 * texts, pictures and reward on its first frame. Slots, done marks and the hand-over to a match
 * all live in the shared game state, which is saved after a redraw and before a match loads.
 */
#include "ui/menu/QuestPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/QuestRules.h"

namespace rb {
namespace {

// Gives the fallback for a negative or too large index, so a quest number without a table entry
// yields an empty text or 0 instead of a read out of bounds.
template <class T>
T At(const std::vector<T>& list, int i, T fallback = {}) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

GameObject* ContentOf(const Ref<ScrollRect>& view) {
  const ScrollRect* s = view.Get();
  RectTransform* content = s ? s->content.Get() : nullptr;
  return content ? &content->gameObject() : nullptr;
}

}  // namespace

void QuestPanel::Reflect(Fields<QuestPanel>& f) {
  using Q = QuestPanel;
  f("titleTxt", &Q::titleTxt)("infoTxt", &Q::infoTxt)("tabBtn1", &Q::tabBtn1)("tabBtn2", &Q::tabBtn2)(
      "panelScroll", &Q::panelScroll)("gameData", &Q::gameData)("questItemPrefab", &Q::questItemPrefab)(
      "questCompleted", &Q::questCompleted);
  f.Op("Tab1", &Q::Tab1).Op("Tab2", &Q::Tab2);
}

void QuestPanel::OnCreate() {
  if (!gameData) gameData = FindGameData(world());
  OnClickOf(tabBtn1, [this] { Tab1(); });
  OnClickOf(tabBtn2, [this] { Tab2(); });
}

void QuestPanel::OnEnable() {
  CountCompleted();
  Tab1();
  if (ScrollRect* view = panelScroll.Get()) view->SetVerticalNormalizedPosition(1.0f);
  // The listing routine spreads over several frames. An earlier run left going would keep adding
  // its copies after the new run had cleared the list.
  StopRoutine(listing_);
  listing_ = StartRoutine(ResetListing());
}

void QuestPanel::CountCompleted() {
  const GameData* g = gameData.Get();
  if (!g) return;
  questCompleted = static_cast<int>(std::count(g->questCompleted.begin(), g->questCompleted.end(), 1));
  SetLabel(infoTxt, QuestProgressText(g->questCompleted));
}

// Changes only the tabs' tint and the title; the listings themselves are built by OnEnable and
// Tab2.
void QuestPanel::Tab1() {
  TintButton(tabBtn1, kTabOn);
  TintButton(tabBtn2, kTabOff);
  SetLabel(titleTxt, "DAILY QUESTS");
}

void QuestPanel::Tab2() {
  GameData* g = gameData.Get();
  if (!g) return;
  g->UpdateQuests();
  // With nothing open to draw from, today's slots stay as they are.
  if (g->unlockedQuests.empty()) return;
  // Each slot draws on its own, so the same quest can land in two slots.
  for (size_t k = 0; k < g->questIndex.size(); ++k) {
    g->questIndex[k] = g->unlockedQuests[static_cast<size_t>(
        GlobalRandom().Range(0, static_cast<int>(g->unlockedQuests.size())))];
    // The done marks are a separate list that may be shorter than the slots, hence the check.
    if (k < g->questCompleted.size()) g->questCompleted[k] = 0;
  }
  // Counted after the marks are reset, so the label drops to 0 done along with the new draw.
  CountCompleted();
  g->SaveGame();
  StopRoutine(listing_);
  listing_ = StartRoutine(ResetListing());
}

Routine QuestPanel::ResetListing() {
  GameObject* content = ContentOf(panelScroll);
  const GameData* g = gameData.Get();
  const GameObject* prefab = questItemPrefab.Get();
  if (!content || !g || !prefab) co_return;
  for (int i = 0; i < content->ChildCount(); ++i) {
    // Only children carrying a QuestItem are cleared; anything else under the content stays.
    if (GameObject* child = content->Child(i); child && child->GetComponent<QuestItem>()) world().Destroy(*child);
  }
  // The order is worked out once and kept for the whole loop, while the slot's values are read
  // when its listing is made.
  for (const int j : QuestListingOrder(g->questCompleted)) {
    GameObject& listing = world().Copy(*prefab, content);
    listing.SetActive(true);
    if (QuestItem* item = listing.GetComponent<QuestItem>()) {
      // These fields must be set before the listing's OnFirstFrame, which picks its texts and
      // pictures by questNo and its locked look by isCompleted.
      item->questIndex = j;
      item->questNo = At(g->questIndex, j);
      item->isCompleted = At(g->questCompleted, j) == 1;
      SetLabel(item->btnTxt, "QUEST " + std::to_string(j + 1));
    }
    // One listing per frame: ten slots take ten frames, which spreads the cost of copying.
    co_await EndOfFrame{};
  }
}

void QuestItem::Reflect(Fields<QuestItem>& f) {
  using Q = QuestItem;
  f("gameData", &Q::gameData)("questIndex", &Q::questIndex)("questNo", &Q::questNo)("isCompleted", &Q::isCompleted)(
      "startBtn", &Q::startBtn)("titleTxt", &Q::titleTxt)("titleTxt2", &Q::titleTxt2)("btnTxt", &Q::btnTxt)(
      "btnTxt2", &Q::btnTxt2)("rewardTxt", &Q::rewardTxt)("rewardImg", &Q::rewardImg)("questImg", &Q::questImg)(
      "questImgPanel", &Q::questImgPanel)("questImgTxt", &Q::questImgTxt)("gemSprite", &Q::gemSprite)("rewardColor", &Q::rewardColor)(
      "questSprite", &Q::questSprite)("completedPanel", &Q::completedPanel);
  f.Op("StartQuest", &Q::StartQuest);
}

void QuestItem::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  OnClickOf(startBtn, [this] { StartQuest(); });
  const GameData* g = gameData.Get();
  if (!g) return;
  std::string title = At(g->questTitle, questNo);
  // Taking each byte as unsigned char keeps bytes above 127 from reaching toupper as negative
  // values, for which its behaviour is undefined.
  std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
  SetLabel(titleTxt, title);
  const std::string type = At(g->questType, questNo);
  if (const std::string kind = QuestKindLabel(type); !kind.empty()) SetLabel(titleTxt2, kind);
  if (const std::optional<int> picture = QuestPictureOf(type)) {
    if (ImageGraphic* img = questImg.Get(); img && static_cast<size_t>(*picture) < questSprite.size()) {
      img->sprite = questSprite[static_cast<size_t>(*picture)];
    }
  }
  if (const std::optional<QuestDifficulty> d = QuestDifficultyOf(At(g->questRank, questNo))) {
    SetLabel(questImgTxt, d->stars);
    if (ImageGraphic* img = questImgPanel.Get()) img->color = d->tint;
  }
  const QuestPay pay = QuestPayOf(At(g->questReward1, questNo), At(g->questReward2, questNo));
  SetLabel(rewardTxt, std::to_string(pay.amount));
  // The same index picks colour and sprite. Each list is checked separately, so a missing entry
  // leaves the template's look.
  const size_t currency = pay.golds ? 1 : 0;
  if (Text* t = rewardTxt.Get(); t && currency < rewardColor.size()) t->color = rewardColor[currency];
  if (ImageGraphic* img = rewardImg.Get(); img && gemSprite.size() > (pay.golds ? 1u : 0u)) {
    img->sprite = gemSprite[pay.golds ? 1 : 0];
  }
  if (isCompleted) {
    SetLabel(btnTxt, "");
    SetLabel(btnTxt2, "");
    ShowObject(completedPanel, true);
    if (Button* b = startBtn.Get()) b->interactable = false;
  }
}

void QuestItem::StartQuest() {
  GameData* g = gameData.Get();
  // Guards the operation itself, since it can also be called without going through the disabled
  // button.
  if (!g || isCompleted) return;
  g->selectedQuestIndex = questIndex;
  g->selectedQuestNo = questNo;
  if (questIndex >= 0 && static_cast<size_t>(questIndex) < g->questCompleted.size()) {
    g->questCompleted[static_cast<size_t>(questIndex)] = 1;
  }
  g->selectedMode = 4;
  g->selectedStage = 0;
  // The slot counts as done from the start, whatever the match's outcome.
  g->SaveGame();
  g->LoadLevel();
}

}  // namespace rb
