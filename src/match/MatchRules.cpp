/*
 * Turns levels, ranks, quest data and timer values into the plain numbers and texts a match runs
 * on, without touching the scene. The functions share no state: callers own the random source and
 * the clock values passed by reference. With a seeded source the number and order of draws matter,
 * since an added or dropped draw shifts the later ones.
 */
#include "match/MatchRules.h"

#include <cmath>
#include <cstdio>

#include "platform/system/Random.h"

namespace rb {

int BotRankFor(bool dailyQuest, int questRank, int playerRank, Random& random) {
  const int r = random.Range(0, 10);
  if (dailyQuest) {
    switch (questRank) {
      case 1: return 1;
      case 2: return random.Range(1, 3);
      case 3: return 2;
      case 4: return random.Range(2, 5);
      case 5: return 4;
      default: return 0;
    }
  }
  // Each rank step shifts the odds toward the next skill: three players' ranks per skill, with the
  // better result above 6, 4 and 2 of the draw.
  if (playerRank >= 0 && playerRank <= 8) {
    // Player rank 4 gives low 2 and threshold 4, so draws 5 to 9 yield skill 3 and draws 0 to 4
    // yield skill 2.
    const int low = 1 + playerRank / 3;
    const int threshold = 6 - 2 * (playerRank % 3);
    return r > threshold ? low + 1 : low;
  }
  if (playerRank == 9 || playerRank == 10) return 4;
  return 0;
}

CampaignLength CampaignLengthFor(int level) {
  switch (level) {
    case 5: return {1, true};
    case 10: return {2, true};
    case 15: return {3, true};
    default: return {level * 2 + 8, false};
  }
}

int ArmyKindFor(int level, Random& random) {
  if (level < 6) return 1;
  // The upper bound is exclusive: draws 10 to 14 out of 0 to 14 make kind 2 one enemy in three.
  if (level <= 10) return random.Range(0, 15) >= 10 ? 2 : 1;
  const int m = random.Range(0, 20);
  if (m >= 15) return 3;
  return m >= 10 ? 2 : 1;
}

SpawnPace SpawnPaceFor(bool dailyQuest, const std::string& questType) {
  if (!dailyQuest) return {4, 3.0f};
  if (questType == "duel") return {1, 1.0f};
  if (questType == "battle") return {9, 0.25f};
  return {4, 0.25f};
}

bool TickClock(float& minute, float& second, float dt) {
  second -= dt;
  if (second < 0.0f) {
    // In the last minute the seconds are not refilled: they stay below zero while the minute drops
    // to -1, which makes the return test true.
    if (minute != 0.0f) second = 59.0f;
    minute -= 1.0f;
  }
  return second <= 0.0f && minute <= 0.0f;
}

std::string ClockText(float minute, float second) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", std::lround(minute), std::lround(second));
  return text;
}

std::string ScoreLine(int score, int rank, int level) {
  return "New Score : " + std::to_string(score) + "\n[Rank " + std::to_string(rank) + " | Lvl " +
         std::to_string(level) + "]";
}

std::string QuestStars(int rank) {
  if (rank < 1 || rank > 5) return {};
  std::string stars;
  for (int i = 0; i < 5; ++i) stars += i < rank ? "\u2605" : "\u2606";
  return stars;
}

AllyButtonLook AllyButtonFor(int allyCount, int freeAlly, bool autoAddAlly, bool advertReady) {
  // Tested first, so a full side blocks the button even with free allies in hand; the badge still
  // shows them.
  if (allyCount > 2) return {false, "FULL", freeAlly <= 0, freeAlly > 0};
  if (freeAlly <= 0) return {advertReady, "ADD ALLY", true, false};
  return {!autoAddAlly, autoAddAlly ? "AUTO..." : "ADD ALLY", false, true};
}

}  // namespace rb
