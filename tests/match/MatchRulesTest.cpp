// The director's arithmetic: bot ranks, the clock, campaign lengths and the quest stars.
#include <gtest/gtest.h>

#include <set>

#include "match/Autopilot.h"
#include "match/MatchRules.h"
#include "platform/system/Random.h"

namespace rb {
namespace {

// One row for each player rank from 0 to 8. Ranks go in threes that share the same two results,
// and within a group the threshold falls 6, 4, 2, so the better result comes with 3, 5 and then 7
// of the ten draws.
struct PlayerRankCase {
  int playerRank;
  int threshold;  // the better result when the draw is above this
  int low;
  int high;
};

TEST(BotRank, PlayerRankTableAgainstTheDraw) {
  const PlayerRankCase cases[] = {{0, 6, 1, 2}, {1, 4, 1, 2}, {2, 2, 1, 2}, {3, 6, 2, 3}, {4, 4, 2, 3},
                                  {5, 2, 2, 3}, {6, 6, 3, 4}, {7, 4, 3, 4}, {8, 2, 3, 4}};
  Random random(17);
  for (const PlayerRankCase& c : cases) {
    std::set<int> draws;
    for (int i = 0; i < 200; ++i) {
      // A copy of the generator shows the coming draw without using it up. Equal states afterwards
      // prove that the function drew once and with nothing more.
      Random peek = random;
      const int r = peek.Range(0, 10);
      draws.insert(r);
      // Quest rank 5 would give 4 in a daily quest; with the flag false it must have no effect.
      EXPECT_EQ(BotRankFor(false, 5, c.playerRank, random), r > c.threshold ? c.high : c.low)
          << "player rank " << c.playerRank << ", draw " << r;
      // Outside daily quests exactly one draw is made.
      EXPECT_EQ(random.GetState(), peek.GetState());
    }
    // All ten values from 0 to 9 have come up, so each threshold was tried on both sides.
    EXPECT_EQ(draws.size(), 10u);
  }
}

TEST(BotRank, FixedResults) {
  struct Case {
    bool quest;
    int questRank;
    int playerRank;
    int expected;
  };
  // Outside quests, player ranks 9 and 10 give 4 and ranks beyond the table give 0. In a quest the
  // player's rank is ignored: quest ranks 1, 3 and 5 give 1, 2 and 4, and anything outside 1 to 5
  // gives 0.
  const Case cases[] = {{false, 0, 9, 4}, {false, 0, 10, 4}, {false, 0, 11, 0}, {false, 0, -1, 0},
                        {true, 1, 10, 1}, {true, 3, 0, 2},   {true, 5, 0, 4},   {true, 0, 10, 0},
                        {true, 6, 10, 0}};
  Random random(5);
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      Random once = random;
      (void)once.Range(0, 10);
      EXPECT_EQ(BotRankFor(c.quest, c.questRank, c.playerRank, random), c.expected)
          << "quest " << c.quest << " rank " << c.questRank << " player " << c.playerRank;
      // The first draw is made even when it decides nothing.
      EXPECT_EQ(random.GetState(), once.GetState());
    }
  }
}

TEST(BotRank, QuestRanksWithEquallyLikelyResults) {
  struct Case {
    int questRank;
    std::set<int> results;
  };
  const Case cases[] = {{2, {1, 2}}, {4, {2, 3, 4}}};
  Random random(23);
  for (const Case& c : cases) {
    std::set<int> seen;
    // Player rank 0 could give only 1 or 2 outside a quest, so the 3 and 4 seen for quest rank 4
    // must come from the quest's own table.
    for (int i = 0; i < 300; ++i) seen.insert(BotRankFor(true, c.questRank, 0, random));
    EXPECT_EQ(seen, c.results) << "quest rank " << c.questRank;
  }
}

TEST(Clock, WrapRestartsTheSecondsAt59) {
  struct Case {
    float minute, second, dt;
    float minuteAfter, secondAfter;
    bool ranOut;
  };
  // In the first row 0 - 0.02 falls below zero, so a minute is taken and the seconds restart at
  // 59. In the second, 0.01 - 0.5 gives 59 as well, not 58.51.
  const Case cases[] = {
      {2, 0.0f, 0.02f, 1, 59.0f, false},     // the first running frame of 2:00
      {1, 0.01f, 0.5f, 0, 59.0f, false},     // no carry of the overshoot
      {0, 0.3f, 0.1f, 0, 0.2f, false},
      {0, 0.01f, 0.02f, -1, -0.01f, true},   // the last wrap runs the clock out
      {0, 0.02f, 0.02f, 0, 0.0f, true},      // exactly zero is out too
  };
  for (const Case& c : cases) {
    // TickClock changes minute and second in place, so each case works on copies and the row stays
    // readable for the messages.
    float m = c.minute, s = c.second;
    EXPECT_EQ(TickClock(m, s, c.dt), c.ranOut) << c.minute << ":" << c.second;
    EXPECT_FLOAT_EQ(m, c.minuteAfter);
    EXPECT_NEAR(s, c.secondAfter, 1e-5f);
  }
}

// The first frame turns 2:00 into 1:59, and each of the two minutes then lasts 59 seconds: 2 x 59
// = 118.
TEST(Clock, TwoMinutesRunOutAfterAbout118Seconds) {
  float m = 2.0f, s = 0.0f;
  const float dt = 1.0f / 60.0f;
  int frames = 0;
  bool out = false;
  std::string first;
  while (!out && frames < 200 * 60) {
    out = TickClock(m, s, dt);
    if (frames == 0) first = ClockText(m, s);
    ++frames;
  }
  EXPECT_EQ(first, "1:59");
  EXPECT_TRUE(out);
  EXPECT_NEAR(frames * dt, 118.0f, 0.1f);
}

// Seconds are rounded to the nearest and padded to two digits: 58.6 shows as 59 and 7.2 as 07.
// Because a wrap restarts at 59, a running clock does not round up to 60.
TEST(Clock, Text) {
  EXPECT_EQ(ClockText(2, 0), "2:00");
  EXPECT_EQ(ClockText(1, 58.6f), "1:59");
  EXPECT_EQ(ClockText(1, 7.2f), "1:07");
  EXPECT_EQ(ClockText(0, 0.4f), "0:00");
}

TEST(Campaign, LengthsAndBossLevels) {
  struct Case {
    int level, length;
    bool boss;
  };
  // The ordinary rows follow 8 + 2 x level, so level 7 gives 22. Every fifth level is a boss level
  // with level / 5 as its length, so level 15 gives 3.
  const Case cases[] = {{1, 10, false}, {4, 16, false}, {5, 1, true}, {7, 22, false},
                        {10, 2, true},  {14, 36, false}, {15, 3, true}};
  for (const Case& c : cases) {
    const CampaignLength l = CampaignLengthFor(c.level);
    EXPECT_EQ(l.stageLength, c.length) << "level " << c.level;
    EXPECT_EQ(l.isBoss, c.boss) << "level " << c.level;
  }
}

TEST(Campaign, ArmyKindsByLevel) {
  struct Case {
    int level;
    std::set<int> kinds;
  };
  // The second kind joins at level 6 and the third at level 11; the rows sit on both sides of each
  // step.
  const Case cases[] = {{1, {1}}, {5, {1}}, {6, {1, 2}}, {10, {1, 2}}, {11, {1, 2, 3}}};
  Random random(3);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(ArmyKindFor(c.level, random));
    EXPECT_EQ(seen, c.kinds) << "level " << c.level;
  }
  // Below level 6 nothing is drawn.
  Random untouched(3);
  const Random::State before = untouched.GetState();
  (void)ArmyKindFor(5, untouched);
  EXPECT_EQ(untouched.GetState(), before);
}

TEST(Texts, StarsAndScoreLine) {
  // Filled stars come first and empty ones make up five. Ranks outside 1 to 5 give an empty text
  // and are not clamped.
  EXPECT_EQ(QuestStars(1), "\u2605\u2606\u2606\u2606\u2606");
  EXPECT_EQ(QuestStars(5), "\u2605\u2605\u2605\u2605\u2605");
  EXPECT_EQ(QuestStars(0), "");
  EXPECT_EQ(QuestStars(6), "");
  EXPECT_EQ(ScoreLine(120, 3, 17), "New Score : 120\n[Rank 3 | Lvl 17]");
}

TEST(Autopilot, StickUndoesTheCamera) {
  // A camera pitched down 35 degrees and turned 90 degrees to the right looks along +x.
  const Quat cam = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(35.0f), Vec3(1, 0, 0));
  struct Case {
    Vec3 world;
  };
  // The last direction has a height that must be ignored: (3, 2, -4) flattens to (3, -4), length
  // 5, so the expected walk is (0.6, 0, -0.8).
  const Case cases[] = {{{1, 0, 0}}, {{0, 0, 1}}, {{-1, 0, 1}}, {{3, 2, -4}}};
  for (const Case& c : cases) {
    const Vec2 s = StickFor(c.world, cam);
    EXPECT_NEAR(glm::length(s), 1.0f, 1e-4f);
    // What the fighter makes of the stick: the camera's turn, flattened.
    Vec3 walked = cam * Vec3(s.x, 0, s.y);
    // For +x the stick is (0, 1): the camera turns it into about (0.82, -0.57, 0), and dropping
    // the height leaves +x. Only the forward part shrinks this way, so a diagonal needs more
    // forward than sideways stick to come out straight.
    walked.y = 0;
    const Vec3 want = glm::normalize(Vec3(c.world.x, 0, c.world.z));
    EXPECT_NEAR(glm::dot(glm::normalize(walked), want), 1.0f, 1e-4f) << c.world.x << "," << c.world.z;
  }
  // A purely vertical direction has no length on the ground to normalize, so the stick stays at
  // rest.
  EXPECT_EQ(StickFor(Vec3(0, 1, 0), cam), Vec2(0.0f));
}

}  // namespace
}  // namespace rb
