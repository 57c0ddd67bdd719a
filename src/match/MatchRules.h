#pragma once
// The director's arithmetic, apart from the scene: bot ranks, campaign lengths and army kinds, the
// clock of timed matches, the ally button's look and the texts of the display's lines.
#include <string>

namespace rb {

class Random;

/// A bot's skill rank 0 to 4. One draw r of 0 … 9 is always made; a daily quest decides by its rank
/// alone (with a second draw where two or three results are equally likely), other matches by the
/// user's rank and r.
[[nodiscard]] int BotRankFor(bool dailyQuest, int questRank, int playerRank, Random& random);

/// Kills a campaign level asks for; boss levels 5, 10 and 15 ask for the boss and its followers.
struct CampaignLength {
  int stageLength = 0;
  bool isBoss = false;
};
[[nodiscard]] CampaignLength CampaignLengthFor(int level);

/// The kind (1, 2 or 3) of the next army enemy of a campaign level; later levels bring more of the
/// stronger kinds. Draws only from level 6 on.
[[nodiscard]] int ArmyKindFor(int level, Random& random);

/// Most enemies of the enemy spawner alive at once, and its pause between checks (s).
struct SpawnPace {
  int maxAlive = 4;
  float checkSeconds = 3.0f;
};
[[nodiscard]] SpawnPace SpawnPaceFor(bool dailyQuest, const std::string& questType);

/// One frame of the clock of a timed match. A wrap below zero restarts the seconds at 59 (not 60
/// less the overshoot), so 2:00 runs out after about 118 s. True when the clock has run out.
bool TickClock(float& minute, float& second, float dt);
/// "m:ss": whole minutes, then the seconds rounded to whole ones with two digits.
[[nodiscard]] std::string ClockText(float minute, float second);

/// "New Score : s\n[Rank r | Lvl l]".
[[nodiscard]] std::string ScoreLine(int score, int rank, int level);
/// Five star characters for a quest rank 1 to 5; empty for any other rank.
[[nodiscard]] std::string QuestStars(int rank);

/// What the ally button shows for the number of allies alive, the free allies in hand and the
/// auto-add setting. Without a free ally the button asks for an advert, so it is pressable only
/// while one is ready (`advertReady`).
struct AllyButtonLook {
  bool interactable = true;
  std::string caption;
  bool advertShown = false;
  bool badgeShown = false;
};
[[nodiscard]] AllyButtonLook AllyButtonFor(int allyCount, int freeAlly, bool autoAddAlly, bool advertReady = true);

}  // namespace rb
