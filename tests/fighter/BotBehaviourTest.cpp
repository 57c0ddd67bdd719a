// Bots deciding in a running scene: moods by rank, attacks in reach and out of sight, retargeting
// on a hit, and whole fights that must end.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "BotScene.h"
#include "platform/system/Random.h"

namespace rb::fighter_test {
namespace {

// Runs seeded bot scenes frame by frame and judges what the bots did over a whole run, not at one
// instant. Observe steps the scene and samples one bot after each frame into a Watch, which the
// mood and attack tests read. FightUntilASideFalls steps until one side is down, and the duel and
// battle tests count how many of ten seeds end in time. Each case builds a fresh scene and seeds
// the shared GlobalRandom before placing its bots, so earlier cases cannot shift its draws.
struct Watch {
  int attackFrames = 0;
  int attackStarts = 0;
  bool everActive = false;
  bool everPassive = false;
};

/// Steps `frames` frames, noting how `bot` attacked and what moods it took.
Watch Observe(BotScene& s, const RagdollPlayer& bot, int frames) {
  Watch w;
  // Starting from the current state keeps an attack that is already running from counting as a
  // start; its frames still count.
  bool was = bot.isAttacking;
  for (int i = 0; i < frames; ++i) {
    s.Steps(1);
    if (bot.isAttacking) ++w.attackFrames;
    // A start is a change from false to true between samples: 0, 1, 1, 0, 1 gives three attack
    // frames and two starts. Two attacks with no free frame sampled between them count as one.
    if (bot.isAttacking && !was) ++w.attackStarts;
    was = bot.isAttacking;
    // Both flags latch, so they can be true together at the end, as the rows that turn both ways
    // expect.
    w.everActive = w.everActive || bot.botCommand == "active";
    w.everPassive = w.everPassive || bot.botCommand == "passive";
  }
  return w;
}

TEST(BotMood, RankDecidesAndCampaignAlliesAlwaysFight) {
  struct Case {
    const char* name;
    int rank;
    int team;
    int mode;
    bool active;
    bool passive;
  };
  // The target stands 30 m off, beyond every closeness draw, so a closeness test says "passive".
  const std::vector<Case> cases = {
      {"rank 0 stays passive", 0, 1, 2, false, true},
      {"rank 4 stays active", 4, 1, 2, true, false},
      {"rank 1 outside the campaign turns both ways", 1, 1, 2, true, true},
      {"a campaign ally of rank 1 is always active", 1, 0, 1, true, false},
      {"a campaign enemy of rank 1 is not", 1, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    BotScene s;
    s.data->selectedMode = c.mode;
    GlobalRandom().Seed(21);
    RagdollPlayer& bot = s.Bot(Vec3(0.0f), c.team, c.rank);
    // The target's team must differ from the bot's: team 0 faces team 1, and team 1 faces team 2.
    s.Bot(Vec3(30, 0, 0), c.team == 0 ? 1 : 2, 0);
    const Watch w = Observe(s, bot, 60 * BotScene::kSecond);
    EXPECT_EQ(w.everActive, c.active) << c.name;
    EXPECT_EQ(w.everPassive, c.passive) << c.name;
  }
}

TEST(BotAttacks, RankFourAttacksEveryPassInReachButNotThroughAWall) {
  for (const bool wall : {false, true}) {
    BotScene s;  // no navigation mesh: the bot stays where it stands
    GlobalRandom().Seed(5);
    RagdollPlayer& bot = s.Bot(Vec3(0.0f), 1, 4);
    RagdollPlayer& target = s.Bot(Vec3(0, 0, 4), 2, 0, 0, 10000);
    target.isIdling = true;
    // The wall fills z 1.85 to 2.15, halfway between the two fighters, and rises from the floor to
    // y = 3.
    GameObject* block = wall ? &s.Box("Wall", Vec3(0, 1.5f, 2), Vec3(4, 3, 0.3f)) : nullptr;
    const Watch w = Observe(s, bot, 5 * BotScene::kSecond);
    if (!wall) {
      // A pass comes every 0.1 to 0.25 s plus a few frames; each attack lasts 0.05 to 0.8 s.
      EXPECT_GE(w.attackStarts, 5);
      EXPECT_EQ(bot.targetEnemy.Get(), &target);
      EXPECT_EQ(bot.frontRayEnemy.Get(), nullptr);
    } else {
      EXPECT_EQ(w.attackFrames, 0);
      EXPECT_EQ(bot.frontRayEnemy.Get(), block);
    }
  }
}

TEST(BotAttacks, RankZeroNeverAttacksYetRetargetsWhoeverHitsIt) {
  struct Case {
    int rank;
    const char* moodAfterHit;
  };
  for (const Case& c : {Case{0, "passive"}, Case{1, "active"}}) {
    BotScene s;
    s.data->selectedMode = 2;
    GlobalRandom().Seed(9);
    RagdollPlayer& bot = s.Bot(Vec3(0.0f), 1, c.rank, 0, 10000);
    RagdollPlayer& first = s.Bot(Vec3(0, 0, 3), 2, 0, 0, 10000);
    // The hitter stands three times as far off as the first fighter, so picking the nearest enemy
    // would not lead to it.
    RagdollPlayer& hitter = s.Bot(Vec3(9, 0, 0), 3, 0, 0, 10000);
    first.isIdling = hitter.isIdling = true;
    s.Steps(BotScene::kSecond);
    // Rank 1 may already have turned active during the first second. Forcing passive here means an
    // active mood after the next frame is a fresh change.
    bot.botCommand = "passive";
    BotScene::Hit(bot, 1, &hitter);
    s.Steps(1);
    EXPECT_EQ(bot.targetEnemy.Get(), &hitter) << "rank " << c.rank;
    EXPECT_EQ(bot.botCommand, c.moodAfterHit) << "rank " << c.rank;
    if (c.rank == 0) {
      const Watch w = Observe(s, bot, 10 * BotScene::kSecond);
      EXPECT_EQ(w.attackFrames, 0);
      EXPECT_FALSE(w.everActive);
    }
  }
}

/// Runs until one side is wiped out or `limit` seconds pass; the seconds it took, or a negative
/// number when nobody won.
float FightUntilASideFalls(BotScene& s, const std::vector<RagdollPlayer*>& a, const std::vector<RagdollPlayer*>& b,
                           float limit) {
  auto fallen = [](const std::vector<Ref<RagdollPlayer>>& side) {
    return std::all_of(side.begin(), side.end(), [](const Ref<RagdollPlayer>& p) { return !p || p->isDead; });
  };
  // The sides are held as Refs because a fighter may be gone before the fight ends; an empty Ref
  // counts as fallen, like a dead one.
  const std::vector<Ref<RagdollPlayer>> sideA(a.begin(), a.end());
  const std::vector<Ref<RagdollPlayer>> sideB(b.begin(), b.end());
  const int frames = static_cast<int>(limit * BotScene::kSecond);
  // Counting from 1 includes the step just taken, so a win in the first frame still returns a time
  // above zero.
  for (int i = 1; i <= frames; ++i) {
    s.Steps(1);
    if (fallen(sideA) || fallen(sideB)) return static_cast<float>(i) / BotScene::kSecond;
  }
  return -1.0f;
}

TEST(BotFight, TwoRankFourFistFightersFinishADuel) {
  int finished = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BotScene s;
    s.Walls();
    GlobalRandom().Seed(seed);
    RagdollPlayer& a = s.Bot(Vec3(0, 0, -5), 1, 4);
    RagdollPlayer& b = s.Bot(Vec3(0, 0, 5), 2, 4);
    const float t = FightUntilASideFalls(s, {&a}, {&b}, 90.0f);
    std::cout << "duel seed " << seed << ": " << (t < 0 ? "no winner in 90 s" : std::to_string(t) + " s") << "\n";
    if (t >= 0) ++finished;
  }
  EXPECT_GE(finished, 9);
}

TEST(BotFight, TwoTeamsOfMeleeFightersFinishABattle) {
  int finished = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BotScene s;
    s.Weapons({"templates/weapons/baseball_bat", "templates/weapons/short_sword"}, {1, 1});
    s.Walls();
    GlobalRandom().Seed(seed);
    // The last arguments are mirrored, 1 and 2 against 2 and 1, so the teams are matched and each
    // fighter faces the other number straight across.
    RagdollPlayer& a1 = s.Bot(Vec3(-3, 0, -5), 1, 4, 1);
    RagdollPlayer& a2 = s.Bot(Vec3(3, 0, -5), 1, 4, 2);
    RagdollPlayer& b1 = s.Bot(Vec3(-3, 0, 5), 2, 4, 2);
    RagdollPlayer& b2 = s.Bot(Vec3(3, 0, 5), 2, 4, 1);
    const float t = FightUntilASideFalls(s, {&a1, &a2}, {&b1, &b2}, 120.0f);
    std::cout << "battle seed " << seed << ": " << (t < 0 ? "no winner in 120 s" : std::to_string(t) + " s") << "\n";
    if (t >= 0) ++finished;
  }
  EXPECT_GE(finished, 7);
}

}  // namespace
}  // namespace rb::fighter_test
