// Prices, rounding and the store's stats texts, checked character for character.
#include <gtest/gtest.h>

#include "state/CatalogueText.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"

namespace rb {
namespace {

// The UTF-8 bytes of the star used in the grades, escaped so the test does not depend on the
// source file's encoding.
const std::string kStar = "\xE2\x98\x85";

std::string Stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kStar;
  return s;
}

// Marks every translated word, so the tests see which words go through the table and which not.
std::string Bracket(std::string_view key) { return "<" + std::string(key) + ">"; }

TEST(CatalogueText, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  // Exact halves go to the even side, so 0.5 and -0.5 both give 0 while 1.5 and 2.5 both give 2. A
  // value beyond the int range, such as 1e12, stops at the largest int.
  const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},         {-0.5, 0},
                        {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {-19.999998, -20}, {1e12, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
  // NaN has no nearest integer, and the rule is that it gives 0.
  EXPECT_EQ(RoundHalfToEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CatalogueText, PricesFollowTheUnlockLevelInStepsOfTen) {
  struct Case {
    int level, gems, golds;
  };
  // A step ends on the multiple of ten: level 20 still costs 1000 gems and level 21 costs 1500.
  // Levels below 1 pay the first price, and from 91 on it stays at 5000. Gold is a twentieth of
  // the gems, so 4500 gems make 225.
  const Case cases[] = {{-3, 500, 25},   {0, 500, 25},    {10, 500, 25},   {11, 1000, 50},  {20, 1000, 50},
                        {21, 1500, 75},  {40, 2000, 100}, {41, 2500, 125}, {80, 4000, 200}, {81, 4500, 225},
                        {90, 4500, 225}, {91, 5000, 250}, {300, 5000, 250}};
  for (const Case& c : cases) {
    EXPECT_EQ(GemPriceForLevel(c.level), c.gems) << "level " << c.level;
    EXPECT_EQ(GoldPriceForGems(GemPriceForLevel(c.level)), c.golds) << "level " << c.level;
  }
}

// The standards are 100 health, 1.0 immunity and 6.5 walking speed, and a line reads DEF when
// there is no difference. A speed of 8 is 8 / 6.5 = 1.23, shown as +23%. An immunity of 0.8f lands
// slightly short of -20 percent, so cutting off the fraction would show -19. The health line has
// no space before its colon when it shows a percentage, and the expected texts keep that.
TEST(CatalogueText, SkinLinesShowPercentAgainstTheStandardOrDef) {
  struct Case {
    int health;
    float immunity, walkSpeed;
    const char* expected;
  };
  const Case cases[] = {
      {130, 0.8f, 6.5f, "<HEALTH>: +30%\n<IMMUNE> : -20%\n<SPEED> : DEF"},
      {100, 1.0f, 6.5f, "<HEALTH> : DEF\n<IMMUNE> : DEF\n<SPEED> : DEF"},
      {70, 1.5f, 8.0f, "<HEALTH>: -30%\n<IMMUNE> : +50%\n<SPEED> : +23%"},
      {160, 0.5f, 5.0f, "<HEALTH>: +60%\n<IMMUNE> : -50%\n<SPEED> : -23%"},
      // Exact halves (12.5, 37.5, -37.5 percent) go to the even neighbour.
      {101, 1.125f, 7.3125f, "<HEALTH>: +1%\n<IMMUNE> : +12%\n<SPEED> : +12%"},
      {99, 1.375f, 6.5f, "<HEALTH>: -1%\n<IMMUNE> : +38%\n<SPEED> : DEF"},
      {100, 0.625f, 6.5f, "<HEALTH> : DEF\n<IMMUNE> : -38%\n<SPEED> : DEF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkinStatsText(c.health, c.immunity, c.walkSpeed, Bracket), c.expected) << c.health;
  }
}

// Damage 3, 5, 7 and 9 earn one to four stars. Critical runs the other way, with 12 earning one
// star and 3 earning four. Only the listed values have a grade, so a damage of 4 shows question
// marks rather than the nearest grade. RANGE carries no brackets because it is not passed through
// the translation.
TEST(CatalogueText, WeaponLinesGradeDamageCriticalAndRange) {
  struct Case {
    int damage, critical, range;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {3, 12, 1, "<DAMAGE> : " + Stars(1) + "\n<CRITICAL> : " + Stars(1) + "\nRANGE : " + Stars(1)},
      {5, 9, 2, "<DAMAGE> : " + Stars(2) + "\n<CRITICAL> : " + Stars(2) + "\nRANGE : " + Stars(2)},
      {7, 6, 3, "<DAMAGE> : " + Stars(3) + "\n<CRITICAL> : " + Stars(3) + "\nRANGE : " + Stars(3)},
      {9, 3, 4, "<DAMAGE> : " + Stars(4) + "\n<CRITICAL> : " + Stars(4) + "\nRANGE : " + Stars(4)},
      // Values the grades do not know, and the range class the store never grades.
      {4, 5, 5, "<DAMAGE> : ???\n<CRITICAL> : ???\nRANGE : ???"},
      {0, 0, 0, "<DAMAGE> : ???\n<CRITICAL> : ???\nRANGE : ???"},
  };
  for (const Case& c : cases) {
    WeaponMainInfo info;
    info.damage = c.damage;
    info.criticalChance = c.critical;
    info.rangeType = c.range;
    EXPECT_EQ(WeaponStatsText(&info, false, nullptr, Bracket), c.expected) << c.damage << "/" << c.range;
  }
}

// The mean of the two speeds is an interval, so smaller is better: up to 0.25 earns four stars, up
// to 0.5 three, up to 0.75 two, and anything longer one. The pair 0.5 and 1.0 averages exactly
// 0.75 and keeps two stars, while 0.5 and 1.01 averages 0.755 and drops to one.
TEST(CatalogueText, GunsGradeTheirMeanShotIntervalInsteadOfRange) {
  struct Case {
    float minSpeed, maxSpeed;
    int stars;
  };
  const Case cases[] = {{0.5f, 0.5f, 3},   {0.75f, 0.75f, 2}, {0.7f, 0.8f, 2},   {0.8f, 0.8f, 1},
                        {0.25f, 0.25f, 4}, {0.2f, 0.32f, 3},  {0.1f, 0.3f, 4},   {0.5f, 1.0f, 2}, {0.5f, 1.01f, 1},
                        {1.0f, 2.0f, 1},   {0.0f, 0.0f, 4}};
  for (const Case& c : cases) {
    WeaponMainInfo info;
    info.damage = 5;
    info.criticalChance = 6;
    // Would earn four stars on a RANGE line, so a text that still graded range would not match the
    // expected F.RATE line.
    info.rangeType = 4;
    SpawnBullet gun;
    gun.MinSpeed = c.minSpeed;
    gun.MaxSpeed = c.maxSpeed;
    EXPECT_EQ(WeaponStatsText(&info, true, &gun, Bracket),
              "<DAMAGE> : " + Stars(2) + "\n<CRITICAL> : " + Stars(3) + "\nF.RATE : " + Stars(c.stars))
        << c.minSpeed << ".." << c.maxSpeed;
  }
}

// A null stats record stands for fists. Damage and critical then get a fixed single star, and
// range has nothing to grade.
TEST(CatalogueText, BareFistsGetOneStarAndAnUnknownRange) {
  EXPECT_EQ(WeaponStatsText(nullptr, false, nullptr, Bracket),
            "<DAMAGE> : " + Stars(1) + "\n<CRITICAL> : " + Stars(1) + "\nRANGE : ???");
  // A gun tab without a stats record is still bare fists.
  EXPECT_EQ(WeaponStatsText(nullptr, true, nullptr, Bracket),
            "<DAMAGE> : " + Stars(1) + "\n<CRITICAL> : " + Stars(1) + "\nRANGE : ???");
}

}  // namespace
}  // namespace rb
