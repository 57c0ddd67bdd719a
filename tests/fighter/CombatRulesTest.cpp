// The pure rules of fighting: critical odds and rolls, knock-back, credit, knock-out extension,
// impact threshold, and the exact texts of combo, kill and streak labels.
#include <gtest/gtest.h>

#include <string>

#include "fighter/CombatRules.h"
#include "platform/system/Random.h"

namespace rb {
namespace {

// Brackets every key, so a test sees both which key was looked up and that it was looked up.
std::string Bracket(std::string_view key) { return "[" + std::string(key) + "]"; }

// The odds are immunity × factor rounded to a whole n, and exact halves go to the even neighbour.
// Plain rounding up would turn 2.5 into 3 and 4.5 into 5, making those criticals rarer.
TEST(CombatRules, CriticalOddsRoundTheProductHalfToEven) {
  struct Case {
    float immunity;
    float factor;
    int n;
  };
  const Case cases[] = {
      {0.1f, 10.0f, 1},   // a weapon that can never crit this fighter
      {1.0f, 20.0f, 20},  // a punch on a normal skin
      {1.0f, 5.0f, 5},    // an item
      {0.25f, 10.0f, 2},  // 2.5 goes down to the even 2
      {0.35f, 10.0f, 4},  // 3.5 goes up to the even 4
      {0.5f, 3.0f, 2},    // 1.5 goes up to 2
      {1.5f, 3.0f, 4},    // 4.5 goes down to 4
      {0.3f, 12.0f, 4},   // 3.6
      {0.0f, 20.0f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CriticalOdds(c.immunity, c.factor), c.n) << c.immunity << " x " << c.factor;
}

// Odds of 1 do not mean a certain hit: every n below 2 means never. The overload with two floats
// goes through the same odds, and 0.1 × 10 rounds to 1, so it cannot hit either.
TEST(CombatRules, CriticalRollsNeverHitBelowOddsOfTwoAndHitOneInN) {
  Random random(7);
  for (int n : {-3, 0, 1}) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += RollCritical(n, random) ? 1 : 0;
    EXPECT_EQ(hits, 0) << "n " << n;
  }
  EXPECT_FALSE(RollCritical(0.1f, 10.0f, random));

  struct Case {
    int n;
    double low;
    double high;
  };
  // 40000 rolls: the observed rate stays well inside these bounds for a fair 1 in n.
  for (const Case& c : {Case{2, 0.47, 0.53}, Case{5, 0.18, 0.22}, Case{20, 0.04, 0.06}}) {
    // At n = 20 about 2000 hits are expected and 1600 to 2400 pass. The generator is seeded with
    // 7, so the result is the same on each run; another seed or an extra roll earlier shifts the
    // whole sequence.
    int hits = 0;
    constexpr int kRolls = 40000;
    for (int i = 0; i < kRolls; ++i) hits += RollCritical(c.n, random) ? 1 : 0;
    const double rate = static_cast<double>(hits) / kRolls;
    EXPECT_GT(rate, c.low) << "n " << c.n;
    EXPECT_LT(rate, c.high) << "n " << c.n;
  }
}

// The strength is 5500 × (1 + mass) with the mass held between 0 and 1, plus 300 for a critical.
// Mass 0.5 gives 8250, or 8550 with a critical; 85 counts as 1 and gives 11000. No body at all and
// a negative mass both leave the bare 5500. The critical part is added after the scaling, so it
// does not grow with the mass.
TEST(CombatRules, KnockBackGrowsWithTheOtherBodysMassUpToItsCapAndWithACritical) {
  struct Case {
    bool critical;
    std::optional<float> mass;
    float strength;
  };
  const Case cases[] = {
      {false, std::nullopt, 5500.0f}, {true, std::nullopt, 5800.0f}, {false, 0.5f, 8250.0f},
      {true, 0.5f, 8550.0f},          {false, 1.0f, 11000.0f},       {false, 85.0f, 11000.0f},
      {false, -2.0f, 5500.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(KnockBackStrength(c.critical, c.mass), c.strength);
}

// The half is cut down to a whole number before the limits apply: 15 gives 7 and 199 gives 99. 300
// would give 150 and is held at 100, while zero and negative damage still earn 1.
TEST(CombatRules, HitCreditIsHalfTheDamageBetweenOneAndAHundred) {
  const std::pair<int, int> cases[] = {{1, 1},  {0, 1},  {2, 1},     {3, 1},     {10, 5},
                                       {15, 7}, {199, 99}, {200, 100}, {300, 100}, {-5, 1}};
  for (const auto& [damage, credit] : cases) EXPECT_EQ(HitCredit(damage), credit) << damage;
}

// Below ten, two seconds are added. The test is on the count before the addition, so 9 becomes 11,
// over the limit, while 10 and 11 stay put.
TEST(CombatRules, AKnockOutWhileOutLengthensItOnlyBelowTenSeconds) {
  const std::pair<int, int> cases[] = {{3, 5}, {5, 7}, {9, 11}, {10, 10}, {11, 11}};
  for (const auto& [before, after] : cases) EXPECT_EQ(ExtendedSleepCount(before), after) << before;
}

// The force is impulse / dt, and its length must exceed the threshold: 17001 / 0.02 = 850050 does.
// In the diagonal case each axis alone gives only 605000, but the length is about 855600. A step
// of 0 must be caught before the division.
TEST(CombatRules, OnlyAnImpactAbove850000PerSecondKnocksOut) {
  struct Case {
    Vec3 impulse;
    float dt;
    bool hard;
  };
  const Case cases[] = {
      {Vec3(0, 17000.0f, 0), 0.02f, false},  // exactly 850000: not above
      {Vec3(0, 17001.0f, 0), 0.02f, true},
      {Vec3(12100.0f, 0, 12100.0f), 0.02f, true},  // length counts, not one axis
      {Vec3(0, 1.0e9f, 0), 0.0f, false},           // no step, no measure
  };
  for (const Case& c : cases) EXPECT_EQ(MeasureImpact(c.impulse, c.dt).hard, c.hard) << c.impulse.y;
  EXPECT_FLOAT_EQ(MeasureImpact(Vec3(0, 20, 0), 0.02f).force.y, 1000.0f);
}

TEST(CombatRules, TheComboLabelShowsTheCountBeforeTheHit) {
  EXPECT_EQ(ComboLabel(0, Bracket), "0 [COMBO]");
  EXPECT_EQ(ComboLabel(12, Bracket), "12 [COMBO]");
}

// With an attacker the colour follows the attacker's team: A0FF80 for team 0, FF8180 for any
// other, even when neither side is the user's. An ordinary soldier is never named, as victim or as
// killer; the text says only "enemy", and for a soldier killed by someone the killer comes first.
// The spaces inside and around the tags are part of the expected text and differ between rows.
TEST(CombatRules, KillMessagesNameTheRightSidesInTheRightColours) {
  const KillSide user{true, false, false, 0, "Me"};
  const KillSide boss{false, true, true, 1, "Boss"};
  const KillSide soldier{false, false, true, 1, "Grunt"};
  const KillSide elite{false, false, false, 1, "Elite"};
  const KillSide ally{false, false, false, 0, "Pal"};
  const KillSide rival{false, false, false, 5, "Rival"};
  struct Case {
    const char* what;
    KillSide victim;
    // Null means the victim died without an attacker. The mode then matters: an enemy's death is
    // A0FF80 in mode 1, while in modes 0 and 4 the elite gets no message at all, yet the user gets
    // one in mode 0.
    const KillSide* attacker;
    int mode;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"user by boss", user, &boss, 1, "YOU<color=#FF8180> [killed by] </color>Boss"},
      {"user by soldier", user, &soldier, 1, "YOU<color=#FF8180> [killed by enemy] </color>"},
      {"user by rival", user, &rival, 2, "YOU<color=#FF8180> [killed by] </color>Rival"},
      {"boss by user", boss, &user, 1, "Boss<color=#A0FF80> [killed by] </color>YOU"},
      {"elite by user", elite, &user, 1, "Elite<color=#A0FF80> [killed by] </color>YOU"},
      {"soldier by user", soldier, &user, 1, "YOU<color=#A0FF80> [killed an enemy]</color>"},
      {"boss by ally", boss, &ally, 1, "Boss<color=#A0FF80> [killed by] </color>Pal"},
      {"soldier by ally", soldier, &ally, 1, "Pal<color=#A0FF80> [killed an enemy] </color>"},
      {"rival by elite", rival, &elite, 2, "Rival<color=#FF8180> [killed by] </color>Elite"},
      {"ally by soldier", ally, &soldier, 1, "Pal<color=#FF8180> [killed by enemy] </color>"},
      {"ally by boss", ally, &boss, 1, "Pal<color=#FF8180> [killed by] </color>Boss"},
      {"ally by elite", ally, &elite, 4, "Pal<color=#FF8180> [killed by] </color>Elite"},
      {"user alone, tutorial", user, nullptr, 0, "YOU<color=#FF8180> [got killed] </color>"},
      {"soldier alone, campaign", soldier, nullptr, 1, "<color=#A0FF80> [Enemy got killed] </color>"},
      {"boss alone, campaign", boss, nullptr, 1, "Boss<color=#A0FF80> [got killed] </color>"},
      {"ally alone, campaign", ally, nullptr, 1, "Pal<color=#FF8180> [got killed] </color>"},
      {"rival alone, death match", rival, nullptr, 2, "Rival<color=#FF8180> [got killed] </color>"},
      {"elite alone, team battle", elite, nullptr, 3, "Elite<color=#FF8180> [got killed] </color>"},
      {"elite alone, tutorial", elite, nullptr, 0, std::nullopt},
      {"elite alone, daily quest", elite, nullptr, 4, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KillMessage(c.victim, c.attacker, c.mode, Bracket), c.message) << c.what;
}

// Green falls by 50 with each kill, from 235 at one to 35 at five, and stays there: nine kills
// look like five. The praise index chooses among five words for a single kill only; nine kills
// with praise 3 still give the rampage word.
TEST(CombatRules, StreakWordsRedderWithEveryKillAndRampageFromTheFifth) {
  struct Case {
    int kills;
    int praise;
    std::array<int, 4> rgba;
    const char* key;
  };
  const Case cases[] = {
      {1, 0, {255, 235, 0, 255}, "SPENDID!"},      {1, 1, {255, 235, 0, 255}, "GREAT!"},
      {1, 2, {255, 235, 0, 255}, "FANTASTIC!"},    {1, 3, {255, 235, 0, 255}, "AWESOME!"},
      {1, 4, {255, 235, 0, 255}, "SUPERB!"},       {2, 0, {255, 185, 0, 255}, "DOUBLE KILLS!"},
      {3, 0, {255, 135, 0, 255}, "TRIPLE KILLS!!"}, {4, 0, {255, 85, 0, 255}, "ULTRA KILLS!!!"},
      {5, 0, {255, 35, 0, 255}, "RAMPAGE!!!!"},    {9, 3, {255, 35, 0, 255}, "RAMPAGE!!!!"},
  };
  for (const Case& c : cases) {
    const StreakWord w = KillStreakWord(c.kills, c.praise);
    EXPECT_EQ(w.key, c.key) << c.kills << "/" << c.praise;
    EXPECT_EQ(w.rgba, c.rgba) << c.kills;
  }
}

// The kill counter prints its numbers as given, but the win counter adds one to both, so (0, 2)
// reads "1 / 3". Its callers pass values that count from zero.
TEST(CombatRules, CounterTexts) {
  EXPECT_EQ(KillCountText(3, 22), "3 / 22");
  EXPECT_EQ(KillCountText(0, 1), "0 / 1");
  EXPECT_EQ(WinCountText(0, 2), "1 / 3");
  EXPECT_EQ(WinCountText(2, 2), "3 / 3");
}

}  // namespace
}  // namespace rb
