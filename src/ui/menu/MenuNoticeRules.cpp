/*
 * Pure decisions without scene access: the caller passes in counts and flags, and stores whatever
 * comes back.
 */
#include "ui/menu/MenuNoticeRules.h"

namespace rb {

MenuNotice ChooseMenuNotice(int aboutSent, const PendingUnlocks& pending) {
  if (aboutSent == 0) return MenuNotice::About;
  if (aboutSent == 1) return MenuNotice::Rank;
  if (pending.stage) return MenuNotice::StageUnlocked;
  if (pending.item) return MenuNotice::ItemUnlocked;
  if (pending.skin) return MenuNotice::SkinUnlocked;
  if (pending.weapon) return MenuNotice::WeaponUnlocked;
  return MenuNotice::None;
}

FeedbackPrompt CountFeedbackPrompts(int feedbackSent, bool thirdStageOpen, int playerLvl) {
  FeedbackPrompt r{feedbackSent, false};
  if (r.feedbackSent >= 10) return r;
  // The order of the calls matters. From count 0 with the third stage open at level 10, three
  // tests pass and the result is count 3 with one prompt. With that stage closed, the count stays
  // 0 and no level threshold can pass.
  auto pass = [&r](int at, bool due) {
    if (r.feedbackSent == at && due) {
      ++r.feedbackSent;
      r.show = true;
    }
  };
  pass(0, thirdStageOpen);
  pass(1, playerLvl > 4);
  pass(2, playerLvl > 9);
  pass(3, playerLvl > 14);
  return r;
}

int NextPlaytimeRewardSeconds(int playtimeRewardClaimed) {
  switch (playtimeRewardClaimed) {
    case 0: return 600;
    case 1: return 900;
    case 2: return 1200;
    case 3: return 1500;
    default: return -1;
  }
}

}  // namespace rb
