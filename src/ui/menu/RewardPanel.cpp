/*
 * Draws the reward pages from the game state and pays claims back into it. Showing the panel
 * repaints both reward pages; after that, each frame only updates the advert buttons and, while
 * the playtime page is visible, its countdown. Collect and Claim check the state again before
 * paying, then change it, save it and repaint their tiles, while the three advert buttons only
 * request an advert by placement name. The count of claimed playtime rewards doubles as the index
 * of the current tile, with 4 meaning that all are claimed.
 */
#include "ui/menu/RewardPanel.h"

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/RewardRules.h"

namespace rb {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr Color kFaded{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
constexpr float kHighlightScale = 1.1f;


// A missing tile or child is passed over without effect.
void ShowChild(GameObject* o, int i, bool on) {
  if (GameObject* c = o ? o->Child(i) : nullptr) c->SetActive(on);
}

/// The current tile is larger, yellow and animated; the others plain (and faded when asked).
void Highlight(GameObject& tile, bool current, Color otherColour) {
  const float s = current ? kHighlightScale : 1.0f;
  tile.transform().SetLocalScale({s, s, 1.0f});
  if (ImageGraphic* img = tile.GetComponent<ImageGraphic>()) img->color = current ? kYellow : otherColour;
  if (Animator* anim = tile.GetComponent<Animator>()) anim->SetEnabled(current);
}

void ShowButton(const Ref<Button>& b, bool on) { ShowOwner(b, on); }

}  // namespace

void RewardPanel::Reflect(Fields<RewardPanel>& f) {
  using R = RewardPanel;
  f("btn1", &R::btn1)("btn2", &R::btn2)("btn1_1", &R::btn1_1)("btn2_1", &R::btn2_1)("btn3_1", &R::btn3_1)(
      "titleTxt", &R::titleTxt)("dailyItem", &R::dailyItem)("playtimeItem", &R::playtimeItem)(
      "nextRewardPlaytimeTxt", &R::nextRewardPlaytimeTxt)("tabBtn1", &R::tabBtn1)("tabBtn2", &R::tabBtn2)(
      "tabBtn3", &R::tabBtn3)("panel1", &R::panel1)("panel2", &R::panel2)("panel3", &R::panel3)(
      "gameData", &R::gameData)("timerSecond", &R::timerSecond)("timerMinute", &R::timerMinute);
  f.Op("Collect", &R::Collect)
      .Op("Collect2x", &R::Collect2x)
      .Op("Claim", &R::Claim)
      .Op("Skip", &R::Skip)
      .Op("Refresh", &R::Refresh)
      .Op("Tab1", &R::Tab1)
      .Op("Tab2", &R::Tab2)
      .Op("Tab3", &R::Tab3)
      .Op("RefreshDaily", &R::RefreshDaily)
      .Op("RefreshPlaytime", &R::RefreshPlaytime);
}

void RewardPanel::OnCreate() {
  if (!gameData) gameData = FindGameData(world());
  OnClickOf(btn1, [this] { Collect(); });
  OnClickOf(btn2, [this] { Collect2x(); });
  OnClickOf(btn1_1, [this] { Claim(); });
  OnClickOf(btn2_1, [this] { Skip(); });
  OnClickOf(btn3_1, [this] { Refresh(); });
  OnClickOf(tabBtn1, [this] { Tab1(); });
  OnClickOf(tabBtn2, [this] { Tab2(); });
  OnClickOf(tabBtn3, [this] { Tab3(); });
}

void RewardPanel::OnEnable() {
  // A day change while the menu runs moves today's tile: every showing starts from the state.
  const GameData* g = gameData.Get();
  if (!g) return;
  for (size_t i = 0; i < dailyItem.size(); ++i) {
    GameObject* tile = dailyItem[i].Get();
    if (!tile) continue;
    // rewardDay counts from 0 like the tiles, while DayLabel counts from 1, hence the + 1 below.
    Highlight(*tile, static_cast<int>(i) == g->rewardDay, kWhite);
    GameObject* holder = tile->Child(1);
    if (GameObject* dayLabel = holder ? holder->Child(0) : nullptr) {
      if (Text* t = dayLabel->GetComponent<Text>()) t->SetText(DayLabel(g->weekCount, static_cast<int>(i) + 1));
    }
  }
  RefreshDaily();
  RefreshPlaytime();
}

void RewardPanel::RefreshDaily() {
  const GameData* g = gameData.Get();
  if (!g) return;
  if (Button* b = btn1.Get()) b->interactable = g->dailyRewardClaimed == 0;
  UpdateAdvertButtons();
  for (size_t i = 0; i < dailyItem.size(); ++i) {
    if (const std::optional<bool> mark = DayClaimedMark(static_cast<int>(i), g->rewardDay, g->dailyRewardClaimed)) {
      ShowChild(dailyItem[i].Get(), 2, *mark);
    }
  }
}

// Runs every frame as well as on a daily refresh, so an advert that becomes available while the
// panel is open turns its buttons on. Without an ads manager all three stay off, and the doubling
// button also goes off once the day's reward is claimed.
void RewardPanel::UpdateAdvertButtons() {
  const GameData* g = gameData.Get();
  if (!g) return;
  const AdsManager* ads = g->adsManager.Get();
  const bool ready = ads && ads->rewardAdsAvailable;
  if (Button* b = btn2.Get()) b->interactable = g->dailyRewardClaimed == 0 && ready;
  if (Button* b = btn2_1.Get()) b->interactable = ready;
  if (Button* b = btn3_1.Get()) b->interactable = ready;
}

void RewardPanel::RefreshPlaytime() {
  const GameData* g = gameData.Get();
  if (!g) return;
  for (size_t i = 0; i < playtimeItem.size(); ++i) {
    GameObject* tile = playtimeItem[i].Get();
    if (!tile) continue;
    const int k = static_cast<int>(i);
    const int kind = At(g->playtimeRewardType, k);
    const int no = At(g->playtimeRewardNo, k);
    GameObject* icon = tile->Child(0);
    if (ImageGraphic* img = icon ? icon->GetComponent<ImageGraphic>() : nullptr) {
      // The kind picks the list and the number the place in it: 2 for skins, 3 for weapons,
      // anything else for items. An index outside the list keeps the icon as it is.
      const auto& sprites = kind == 2 ? g->skinSprites : kind == 3 ? g->weaponSprites : g->itemSprites;
      if (no >= 0 && static_cast<size_t>(no) < sprites.size()) img->sprite = sprites[static_cast<size_t>(no)];
    }
    if (GameObject* badge = icon ? icon->Child(1) : nullptr) {
      const std::string count = PlaytimeBadge(kind);
      badge->SetActive(!count.empty());
      if (GameObject* txt = badge->Child(0)) {
        if (Text* t = txt->GetComponent<Text>()) t->SetText(count);
      }
    }
    // With two rewards claimed, tiles 0 and 1 show the claimed mark, tile 2 is highlighted, and
    // tiles 2 and 3 show the waiting mark. At 4 no tile is highlighted and all four are marked
    // claimed.
    Highlight(*tile, k == g->playtimeRewardClaimed, kFaded);
    ShowChild(tile, 2, k < g->playtimeRewardClaimed);
    ShowChild(tile, 3, k >= g->playtimeRewardClaimed);
  }
}

void RewardPanel::OnFrame() {
  // Comes before the early return because the doubling button has to follow the adverts while the
  // playtime page is hidden too.
  UpdateAdvertButtons();
  const GameObject* page = panel2.Get();
  const GameData* g = gameData.Get();
  if (!g || !page || !page->ActiveInHierarchy()) return;
  const float remaining = g->nextPlaytimeRewardTime - g->playtimeTime;
  const PlaytimeCountdown c = PlaytimeCountdownOf(g->playtimeRewardClaimed, remaining);
  // Once all four are claimed there is nothing to count down to, so both timer fields keep their
  // last values.
  if (c.button != PlaytimeCountdown::Button::Refresh) {
    timerSecond = std::floor(std::fmod(remaining, 60.0f));
    timerMinute = std::floor(remaining / 60.0f);
  }
  ShowButton(btn1_1, c.button == PlaytimeCountdown::Button::Claim);
  ShowButton(btn2_1, c.button == PlaytimeCountdown::Button::Skip);
  ShowButton(btn3_1, c.button == PlaytimeCountdown::Button::Refresh);
  // RefreshPlaytime shows the waiting mark on the current tile without looking at the time, so it
  // is taken off here once the reward is due.
  if (c.button == PlaytimeCountdown::Button::Claim) {
    const int current = g->playtimeRewardClaimed;
    if (current >= 0 && static_cast<size_t>(current) < playtimeItem.size()) ShowChild(playtimeItem[static_cast<size_t>(current)].Get(), 3, false);
  }
  SetLabel(nextRewardPlaytimeTxt, c.text);
}

void RewardPanel::Collect() {
  GameData* g = gameData.Get();
  // The button is off once claimed; a second call (a script, a double tap) pays nothing more.
  if (!g || g->dailyRewardClaimed != 0) return;
  const DailyReward r = DailyRewardOf(g->rewardDay);
  g->gemCount += r.gems;
  g->goldCount += r.golds;
  PlayRewardSound(*g);
  // Set before the save and the refresh: the save must hold both the payment and this flag, and
  // RefreshDaily reads it to switch the buttons off.
  g->dailyRewardClaimed = 1;
  g->SaveGame();
  RefreshDaily();
}

// Nothing is paid here; the placement name alone tells the three requests apart. Without game data
// or an ads manager the press does nothing.
void RewardPanel::RequestAdvert(const char* placement) {
  GameData* g = gameData.Get();
  if (AdsManager* ads = g ? g->adsManager.Get() : nullptr) ads->ShowRewarded(placement);
}

void RewardPanel::Collect2x() { RequestAdvert(kDoublePlacement); }
void RewardPanel::Refresh() { RequestAdvert(kRefreshPlacement); }
void RewardPanel::Skip() { RequestAdvert(kSkipPlacement); }

void RewardPanel::Claim() {
  GameData* g = gameData.Get();
  if (!g) return;
  const int k = g->playtimeRewardClaimed;
  // Only a reward whose time has come is paid, whoever asks.
  if (!PlaytimeRewardReady(k, g->playtimeTime, g->nextPlaytimeRewardTime)) return;
  PlayRewardSound(*g);
  const int kind = At(g->playtimeRewardType, k);
  const int no = At(g->playtimeRewardNo, k);
  auto own = [no](std::vector<int>& list) {
    if (no >= 0 && static_cast<size_t>(no) < list.size()) list[static_cast<size_t>(no)] = 1;
  };
  if (kind == 2) {
    own(g->skinUnlock);
  } else if (kind == 3) {
    own(g->weaponUnlock);
  } else if (no >= 0 && static_cast<size_t>(no) < g->itemAmount.size()) {
    g->itemAmount[static_cast<size_t>(no)] += PlaytimeItemCount(kind);
  }
  // Stops at 4, the value that marks all as claimed. It must rise before RefreshPlaytime, which
  // places the highlight by it; k above still holds the index of the reward just paid.
  if (g->playtimeRewardClaimed <= 3) ++g->playtimeRewardClaimed;
  RefreshPlaytime();
  // The playtime count starts again from zero, and the save below stores that together with the
  // payment.
  g->playtimeTime = 0;
  g->SaveGame();
}

void RewardPanel::OpenTab(int tab) {
  // Keeps tab - 1 within the three titles below.
  if (tab < 1 || tab > 3) return;
  ShowObject(panel1, tab == 1);
  ShowObject(panel2, tab == 2);
  ShowObject(panel3, tab == 3);
  TintButton(tabBtn1, tab == 1 ? kTabOn : kTabOff);
  TintButton(tabBtn2, tab == 2 ? kTabOn : kTabOff);
  TintButton(tabBtn3, tab == 3 ? kTabOn : kTabOff);
  static constexpr const char* kTitles[] = {"DAILY REWARDS", "PLAYTIME REWARDS", "DAILY TASKS"};
  SetLabel(titleTxt, kTitles[tab - 1]);
}

}  // namespace rb
