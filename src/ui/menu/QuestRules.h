#pragma once
// How a daily quest is shown: its kind's label and picture, its difficulty stars and tint, and
// which currency it pays; and the panel's count of what was done today.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace rb {

/// "TEAM", "DUEL" or "RAMPAGE" for the quest kinds "battle", "duel", "zombie" and "gang"; empty
/// for any other kind (the label keeps the template's text).
std::string QuestKindLabel(const std::string& questType);
/// Index into the listing's quest pictures (0 team battle, 1 duel, 2 zombies); empty when the
/// template's picture stays ("gang" and unknown kinds).
std::optional<int> QuestPictureOf(const std::string& questType);

struct QuestDifficulty {
  std::string stars;
  Color tint;
};
/// Stars and background tint of ranks 1 to 5; empty for any other rank.
std::optional<QuestDifficulty> QuestDifficultyOf(int questRank);

struct QuestPay {
  int amount = 0;
  bool golds = false;
};
/// Golds when the quest pays less than one gem, else gems.
QuestPay QuestPayOf(int questReward1, int questReward2);

/// "COMPLETED TODAY (done/slots)".
std::string QuestProgressText(const std::vector<int>& questCompleted);
/// The slots in listing order: open ones first, then done ones, each in increasing order.
std::vector<int> QuestListingOrder(const std::vector<int>& questCompleted);

}  // namespace rb
