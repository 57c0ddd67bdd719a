// UpdateData: stages opened by their predecessor, items unlocked by level or stage, first-run
// advert counts, prices and stats texts.
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/I18n.h"

namespace rb {
namespace {

using test::FillSmallCatalogue;
using test::MakeSmallGameData;

// Runs UpdateData on a small catalogue and compares the derived fields with worked values. Tests
// build their data through MakeSmallGameData, whose optional callback overrides just the fields a
// case depends on. Several tests call UpdateData again on the same object, since some results must
// survive repetition while others change on the second call. The translation table is static state
// that outlives a fixture, so SetUp installs a reader before loading and TearDown replaces both
// reader and table.
class UpdateDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stats texts go through the translation table; give it the words they need.
    I18n::SetResourceReader([](std::string_view) -> std::optional<std::string> {
      // Each word maps to itself, so the expected stats texts can be written in plain English. The
      // reader ignores the path it is asked for and gives this table for any request.
      return "HEALTH=HEALTH\nIMMUNE=IMMUNE\nSPEED=SPEED\nDAMAGE=DAMAGE\nCRITICAL=CRITICAL\n";
    });
    I18n::LoadLanguage();
  }
  void TearDown() override {
    // Leave an empty table behind for the next test, without a missing-file error.
    I18n::SetResourceReader([](std::string_view) { return std::optional<std::string>(""); });
    I18n::LoadLanguage();
  }
  Engine engine;
};

TEST_F(UpdateDataTest, StagesOpenAfterACompletePredecessorInOneUpwardPass) {
  // The vectors are parallel, indexed by stage, and must have equal lengths within a case.
  struct Case {
    const char* what;
    std::vector<int> length, complete, unlock;
    std::vector<int> expectedComplete, expectedUnlock;
  };
  const std::vector<Case> cases = {
      {"stage 0 has no levels, so it opens stage 1; reaching stage 2 completes stage 1",
       {0, 5, 5, 5}, {0, 3, 2, 0}, {0, 0, 1, 0}, {0, 5, 2, 0}, {0, 1, 1, 0}},
      {"a completion above the length is cut to it and opens the next stage",
       {0, 5, 5, 5}, {0, 7, 0, 0}, {0, 1, 0, 0}, {0, 5, 0, 0}, {0, 1, 1, 0}},
      {"an opened stage is itself examined: stages of 0 levels open a chain",
       {0, 5, 0, 0, 5}, {0, 5, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 5, 0, 0, 0}, {0, 1, 1, 1, 1}},
      {"reaching stage 1 does not complete stage 0", {3, 5, 5}, {0, 2, 0}, {0, 1, 0}, {0, 2, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    GameData& g = MakeSmallGameData(engine, [&](GameData& d) {
      d.stageLength = c.length;
      d.stageComplete = c.complete;
      d.stageUnlock = c.unlock;
      // Case sizes vary from three to five stages, so the other per-stage arrays are resized to
      // match the overridden ones.
      d.stageName.resize(c.length.size());
      d.stageSprites.resize(c.length.size());
    });
    g.UpdateData();
    EXPECT_EQ(g.stageComplete, c.expectedComplete) << c.what;
    EXPECT_EQ(g.stageUnlock, c.expectedUnlock) << c.what;
  }
}

TEST_F(UpdateDataTest, ItemsUnlockByLevelOrStageAndAreAnnouncedOnce) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    d.itemUnlock = {0, 0};
    d.itemUnlockLvl = {3, 99};
    // Level 99 is never reached here, so only stage progress can open item 1.
    d.itemUnlockStage = {-1, 2};  // item 1 waits for stage 2, whatever the level
    d.itemGemCost1 = {100, 75};
  });
  g.playerLvl = 2;
  g.UpdateData();
  EXPECT_EQ(g.itemUnlock, (std::vector<int>{0, 0}));
  EXPECT_TRUE(g.itemNotification.empty());
  // The second cost is half the first in whole numbers: 75 / 2 gives 37, the fraction dropped.
  EXPECT_EQ(g.itemGemCost2, (std::vector<int>{50, 37}));

  g.playerLvl = 3;
  g.UpdateData();
  // The repeated call is deliberate: announcing an item that is already unlocked would put a
  // second 0 in the list.
  g.UpdateData();
  EXPECT_EQ(g.itemUnlock, (std::vector<int>{1, 0}));
  EXPECT_EQ(g.itemNotification, (std::vector<int>{0}));

  // The player stays at level 3, so this unlock comes from the stage alone, and its index is
  // appended after the earlier one.
  g.stageComplete[2] = 5;
  g.UpdateData();
  EXPECT_EQ(g.itemUnlock, (std::vector<int>{1, 1}));
  EXPECT_EQ(g.itemNotification, (std::vector<int>{0, 1}));
}

TEST_F(UpdateDataTest, PricesComeFromTheUnlockLevel) {
  struct Case {
    int level, gems, golds;
  };
  // Each started block of ten levels adds 500 gems and 25 golds. The pairs 10/11 and 20/21 sit on
  // the block edges; level 91 starts the tenth block, giving 5000 and 250.
  const Case cases[] = {{10, 500, 25}, {11, 1000, 50}, {20, 1000, 50}, {21, 1500, 75}, {91, 5000, 250}};
  for (const Case& c : cases) {
    GameData& g = MakeSmallGameData(engine, [&](GameData& d) {
      d.skinUnlockLvl[1] = c.level;
      d.weaponUnlockLvl[1] = c.level;
    });
    g.UpdateData();
    EXPECT_EQ(g.skinGemCost1[1], c.gems) << c.level;
    EXPECT_EQ(g.skinGemCost2[1], c.golds) << c.level;
    EXPECT_EQ(g.weaponGemCost1[1], c.gems) << c.level;
    EXPECT_EQ(g.weaponGemCost2[1], c.golds) << c.level;
  }
}

TEST_F(UpdateDataTest, AdvertCountsAreSetOnlyOnTheFirstRun) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    d.skinAdUnlock = {0, 1, 0};
    d.skinUnlockLvl = {0, 23, 4};
    // A non-zero count marks an entry as advert-unlockable and is replaced by level / 5, so 7
    // becomes 20 / 5 = 4. Zero stays zero, even for the level 5 weapon, where the division would
    // give 1.
    d.weaponAdUnlock = {0, 0, 7};
    d.weaponUnlockLvl = {0, 5, 20};
  });
  ASSERT_EQ(g.hasPlayed, 0);
  g.UpdateData();
  EXPECT_EQ(g.skinAdUnlock, (std::vector<int>{0, 4, 0})) << "level 23: one advert per five levels";
  EXPECT_EQ(g.weaponAdUnlock, (std::vector<int>{0, 0, 4}));

  // Once a save exists the counts stand, so a watched advert is never undone.
  g.hasPlayed = 1;
  // 2 differs from the derived 4, so a recalculation would show.
  g.skinAdUnlock[1] = 2;
  g.UpdateData();
  EXPECT_EQ(g.skinAdUnlock[1], 2);
}

TEST_F(UpdateDataTest, AFirstLaunchGetsItsAdvertCountsEvenWhenItsDemoMatchSavedFirst) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    d.skinAdUnlock = {0, 1, 0};
    d.skinUnlockLvl = {0, 23, 4};
    d.weaponAdUnlock = {0, 0, 1};
    d.weaponUnlockLvl = {0, 5, 40};
  });
  // The first launch plays its demo match, which saves, before the menu first prices the store.
  g.hasPlayed = 1;
  // hasPlayed is already 1, yet the counts are still derived on this call: 23 / 5 = 4 and 40 / 5 =
  // 8. A gate on that flag alone would leave both at 1.
  g.UpdateData();
  EXPECT_EQ(g.skinAdUnlock, (std::vector<int>{0, 4, 0}));
  EXPECT_EQ(g.weaponAdUnlock, (std::vector<int>{0, 0, 8}));
  g.weaponAdUnlock[2] = 7;
  g.UpdateData();
  EXPECT_EQ(g.weaponAdUnlock[2], 7) << "applied once: a watched advert is never undone";
}

TEST_F(UpdateDataTest, StageBoundEntriesArePricedFromTheSceneLevelFirstThenFromTheirStage) {
  GameData& g = MakeSmallGameData(engine, [](GameData& d) {
    d.skinUnlockLvl = {0, 8, 30};
    d.skinUnlockStage = {-1, 3, -1};  // level 5 × 3 − 1 = 14 from the first call on
    d.skinAdUnlock = {0, 1, 0};
  });
  g.UpdateData();
  EXPECT_EQ(g.skinGemCost1[1], 500) << "the first call of a run prices by the scene level 8";
  EXPECT_EQ(g.skinUnlockLvl[1], 14);
  // 8 / 5 gives 1, whereas the stage-derived level would give 14 / 5 = 2. The order matters: price
  // and advert count are taken before the level is overwritten.
  EXPECT_EQ(g.skinAdUnlock[1], 1) << "the advert count is taken from the scene level too";
  g.UpdateData();
  EXPECT_EQ(g.skinGemCost1[1], 1000) << "later calls price by level 14";
  EXPECT_EQ(g.skinUnlockLvl[2], 30) << "level-bound entries keep their level";
}

TEST_F(UpdateDataTest, StatsTextsAreWrittenForEverySkinAndWeapon) {
  GameData& g = MakeSmallGameData(engine);
  // Both ends of the range are set to the same value, so the fire rate being graded has no spread.
  g.weapon[2]->GetComponent<SpawnBullet>()->MinSpeed = 0.5f;
  g.weapon[2]->GetComponent<SpawnBullet>()->MaxSpeed = 0.5f;
  g.UpdateData();
  // The UTF-8 bytes of one star, spelled out so the comparison does not depend on the source
  // file's encoding.
  const std::string star = "\xE2\x98\x85";
  // These comparisons are exact, including line breaks and the spacing around each colon.
  EXPECT_EQ(g.skinText[0], "HEALTH : DEF\nIMMUNE : DEF\nSPEED : DEF");
  EXPECT_EQ(g.skinText[1], "HEALTH: +30%\nIMMUNE : -20%\nSPEED : DEF");
  EXPECT_EQ(g.weaponText[0], "DAMAGE : " + star + "\nCRITICAL : " + star + "\nRANGE : ???") << "bare fists";
  EXPECT_EQ(g.weaponText[1], "DAMAGE : " + star + star + "\nCRITICAL : " + star + star + "\nRANGE : " + star + star);
  EXPECT_EQ(g.weaponText[2], "DAMAGE : " + star + "\nCRITICAL : " + star + "\nF.RATE : " + star + star + star)
      << "a gun on tab 3 grades its fire rate";
}

}  // namespace
}  // namespace rb
