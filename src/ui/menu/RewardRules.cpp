/*
 * Turns the reward numbers of the game state into payments, labels, marks and button choices,
 * keeping no state of its own. The countdown and the claim check are separate functions, and both
 * treat four claimed rewards as the end of the set.
 */
#include "ui/menu/RewardRules.h"

#include <cmath>

namespace rb {
namespace {

// Floats print without a fraction when whole, as the countdown's numbers always are.
std::string Whole(float v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

DailyReward DailyRewardOf(int rewardDay) {
  switch (rewardDay) {
    // Gems come first, golds second: day 0 pays 250 gems, day 1 pays 2 golds.
    case 0: return {250, 0};
    case 1: return {0, 2};
    case 2: return {500, 0};
    case 3: return {0, 5};
    case 4: return {750, 0};
    default: return {};
  }
}

std::string DayLabel(int weekCount, int k) {
  const int day = weekCount == 1 ? k : 5 * weekCount + k;
  return "DAY " + std::to_string(day);
}

std::optional<bool> DayClaimedMark(int i, int rewardDay, int dailyRewardClaimed) {
  if (i < rewardDay) return true;
  if (i > rewardDay) return false;
  if (dailyRewardClaimed != 0) return true;
  return std::nullopt;
}

PlaytimeCountdown PlaytimeCountdownOf(int playtimeRewardClaimed, float remaining) {
  if (playtimeRewardClaimed == 4) return {PlaytimeCountdown::Button::Refresh, "<color=#A0FF80>ALL CLAIMED</color>"};
  // With 125.7 seconds left, fmod gives 5.7 and floor 5, and 125.7 / 60 floors to 2, so the text
  // reads 2m 5s.
  const float seconds = std::floor(std::fmod(remaining, 60.0f));
  const float minutes = std::floor(remaining / 60.0f);
  if (seconds >= 0 || minutes >= 0) {
    return {PlaytimeCountdown::Button::Skip, "<color=#A0FF80>" + Whole(minutes) + "m " + Whole(seconds) + "s</color>"};
  }
  return {PlaytimeCountdown::Button::Claim, "<color=#A0FF80>NOW</color>"};
}

std::string PlaytimeBadge(int kind) {
  if (kind == 0) return "5";
  if (kind == 1) return "10";
  return {};
}

int PlaytimeItemCount(int kind) { return kind == 0 ? 5 : kind == 1 ? 10 : 0; }

bool PlaytimeRewardReady(int playtimeRewardClaimed, float playtimeTime, float nextPlaytimeRewardTime) {
  return playtimeRewardClaimed != 4 && playtimeTime >= nextPlaytimeRewardTime;
}

}  // namespace rb
