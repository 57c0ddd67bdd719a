/*
 * Maps a quest's type, rank and rewards to what its listing shows, and turns the done marks into a
 * progress text and a listing order. The functions depend only on their arguments.
 */
#include "ui/menu/QuestRules.h"

namespace rb {
namespace {

// Turns 0 to 255 channels into 0 to 1: an alpha of 155 becomes about 0.61.
constexpr Color Bytes(int r, int g, int b, int a) {
  return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
               static_cast<float>(a) / 255.0f};
}

}  // namespace

std::string QuestKindLabel(const std::string& questType) {
  if (questType == "battle") return "TEAM";
  if (questType == "duel") return "DUEL";
  if (questType == "zombie" || questType == "gang") return "RAMPAGE";
  return {};
}

std::optional<int> QuestPictureOf(const std::string& questType) {
  if (questType == "battle") return 0;
  if (questType == "duel") return 1;
  if (questType == "zombie") return 2;
  return std::nullopt;
}

std::optional<QuestDifficulty> QuestDifficultyOf(int questRank) {
  switch (questRank) {
    case 1: return QuestDifficulty{"\u2605\u2606\u2606\u2606\u2606", Bytes(0, 255, 55, 155)};
    case 2: return QuestDifficulty{"\u2605\u2605\u2606\u2606\u2606", Bytes(200, 255, 0, 155)};
    case 3: return QuestDifficulty{"\u2605\u2605\u2605\u2606\u2606", Bytes(255, 200, 0, 155)};
    case 4: return QuestDifficulty{"\u2605\u2605\u2605\u2605\u2606", Bytes(255, 100, 0, 155)};
    case 5: return QuestDifficulty{"\u2605\u2605\u2605\u2605\u2605", Bytes(255, 0, 0, 155)};
    default: return std::nullopt;
  }
}

QuestPay QuestPayOf(int questReward1, int questReward2) {
  // The first reward decides alone: (0, 500) pays 500 golds, while (3, 500) pays 3 gems and the
  // 500 is ignored.
  if (questReward1 < 1) return {questReward2, true};
  return {questReward1, false};
}

std::string QuestProgressText(const std::vector<int>& questCompleted) {
  int done = 0;
  for (int c : questCompleted) done += c == 1 ? 1 : 0;
  return "COMPLETED TODAY (" + std::to_string(done) + "/" + std::to_string(questCompleted.size()) + ")";
}

std::vector<int> QuestListingOrder(const std::vector<int>& questCompleted) {
  std::vector<int> order;
  // The pass number is the mark looked for: 0 first, then 1. Marks {1, 0, 1, 0} give the order 1,
  // 3, 0, 2; a slot with another value is not listed.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t j = 0; j < questCompleted.size(); ++j) {
      if (questCompleted[j] == pass) order.push_back(static_cast<int>(j));
    }
  }
  return order;
}

}  // namespace rb
