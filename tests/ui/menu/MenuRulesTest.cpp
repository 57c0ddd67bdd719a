// The menu's arithmetic: which notice a start shows, the rating prompt's thresholds, the playtime
// timer, the store's sort orders and what a locked listing says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu/MenuNoticeRules.h"
#include "ui/menu/ScrollIntoView.h"
#include "ui/menu/StoreRules.h"

namespace rb {
namespace {

// The first two visits show fixed pages, so the pending flags count only from aboutSent 2 on. A
// single notice is returned even when all four flags are set: with {true, true, true, true} the
// arena wins, and the others surface only once the flags ahead of them are cleared. Reordering
// PendingUnlocks would silently change what these rows mean, because they fill it by position.
TEST(MenuNotices, IntroductionPagesComeFirstThenOneUnlockInItsOrder) {
  struct Case {
    const char* what;
    int aboutSent;
    PendingUnlocks pending;
    MenuNotice expected;
  };
  const Case cases[] = {
      {"first visit", 0, {true, true, true, true}, MenuNotice::About},
      {"second visit", 1, {true, false, false, false}, MenuNotice::Rank},
      {"arenas before the rest", 2, {true, true, true, true}, MenuNotice::StageUnlocked},
      {"items before skins", 2, {false, true, true, true}, MenuNotice::ItemUnlocked},
      {"skins before weapons", 2, {false, false, true, true}, MenuNotice::SkinUnlocked},
      {"weapons last", 2, {false, false, false, true}, MenuNotice::WeaponUnlocked},
      {"nothing pending", 2, {}, MenuNotice::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseMenuNotice(c.aboutSent, c.pending), c.expected) << c.what;
}

// One call climbs through every threshold already met, yet show is a single flag, so 0 sent at
// level 20 gives a count of 4 and one prompt. The thresholds are taken in order: with the third
// stage closed the same level 20 leaves the count at 0, since the first step blocks the level
// steps behind it.
TEST(MenuNotices, RatingPromptsCountEveryThresholdPassedButAskOnce) {
  struct Case {
    const char* what;
    int sent;
    bool thirdStage;
    int level;
    FeedbackPrompt expected;
  };
  const Case cases[] = {
      {"third stage open at level 20: all four at once", 0, true, 20, {4, true}},
      {"third stage still closed", 0, false, 20, {0, false}},
      {"level 5 passes the second threshold", 1, false, 5, {2, true}},
      {"level 9 does not pass the third", 2, true, 9, {2, false}},
      {"ten and more stop the prompts", 10, true, 99, {10, false}},
  };
  for (const Case& c : cases) {
    const FeedbackPrompt got = CountFeedbackPrompts(c.sent, c.thirdStage, c.level);
    EXPECT_EQ(got.feedbackSent, c.expected.feedbackSent) << c.what;
    EXPECT_EQ(got.show, c.expected.show) << c.what;
  }
}

TEST(MenuNotices, PlaytimeTimerFollowsTheClaimsAndKeepsItsValuePastTheTable) {
  EXPECT_EQ(NextPlaytimeRewardSeconds(0), 600);
  EXPECT_EQ(NextPlaytimeRewardSeconds(3), 1500);
  // With four claims there is no next duration. The -1 is a marker and not a time, so a caller has
  // to test for it before setting a timer.
  EXPECT_EQ(NextPlaytimeRewardSeconds(4), -1);
}

// The keys are taken by value because SortStoreListing reorders them in place; each case thus
// starts from the same catalogue order. Only the indices are returned, which keeps the expected
// lists short.
std::vector<int> Sorted(std::vector<StoreSortKey> keys, int order, StatOrder statOrder) {
  SortStoreListing(keys, order, statOrder);
  std::vector<int> out;
  for (const StoreSortKey& k : keys) out.push_back(k.index);
  return out;
}

TEST(StoreSorting, OrdersByUnlockLevelOrByTheStatWithTiesByLevel) {
  // index, unlock level, stat
  const std::vector<StoreSortKey> keys = {{1, 10, 2}, {2, 3, 5}, {3, 20, 5}, {4, 7, 1}};
  struct Case {
    const char* what;
    int order;
    StatOrder statOrder;
    std::vector<int> expected;
  };
  // Entries 2 and 3 share stat 5 and have levels 3 and 20, so they exercise the tie rule. Entry 3
  // comes before entry 2 in both stat directions: the tie goes to the higher level even when the
  // stat itself runs upward.
  const Case cases[] = {
      {"level up", 0, StatOrder::Descending, {2, 4, 1, 3}},
      {"level down", 1, StatOrder::Descending, {3, 1, 4, 2}},
      {"stat highest first, equal stats by level highest first", 2, StatOrder::Descending, {3, 2, 1, 4}},
      {"stat lowest first", 3, StatOrder::Ascending, {4, 1, 3, 2}},
      {"unknown order keeps the catalogue's", 9, StatOrder::Descending, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(keys, c.order, c.statOrder), c.expected) << c.what;
}

TEST(StoreSorting, CriticalChanceAndFireRateSortLowestFirst) {
  EXPECT_EQ(WeaponStatOrder(2, false), StatOrder::Descending) << "damage";
  EXPECT_EQ(WeaponStatOrder(3, false), StatOrder::Ascending) << "critical chance: 1 in n, so small n first";
  // Column 4 holds a different quantity depending on the flag, so the same column number has to
  // sort in opposite directions.
  EXPECT_EQ(WeaponStatOrder(4, true), StatOrder::Ascending) << "shot interval of guns";
  EXPECT_EQ(WeaponStatOrder(4, false), StatOrder::Descending) << "range type of the others";
  EXPECT_EQ(SkinStatOrder(3), StatOrder::Descending);
}

TEST(StoreListing, ALockedEntrySaysWhatOpensIt) {
  struct Case {
    const char* what;
    int adverts, level, stage, playerLvl;
    bool stageDone;
    LockedListing expected;
  };
  // A stage of -1 means that no stage is required and the level decides. When a stage is given it
  // replaces the level test: level 14 stays locked for a level-40 player until stage 4 is done,
  // and opens for a level-1 player afterwards. Advert progress shows a count out of four without
  // the lock, even below the entry's level.
  const Case cases[] = {
      {"above the user's level", 0, 30, -1, 12, false, {true, "LVL 30", ""}},
      {"open by level: buyable", 0, 10, -1, 12, false, {false, "", ""}},
      {"behind an unfinished stage", 0, 14, 4, 40, false, {true, "CMPGN 4", ""}},
      {"its stage finished", 0, 14, 4, 1, true, {false, "", ""}},
      {"three adverts of a level-20 entry", 3, 20, -1, 1, false, {false, "", "3/4"}},
  };
  for (const Case& c : cases) {
    const LockedListing got = DescribeLockedListing(c.adverts, c.level, c.stage, c.playerLvl, c.stageDone);
    EXPECT_EQ(got.lockedIcon, c.expected.lockedIcon) << c.what;
    EXPECT_EQ(got.itemTxt, c.expected.itemTxt) << c.what;
    EXPECT_EQ(got.itemAdTxt, c.expected.itemAdTxt) << c.what;
  }
}

// Position 1 is the top and 0 the bottom. For a 2000 list in an 800 window, centring 1000 puts the
// window's top at 600 of 1200 scrollable, hence 0.5. Entry 100 would need -300 and entry 1950
// would need 1550, so both are held at an end.
TEST(ScrollIntoView, CentresTheEntryAsFarAsTheListsEndsAllow) {
  EXPECT_FLOAT_EQ(CentredScrollPosition(500, 800, 300), 1.0f) << "a list that fits stays at its top";
  EXPECT_FLOAT_EQ(CentredScrollPosition(2000, 800, 100), 1.0f) << "near the top";
  EXPECT_FLOAT_EQ(CentredScrollPosition(2000, 800, 1950), 0.0f) << "near the bottom";
  EXPECT_FLOAT_EQ(CentredScrollPosition(2000, 800, 1000), 0.5f);
}

}  // namespace
}  // namespace rb
