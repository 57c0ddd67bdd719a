// The rules behind the reward, quest, settings and rank panels, case by case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/menu/QuestRules.h"
#include "ui/menu/RankRules.h"
#include "ui/menu/RewardRules.h"
#include "ui/menu/SettingRules.h"

namespace rb {
namespace {

// Days count from 0, with gems on even days and golds on odd ones. Values on either side of the
// range, 5 and -1, must pay zero of both.
TEST(RewardRules, TheFiveDaysPayGemsAndGoldsInTurnAndOtherDaysNothing) {
  struct Case {
    int day, gems, golds;
  };
  // Spelling out Case on the first element gives the list its type; the bare braces after it could
  // not be deduced on their own.
  for (const Case c : {Case{0, 250, 0}, {1, 0, 2}, {2, 500, 0}, {3, 0, 5}, {4, 750, 0}, {5, 0, 0}, {-1, 0, 0}}) {
    SCOPED_TRACE(c.day);
    const DailyReward r = DailyRewardOf(c.day);
    EXPECT_EQ(r.gems, c.gems);
    EXPECT_EQ(r.golds, c.golds);
  }
}

// Tiles count from 1. From week 2 on the number is week * 5 + tile, so week 2 tile 1 is 11 and
// week 3 tile 5 is 20. Week 1 is the exception: it repeats 1 to 5, where the formula would give 6
// to 10.
TEST(RewardRules, DayLabelsNumberTheWeeksButTheFirstTwoBothStartAtOne) {
  struct Case {
    int week, tile;
    const char* label;
  };
  for (const Case c : {Case{0, 1, "DAY 1"}, {1, 1, "DAY 1"}, {1, 5, "DAY 5"}, {0, 5, "DAY 5"}, {2, 1, "DAY 11"},
                       {2, 5, "DAY 15"}, {3, 1, "DAY 16"}, {3, 5, "DAY 20"}}) {
    EXPECT_EQ(DayLabel(c.week, c.tile), c.label) << "week " << c.week << " tile " << c.tile;
  }
}

TEST(RewardRules, PastDaysAreMarkedTodayOnlyOnceClaimedFutureDaysNever) {
  struct Case {
    int tile, day, claimed;
    // Three outcomes are possible, and an empty mark is not the same as false. Tile 2 on day 2
    // with no claim yields no mark at all, while tile 3 on that day yields an explicit false.
    // Earlier tiles are true even when claimed is 0.
    std::optional<bool> mark;
  };
  const Case cases[] = {{0, 2, 0, true},         {1, 2, 1, true}, {2, 2, 0, std::nullopt},
                        {2, 2, 1, true},         {3, 2, 1, false}, {4, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tile) + " on day " + std::to_string(c.day));
    EXPECT_EQ(DayClaimedMark(c.tile, c.day, c.claimed), c.mark);
  }
}

TEST(RewardRules, TheCountdownSkipsUntilTheTimeIsUpThenClaimsAndAfterFourRefreshes) {
  using B = PlaytimeCountdown::Button;
  struct Case {
    int claimed;
    float remaining;
    B button;
    const char* text;
  };
  // The claim count is looked at before the time, so four claims give Refresh whether 300 seconds
  // remain or -75. Otherwise time left means Skip, and a time that has run out means Claim.
  // Seconds are cut down, not rounded: half a second still reads 0m 0s and is not yet claimable,
  // and 125 reads 2m 5s without zero padding.
  const Case cases[] = {
      {0, 600.0f - 599.5f, B::Skip, "<color=#A0FF80>0m 0s</color>"},
      {0, 125.0f, B::Skip, "<color=#A0FF80>2m 5s</color>"},
      {1, 900.0f, B::Skip, "<color=#A0FF80>15m 0s</color>"},
      {0, 600.0f - 600.1f, B::Claim, "<color=#A0FF80>NOW</color>"},
      {2, -75.0f, B::Claim, "<color=#A0FF80>NOW</color>"},
      {4, -75.0f, B::Refresh, "<color=#A0FF80>ALL CLAIMED</color>"},
      {4, 300.0f, B::Refresh, "<color=#A0FF80>ALL CLAIMED</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PlaytimeCountdown got = PlaytimeCountdownOf(c.claimed, c.remaining);
    EXPECT_EQ(got.button, c.button);
    EXPECT_EQ(got.text, c.text);
  }
}

TEST(RewardRules, APlaytimeRewardIsReadyOnItsTimeUnlessAllFourAreClaimed) {
  EXPECT_FALSE(PlaytimeRewardReady(0, 599.9f, 600));
  // Reaching the required time exactly is enough. The required times used here, 600 with no claims
  // and 1500 with three, match what NextPlaytimeRewardSeconds is expected to return for those
  // counts.
  EXPECT_TRUE(PlaytimeRewardReady(0, 600, 600));
  EXPECT_TRUE(PlaytimeRewardReady(3, 2000, 1500));
  EXPECT_FALSE(PlaytimeRewardReady(4, 5000, 1500)) << "all four claimed, however long the play";
  EXPECT_EQ(PlaytimeBadge(0), "5");
  EXPECT_EQ(PlaytimeBadge(1), "10");
  EXPECT_EQ(PlaytimeBadge(2), "");
  EXPECT_EQ(PlaytimeItemCount(1), 10);
  EXPECT_EQ(PlaytimeItemCount(3), 0);
}

// Flip turns only 0 into 1, so a stray 7 or -1 is back in range after one press. Cycle3 steps 0,
// 1, 2, 0 and returns anything else unchanged, so a stray 5 stays 5 however often it is pressed.
TEST(SettingRules, FlipsTurnAnyOtherValueOffAndCyclesLeaveStrangeValuesAlone) {
  EXPECT_EQ(Flip(0), 1);
  EXPECT_EQ(Flip(1), 0);
  EXPECT_EQ(Flip(7), 0);
  EXPECT_EQ(Flip(-1), 0);
  int joystick = 0;
  for (int press = 0; press < 3; ++press) joystick = Cycle3(joystick);
  EXPECT_EQ(joystick, 0) << "three presses from 0 come back";
  EXPECT_EQ(JoystickLabel(joystick), "JOYSTICK : DYNAMIC");
  EXPECT_EQ(Cycle3(2), 0);
  EXPECT_EQ(Cycle3(5), 5);
  EXPECT_EQ(Cycle3(-1), -1);
}

TEST(SettingRules, EachValueHasItsLabel) {
  struct Case {
    // A plain function pointer lets one table drive all the label functions, which must therefore
    // keep the signature std::string(int).
    std::string (*label)(int);
    int value;
    const char* text;
  };
  // The meaning of 0 is not uniform: it is ON for blood, dismember and auto grab, but OFF for auto
  // allies. Out-of-range values differ too, since graphics, joystick and dismember fall back to a
  // label while the camera gives an empty one.
  const Case cases[] = {
      {GraphicLabel, 0, "GRAPHICS : HIGH"},       {GraphicLabel, 1, "GRAPHICS : LOW"},
      {GraphicLabel, 3, "GRAPHICS : LOW"},        {JoystickLabel, 1, "JOYSTICK : FIXED"},
      {JoystickLabel, 2, "JOYSTICK : FLOAT"},     {JoystickLabel, 9, "JOYSTICK : FLOAT"},
      {CameraLabel, 0, "CAMERA SPEED : 1.0"},     {CameraLabel, 1, "CAMERA SPEED : 1.5"},
      {CameraLabel, 2, "CAMERA SPEED : 0.5"},     {CameraLabel, 3, ""},
      {AutoAllyLabel, 1, "AUTO ALLIES : ON"},     {AutoAllyLabel, 0, "AUTO ALLIES : OFF"},
      {AutoAttackerLabel, 1, "\"AUTO-SLASH\""},   {AutoAttackerLabel, 0, "MANUAL"},
      {BloodLabel, 0, "BLOOD : ON"},              {BloodLabel, 1, "BLOOD : OFF"},
      {DismemberLabel, 0, "DISMEMBER : ON"},      {DismemberLabel, 2, "DISMEMBER : OFF"},
      {AutoGrabLabel, 0, "AUTO GRAB : ON"},       {AutoGrabLabel, 1, "AUTO GRAB : OFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.label(c.value), c.text) << c.value;
}

TEST(SettingRules, AllSoundTakesTheMusicWithItBothWays) {
  EXPECT_EQ(MuteAudioPressed({0, 0}).audioMute, 1);
  EXPECT_EQ(MuteAudioPressed({0, 0}).musicMute, 1);
  // The state {1, 1} keeps no trace of whether music had been muted separately, so the second
  // press clears both.
  EXPECT_EQ(MuteAudioPressed({1, 1}).musicMute, 0) << "unmuting all sound unmutes music too";
  EXPECT_EQ(Normalised({1, 0}).musicMute, 1) << "a saved 0 does not survive all sound off";
  // The rule runs one way only: sound off forces music off, but music may be off while sound stays
  // on.
  EXPECT_EQ(Normalised({0, 1}).musicMute, 1);
  EXPECT_TRUE(RateButtonUsable(10));
  EXPECT_FALSE(RateButtonUsable(11));
  EXPECT_FALSE(RateButtonUsable(100));
}

TEST(QuestRules, KindsStarsAndPay) {
  EXPECT_EQ(QuestKindLabel("battle"), "TEAM");
  EXPECT_EQ(QuestKindLabel("duel"), "DUEL");
  EXPECT_EQ(QuestKindLabel("zombie"), "RAMPAGE");
  EXPECT_EQ(QuestKindLabel("gang"), "RAMPAGE");
  EXPECT_EQ(QuestKindLabel("race"), "");
  EXPECT_EQ(QuestPictureOf("zombie"), 2);
  EXPECT_EQ(QuestPictureOf("gang"), std::nullopt) << "gang quests keep the template's picture";
  // Stops the test here if rank 2 has no entry, because the next lines dereference the result.
  ASSERT_TRUE(QuestDifficultyOf(2));
  // The string is five stars long, filled ones first, then hollow ones up to five.
  EXPECT_EQ(QuestDifficultyOf(2)->stars, "\u2605\u2605\u2606\u2606\u2606");
  EXPECT_FLOAT_EQ(QuestDifficultyOf(2)->tint.r, 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(QuestDifficultyOf(5)->tint.g, 0.0f);
  EXPECT_FALSE(QuestDifficultyOf(0));
  EXPECT_FALSE(QuestDifficultyOf(6));
  // A duel of rank 2 pays 2 golds; a gang quest of rank 1 pays 50 gems.
  EXPECT_TRUE(QuestPayOf(0, 2).golds);
  EXPECT_EQ(QuestPayOf(0, 2).amount, 2);
  EXPECT_FALSE(QuestPayOf(50, 0).golds);
  EXPECT_EQ(QuestPayOf(50, 0).amount, 50);
}

TEST(QuestRules, OpenQuestsListFirstThenDoneOnesAndTheCountSaysHowMany) {
  const std::vector<int> done = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0};
  // Each group keeps its original order: the indices holding 0 come first, then 2 and 5. The
  // entries are positions in the input, not its values.
  EXPECT_EQ(QuestListingOrder(done), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 2, 5}));
  EXPECT_EQ(QuestProgressText(done), "COMPLETED TODAY (2/10)");
  EXPECT_EQ(QuestListingOrder({}), std::vector<int>{});
}

TEST(RankRules, TiersAndTeamSlots) {
  struct Case {
    int level, tier;
  };
  // Each tier starts on its boundary level: 1, 50 and 100. Level 0 belongs to no tier and gives
  // -1.
  for (const Case c : {Case{0, -1}, {1, 0}, {49, 0}, {50, 1}, {99, 1}, {100, 2}, {101, 2}}) {
    EXPECT_EQ(RankTier(c.level), c.tier) << c.level;
  }
  EXPECT_EQ(RankTierHeader(1), "(PRO) RANK ");
  // The levels checked fit five per slot: slot 2 opens at 10, and slot 4 is closed at 19 but open
  // at 20. At level 4 even the first slot is locked.
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_TRUE(TeamSlotLocked(slot, 4)) << slot;
    EXPECT_FALSE(TeamSlotLocked(slot, 20)) << slot;
  }
  EXPECT_TRUE(TeamSlotLocked(2, 9));
  EXPECT_FALSE(TeamSlotLocked(2, 10));
  EXPECT_TRUE(TeamSlotLocked(4, 19));
}

}  // namespace
}  // namespace rb
