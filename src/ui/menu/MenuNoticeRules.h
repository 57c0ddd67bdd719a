#pragma once
// Which notice a start of the main menu shows: the introduction pages come first, then one unlock
// notice (arenas, items, skins, weapons, in that order), and the rating prompts, which are counted
// by level thresholds so that a player who passed several at once is asked once.
#include <vector>

namespace rb {

enum class MenuNotice { None, About, Rank, StageUnlocked, ItemUnlocked, SkinUnlocked, WeaponUnlocked };

struct PendingUnlocks {
  bool stage = false;
  bool item = false;
  bool skin = false;
  bool weapon = false;
};

/// The introduction or unlock notice due, at most one; None when nothing is pending.
[[nodiscard]] MenuNotice ChooseMenuNotice(int aboutSent, const PendingUnlocks& pending);

struct FeedbackPrompt {
  int feedbackSent = 0;  ///< the count after the thresholds passed
  bool show = false;     ///< the rating prompt is due
};

/// The rating prompt's thresholds: the third stage open, then levels above 4, 9 and 14. Each
/// test sees the count left by the ones before it; counts of 10 and more stop the prompts.
[[nodiscard]] FeedbackPrompt CountFeedbackPrompts(int feedbackSent, bool thirdStageOpen, int playerLvl);

/// Seconds of play until the next playtime reward, from how many were claimed today; -1 when the
/// count is past the table (the value already set then stands).
[[nodiscard]] int NextPlaytimeRewardSeconds(int playtimeRewardClaimed);

}  // namespace rb
