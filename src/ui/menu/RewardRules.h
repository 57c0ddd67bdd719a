#pragma once
// What the reward panel pays and shows, as plain functions of the game state's numbers, so the
// panel only moves pictures and the rules can be read (and tested) in one place.
#include <optional>
#include <string>

namespace rb {

struct DailyReward {
  int gems = 0;
  int golds = 0;
};

/// The day's reward by `rewardDay` (0 to 4); nothing for any other day.
DailyReward DailyRewardOf(int rewardDay);

/// The label of day tile `k` (1 to 5) in week `weekCount`: weeks 0 and 1 both read 1 to 5.
std::string DayLabel(int weekCount, int k);

/// Whether day tile `i` shows its claimed mark; empty when the mark is left as it is (today's
/// tile while unclaimed).
std::optional<bool> DayClaimedMark(int i, int rewardDay, int dailyRewardClaimed);

/// The playtime page's button and countdown for the seconds left `remaining`.
struct PlaytimeCountdown {
  enum class Button { Claim, Skip, Refresh } button = Button::Skip;
  std::string text;
};
PlaytimeCountdown PlaytimeCountdownOf(int playtimeRewardClaimed, float remaining);

/// The badge count of a playtime tile's reward kind: "5", "10", or empty (a skin or weapon).
std::string PlaytimeBadge(int kind);
/// Items paid by a playtime reward of `kind` (0 for skins and weapons).
int PlaytimeItemCount(int kind);

/// Whether a playtime reward is waiting to be claimed.
bool PlaytimeRewardReady(int playtimeRewardClaimed, float playtimeTime, float nextPlaytimeRewardTime);

}  // namespace rb
