// Rank, quests, the derived lists, the playtime rewards and the day change.
#include <gtest/gtest.h>

#include <set>

#include "StateTestSupport.h"
#include "platform/system/Random.h"

namespace rb {
namespace {

using test::MakeSmallGameData;

// Puts a GameData built from the small catalogue through its progress rules: a test sets fields,
// calls an update method or CheckDayChange, then compares the derived fields. Values set in the
// lambda given to MakeSmallGameData are in place before the object is activated, as scene data
// would be. Values assigned afterwards act on a live object and show up in the derived fields once
// an update has run. Seeding the global random generator before a test makes the draws taken from
// it repeat from run to run.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalRandom().Seed(1234); }
  Engine engine;
};

TEST_F(ProgressTest, RankFollowsTheLevelAndStopsAboveOneHundred) {
  struct Case {
    int level, rank;
    float progress;
  };
  // The tens of the level give the rank and the remainder gives the progress: 15 becomes rank 1
  // with progress 5. Level 100 is the exception, with progress 100 where the remainder would be 0.
  const Case cases[] = {{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {15, 1, 5}, {99, 9, 9}, {100, 10, 100}};
  GameData& g = MakeSmallGameData(engine);
  for (const Case& c : cases) {
    g.playerLvl = c.level;
    g.UpdateRank();
    EXPECT_EQ(g.playerRank, c.rank) << "level " << c.level;
    EXPECT_EQ(g.playerRankProgress, c.progress) << "level " << c.level;
  }
  // Level 101 keeps whatever the last rank was.
  g.playerLvl = 57;
  // This update has to run first: it replaces the rank 10 and progress 100 left by the last case
  // with 5 and 7, which level 101 must then leave alone.
  g.UpdateRank();
  g.playerLvl = 101;
  g.UpdateRank();
  EXPECT_EQ(g.playerRank, 5);
  EXPECT_EQ(g.playerRankProgress, 7.0f);
}

TEST_F(ProgressTest, QuestsOpenByLevelAndTakeTheirRewardFromTheirRank) {
  struct Case {
    const char* type;
    int rank;
    int gems, golds;  // expected rewards (the scene's 11 and 22 where the rank rule does not apply)
  };
  // For a duel of rank 1 to 5 the second reward becomes the rank itself, so rank 4 pays 4 and the
  // first reward stays 11. The group types set the first reward from a table by rank, so zombie
  // rank 3 pays 250 and the second stays 22. Ranks 0 and 6 and the type "race" fall outside both
  // rules.
  const Case cases[] = {
      {"duel", 1, 11, 1},     {"duel", 4, 11, 4},     {"duel", 5, 11, 5},     {"gang", 1, 50, 22},
      {"gang", 2, 100, 22},   {"zombie", 3, 250, 22}, {"battle", 4, 350, 22}, {"battle", 5, 500, 22},
      {"duel", 6, 11, 22},    {"gang", 0, 11, 22},    {"race", 3, 11, 22},
  };
  for (const Case& c : cases) {
    // A new GameData per case brings back the 11 and 22; on a reused one, a reward written by an
    // earlier case would pass for the scene's value.
    GameData& g = MakeSmallGameData(engine, [&](GameData& d) {
      d.questType = {c.type, "duel", "duel"};
      d.questRank = {c.rank, 1, 1};
      d.questReward1 = {11, 11, 11};
      d.questReward2 = {22, 22, 22};
    });
    g.UpdateQuests();
    EXPECT_EQ(g.questReward1[0], c.gems) << c.type << " rank " << c.rank;
    EXPECT_EQ(g.questReward2[0], c.golds) << c.type << " rank " << c.rank;
  }

  GameData& g = MakeSmallGameData(engine);  // quests open from levels 0, 0 and 5
  g.playerLvl = 4;
  g.UpdateQuests();
  EXPECT_EQ(g.questUnlock, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(g.unlockedQuests, (std::vector<int>{0, 1}));
  // The bound is inclusive: quest 2 asks for level 5 and opens at exactly 5.
  g.playerLvl = 5;
  g.UpdateQuests();
  EXPECT_EQ(g.unlockedQuests, (std::vector<int>{0, 1, 2}));
  // The open quests are worked out afresh on an update, so raising the requirement to 50 at level
  // 5 takes quest 0 out again.
  g.questUnlockLvl[0] = 50;
  g.UpdateQuests();
  EXPECT_EQ(g.unlockedQuests, (std::vector<int>{1, 2})) << "a quest above the level closes again";
}

TEST_F(ProgressTest, ListingsSeparateOwnedUnlockedAndBonusEntries) {
  // Skins of unlock levels 0, 12, 30; only skin 0 owned.
  GameData& g = MakeSmallGameData(engine);
  struct Case {
    int level;
    std::vector<int> unlocked, bonus;
  };
  const std::vector<Case> cases = {
      {6, {0}, {}},          // level 12 is more than five levels ahead
      {7, {0}, {1}},         // a bonus offer may run five levels ahead
      {12, {0, 1}, {1}},     // unlocked, and still a bonus offer while not owned
      {25, {0, 1}, {1, 2}},  //
  };
  for (const Case& c : cases) {
    g.playerLvl = c.level;
    // One GameData serves all four cases, so the lists must be rebuilt on a call; appending would
    // repeat skin 0 from the second case on. At level 25, 25 + 5 just reaches skin 2's level 30,
    // which makes it a bonus offer but not yet unlocked.
    g.UpdateListings();
    EXPECT_EQ(g.unlockedSkin, c.unlocked) << "level " << c.level;
    EXPECT_EQ(g.notOwnedBonusSkin, c.bonus) << "level " << c.level;
    EXPECT_EQ(g.ownedSkin, (std::vector<int>{0})) << "level " << c.level;
  }
  g.skinUnlock[1] = 1;
  g.UpdateListings();
  EXPECT_EQ(g.ownedSkin, (std::vector<int>{0, 1}));
  EXPECT_EQ(g.notOwnedBonusSkin, (std::vector<int>{2})) << "owned entries are never offered";
  EXPECT_EQ(g.ownedWeapon, (std::vector<int>{0})) << "bare fists count as an owned weapon";
  // Item 1 asks for level 3 and the player is at 25, yet it is absent: the item list follows the
  // itemUnlock flag, not the level.
  EXPECT_EQ(g.unlockedItem, (std::vector<int>{0}));
}

TEST_F(ProgressTest, StageBoundEntriesOpenWithTheirStageWhateverTheLevel) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    // A stage of -1 leaves an entry bound to its level. Weapon 1 names stage 2, so its level of 0
    // does not open it.
    d.weaponUnlockStage = {-1, 2, -1};
    d.weaponUnlockLvl = {0, 0, 20};
  });
  g.playerLvl = 50;
  g.UpdateListings();
  EXPECT_EQ(g.unlockedWeapon, (std::vector<int>{0, 2}));
  EXPECT_EQ(g.notOwnedBonusWeapon, (std::vector<int>{2}));
  // 5 is the full length of stage 2 in the small catalogue, so the stage now counts as complete.
  g.stageComplete[2] = 5;
  g.UpdateListings();
  EXPECT_EQ(g.unlockedWeapon, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g.notOwnedBonusWeapon, (std::vector<int>{1, 2}));
}

TEST_F(ProgressTest, TheIOSBuildHidesAndroidOnlyEntriesFromEveryList) {
  for (const bool ios : {false, true}) {
    GameData& g = MakeSmallGameData(engine, [&](GameData& d) {
      d.isIOS = ios;
      d.weaponAndroidOnly = {0, 1, 0};
      d.weaponUnlock = {1, 1, 0};
      d.skinAndroidOnly = {0, 0, 1};
    });
    // Level 40 is above every unlock level in the catalogue, so an entry missing from a list can
    // be missing only because of its Android flag. Weapon 1 is even owned, and iOS still leaves it
    // out.
    g.playerLvl = 40;
    g.UpdateListings();
    const std::vector<int> weapons = ios ? std::vector<int>{0} : std::vector<int>{0, 1};
    EXPECT_EQ(g.ownedWeapon, weapons) << (ios ? "iOS" : "Android");
    EXPECT_EQ(g.unlockedWeapon, ios ? (std::vector<int>{0, 2}) : (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.unlockedSkin, ios ? (std::vector<int>{0, 1}) : (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.notOwnedBonusSkin, ios ? (std::vector<int>{1}) : (std::vector<int>{1, 2}));
  }
}

TEST_F(ProgressTest, StageListsNeverHoldStageZero) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    // Stage 2 is unlocked but has 2 of its 5 levels done, which keeps it out of the PVP list.
    // Stage 0 has 0 of 0 done and would pass a plain comparison with its length.
    d.stageUnlock = {1, 1, 1, 0};
    d.stageComplete = {0, 5, 2, 0};
  });
  g.UpdateListings();
  EXPECT_EQ(g.unlockedStage, (std::vector<int>{1, 2}));
  EXPECT_EQ(g.unlockedPVPStage, (std::vector<int>{1})) << "stage 0 has no levels, yet it is no arena";
}

TEST_F(ProgressTest, PlaytimeRewardsAreItemsDrawnFromTheUnlockedOnes) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    // The item arrays run in parallel, so going from two to four items means resizing every one of
    // them.
    d.item.push_back(d.item[0]);
    d.item.push_back(d.item[0]);
    d.itemUnlock = {0, 1, 0, 1};
    d.itemAmount.resize(4);
    d.itemUnlockLvl = {0, 0, 0, 0};
    d.itemUnlockStage = {-1, -1, -1, -1};
    d.itemGemCost1.resize(4);
    d.itemGemCost2.resize(4);
    d.itemText.resize(4);
    d.itemSprites.resize(4);
    d.itemBtnSprites.resize(4);
    d.playtimeRewardType = {9, 9, 9, 9};
  });
  std::set<int> seen;
  // Fifty rounds of four slots give 200 draws from two items, enough for both to turn up. The 9s
  // set above prove that the type is overwritten.
  for (int round = 0; round < 50; ++round) {
    g.UpdatePlaytimeRewards();
    EXPECT_EQ(g.playtimeRewardType, (std::vector<int>{0, 0, 0, 0}));
    for (int no : g.playtimeRewardNo) {
      EXPECT_TRUE(no == 1 || no == 3) << no;
      seen.insert(no);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{1, 3})) << "every unlocked item can be drawn";
  EXPECT_EQ(g.unlockedItem, (std::vector<int>{1, 3}));
}

TEST_F(ProgressTest, ADayChangeResetsTheDailyStateAndCyclesTheRewardDay) {
  struct Case {
    int rewardDay, weekCount;
    int expectedDay, expectedWeek;
  };
  // The reward day runs from 0 to 4. Leaving day 4 returns to 0 and adds a week, so {4, 1} becomes
  // {0, 2}, while {3, 1} moves on to day 4 in the same week.
  const Case cases[] = {{0, 0, 1, 0}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 0, 2}, {4, 0, 0, 1}};
  for (const Case& c : cases) {
    GameData& g = MakeSmallGameData(engine);
    g.date = "01/02/25";
    g.rewardDay = c.rewardDay;
    g.weekCount = c.weekCount;
    g.dayCount = 6;
    g.dailyRewardClaimed = 1;
    g.playtimeTime = 700;
    g.playtimeRewardClaimed = 3;
    g.questCompleted = std::vector<int>(10, 1);
    g.playerLvl = 1;
    g.playtimeRewardNo = {9, 9, 9, 9};
    EXPECT_FALSE(g.CheckDayChange("01/02/25")) << "the same text is the same day";
    EXPECT_EQ(g.rewardDay, c.rewardDay);
    ASSERT_TRUE(g.CheckDayChange("01/03/25"));
    EXPECT_EQ(g.date, "01/03/25");
    EXPECT_EQ(g.rewardDay, c.expectedDay) << "from day " << c.rewardDay;
    EXPECT_EQ(g.weekCount, c.expectedWeek) << "from day " << c.rewardDay;
    EXPECT_EQ(g.dayCount, 7);
    EXPECT_EQ(g.dailyRewardClaimed, 0);
    EXPECT_EQ(g.playtimeTime, 0.0f);
    EXPECT_EQ(g.playtimeRewardClaimed, 0);
    EXPECT_EQ(g.questCompleted, std::vector<int>(10, 0));
    EXPECT_EQ(g.playtimeRewardNo, (std::vector<int>{0, 0, 0, 0})) << "item 0 is the only unlocked one";
    for (int q : g.questIndex) EXPECT_TRUE(q == 0 || q == 1) << "quests open at level 1: " << q;
  }
}

TEST_F(ProgressTest, ADayChangeFillsEveryQuestSlotFromTheOpenQuests) {
  // At the starting level quest 1 alone is open. The slots begin as -1 and zeros, so ten 1s show
  // that each slot was rewritten.
  GameData& g = MakeSmallGameData(engine, [](GameData& d) { d.questUnlockLvl = {50, 0, 50}; });
  // An earlier date, or another regional format, is a new day as well: the comparison is on text.
  ASSERT_TRUE(g.CheckDayChange("2025-01-01"));
  EXPECT_EQ(g.questIndex, std::vector<int>(10, 1)) << "a single open quest fills all ten slots";

  // UpdateQuests is not called here: CheckDayChange itself has to see the new levels before it
  // draws.
  g.questUnlockLvl = {0, 0, 0};
  std::set<int> seen;
  for (int day = 0; day < 20; ++day) {
    ASSERT_TRUE(g.CheckDayChange(std::to_string(day)));
    seen.insert(g.questIndex.begin(), g.questIndex.begin() + 10);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(ProgressTest, ADayChangeWithNoOpenQuestKeepsTheSlots) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) { d.questUnlockLvl = {50, 50, 50}; });
  const std::vector<int> before = g.questIndex;
  test::LogRecorder log;
  // The day still changes and the call returns true; the quest draw alone is skipped, with a
  // warning.
  ASSERT_TRUE(g.CheckDayChange("tomorrow"));
  EXPECT_EQ(g.questIndex, before);
  EXPECT_EQ(test::LogRecorder::Count(log.warnings, "no quest is open"), 1);
}

}  // namespace
}  // namespace rb
