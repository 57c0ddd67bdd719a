/*
 * Shows how many rewards are waiting and draws attention to them. MiniNotiIcon recomputes its
 * values each frame and puts their sum on the badge; RewardIcon reads those same values at
 * intervals to run or rest its animation. CampaignRewardBtn stands apart and handles the lock on a
 * campaign reward.
 */
#include "ui/menu/MenuUi.h"
#include "ui/menu/MiniNotiIcon.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/RewardRules.h"

namespace rb {

void MiniNotiIcon::Reflect(Fields<MiniNotiIcon>& f) {
  using M = MiniNotiIcon;
  f("miniNotiIcon", &M::miniNotiIcon)("isDailyReward", &M::isDailyReward)("isPlaytimeReward", &M::isPlaytimeReward)(
      "isDailyTask", &M::isDailyTask)("dailyRewardVal", &M::dailyRewardVal)("playtimeRewardVal", &M::playtimeRewardVal)(
      "dailyTaskVal", &M::dailyTaskVal)("miniNotiTxt", &M::miniNotiTxt)("gameData", &M::gameData);
}

void MiniNotiIcon::OnCreate() {
  if (!gameData) gameData = FindGameData(world());
  if (!miniNotiTxt) {
    if (GameObject* badge = miniNotiIcon.Get(); badge && badge->Child(0)) miniNotiTxt = badge->Child(0)->GetComponent<Text>();
  }
  // Hidden until OnFrame() has a count, so no stale number shows; without game state it stays
  // hidden.
  if (GameObject* badge = miniNotiIcon.Get()) badge->SetActive(false);
}

void MiniNotiIcon::OnFrame() {
  const GameData* g = gameData.Get();
  if (!g) return;
  // A value whose flag is off keeps what it was set to and still counts. Daily and playtime
  // rewards both ready, with no daily task value, give 1 + 1 + 0 and the label "2".
  if (isDailyReward) dailyRewardVal = g->dailyRewardClaimed == 0 ? 1 : 0;
  if (isPlaytimeReward) {
    playtimeRewardVal = PlaytimeRewardReady(g->playtimeRewardClaimed, g->playtimeTime, g->nextPlaytimeRewardTime) ? 1 : 0;
  }
  const int count = dailyRewardVal + playtimeRewardVal + dailyTaskVal;
  // The badge is looked up after the values are updated, since RewardIcon reads them even when
  // there is no badge object.
  GameObject* badge = miniNotiIcon.Get();
  if (!badge) return;
  badge->SetActive(count > 0);
  if (count > 0) {
    if (Text* t = miniNotiTxt.Get()) t->SetText(std::to_string(count));
  }
}

void RewardIcon::Reflect(Fields<RewardIcon>& f) {
  f("miniNotiIcon", &RewardIcon::miniNotiIcon)("anim", &RewardIcon::anim);
}

void RewardIcon::OnCreate() {
  if (Animator* a = anim.Get()) a->SetEnabled(false);
}

void RewardIcon::OnEnable() { StartRoutine(Watch()); }

Routine RewardIcon::Watch() {
  const WaitSeconds wait{kCheckSeconds};
  for (;;) {
    // Waiting at the top means `continue` also passes through the wait, so a missing reference
    // cannot make the loop spin.
    co_await wait;
    const MiniNotiIcon* badge = miniNotiIcon.Get();
    Animator* a = anim.Get();
    if (!badge || !a) continue;
    // Daily tasks are left out: a badge showing only those does not animate the icon.
    if (badge->dailyRewardVal + badge->playtimeRewardVal != 0) {
      a->SetEnabled(true);
      a->Restart();
    } else {
      a->SetEnabled(false);
      // Brings the icon back to normal size, whatever scale the animation had reached when it was
      // switched off.
      gameObject().transform().SetLocalScale({1, 1, 1});
    }
  }
}

void CampaignRewardBtn::Reflect(Fields<CampaignRewardBtn>& f) {
  using C = CampaignRewardBtn;
  f("day", &C::day)("locker", &C::locker)("freeGem", &C::freeGem)("gemCount", &C::gemCount)("freeGold", &C::freeGold)(
      "goldCount", &C::goldCount)("freeSkin", &C::freeSkin)("skinIndex", &C::skinIndex)("freeWeapon", &C::freeWeapon)(
      "weaponIndex", &C::weaponIndex);
}

void CampaignRewardBtn::OnCreate() {
  // Child 1 is the lock by position, and it replaces any `locker` set in the scene. Each button
  // starts locked; only day 1 opens itself.
  if (GameObject* lock = gameObject().Child(1)) {
    locker = Ref<GameObject>(lock);
    lock->SetActive(true);
  }
  if (day == 1) StartRoutine(Open());
}

Routine CampaignRewardBtn::Open() {
  if (GameObject* lock = locker.Get()) lock->SetActive(false);
  if (AudioSource* source = gameObject().GetComponent<AudioSource>()) source->Play();
  co_await WaitSeconds{1.0f};
  // Hides the lock again in case it was switched back on during the one-second wait.
  if (GameObject* lock = locker.Get()) lock->SetActive(false);
}

}  // namespace rb
