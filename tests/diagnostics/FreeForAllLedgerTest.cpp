/*
 * Feeds FreeForAllLedger one sample per minute of a ten-fighter match and checks which complaints
 * come back. The first minute sets the level for the scene counts, and the highest value of the
 * warm-up sets it for memory, so samples have to be added in order. Most cases start from the same
 * healthy minute and change one thing, which ties a complaint to its cause. MedianCounts, which
 * boils a minute of per-second counts down to one set, is checked on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/FreeForAllLedger.h"

namespace rb {
namespace {

constexpr int kFighters = 10;

// A minute of a healthy match: ten fighters in, kills going on, the counts of a death match.
FreeForAllSample Minute(int minute) {
  // Totals run on from the start of the match, so each minute brings eight new kills. Respawns
  // trail deaths by two, which matches the eight of ten alive. The counts are filled by position,
  // so their order must follow the struct: 130 is the joints and the last 10 the agents.
  FreeForAllSample s;
  s.minute = minute;
  s.kills = 8 * minute;
  s.deaths = s.kills;
  s.respawns = s.kills - 2;
  s.fighters = kFighters;
  s.alive = 8;
  s.counts = {700, 2000, 30, 190, 130, 10};
  s.residentMB = 60.0;
  return s;
}

// Finds a part of a line, so the cases can name just the start of a message and leave out its
// figures.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& l : lines)
    if (l.find(what) != std::string::npos) return true;
  return false;
}

// A count may grow by a tenth plus one per fighter. Objects: 700 + 70 + 10 = 780, so 779 passes
// and 781 breaks. Routines: 30 + 3 + 10 = 43, so 43 passes and 44 breaks.
TEST(FreeForAllLedger, JudgesEachMinuteAgainstTheFirst) {
  struct Case {
    const char* name;
    int minute;                            // the minute that is changed (the others are healthy)
    void (*change)(FreeForAllSample&);
    const char* broken;                    // empty: nothing may break
  };
  // The changed minute is never the first, which would shift the level the others are judged by.
  // In the case without a kill, minute 8 repeats minute 7's total of 56; minute 9 brings 72, so
  // the complaint does not return.
  const Case cases[] = {
      {"a healthy match", 8, [](FreeForAllSample&) {}, ""},
      {"counts within the margin", 8,
       [](FreeForAllSample& s) {
         s.counts.objects = 779;   // 700 + 10 % + one per fighter
         s.counts.routines = 43;   // a few dozen: the one-per-fighter floor covers a respawn's routines
       },
       ""},
      {"objects leaked", 8, [](FreeForAllSample& s) { s.counts.objects = 781; }, "scene objects grew from 700"},
      {"components leaked", 8, [](FreeForAllSample& s) { s.counts.components = 2300; }, "components grew"},
      {"routines leaked", 8, [](FreeForAllSample& s) { s.counts.routines = 44; }, "routines grew"},
      {"joints leaked", 8, [](FreeForAllSample& s) { s.counts.joints = 160; }, "physics joints grew"},
      {"agents leaked", 8, [](FreeForAllSample& s) { s.counts.agents = 22; }, "navigation agents grew"},
      {"a minute without a kill", 8, [](FreeForAllSample& s) { s.kills = Minute(7).kills; }, "no kill in minute 8"},
      {"a fighter never respawned", 8, [](FreeForAllSample& s) { s.fighters = kFighters - 1; }, "fighters: 9 in the match"},
      {"a fighter too many", 2, [](FreeForAllSample& s) { s.fighters = kFighters + 1; }, "fighters: 11"},
      {"memory grew after the warm-up", 8, [](FreeForAllSample& s) { s.residentMB = 67.0; }, "resident memory grew"},
      {"memory peaks in the warm-up", 3, [](FreeForAllSample& s) { s.residentMB = 80.0; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeForAllLedger ledger(kFighters);
    std::vector<std::string> broken;
    for (int m = 1; m <= 10; ++m) {
      FreeForAllSample s = Minute(m);
      if (m == c.minute) c.change(s);
      for (const std::string& line : ledger.Add(s)) broken.push_back(line);
    }
    if (*c.broken == '\0') {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(broken.empty()) << broken.front();
    } else {
      EXPECT_TRUE(Mentions(broken, c.broken)) << (broken.empty() ? std::string("nothing broke") : broken.front());
      EXPECT_EQ(broken.size(), 1u) << "only the changed minute breaks";
    }
  }
}

// Minutes climb to 90 MB in the warm-up without a complaint. The minute after it repeats 90, no
// growth over that peak, and is the first to be judged.
TEST(FreeForAllLedger, MemoryIsJudgedOnlyAfterTheWarmUp) {
  FreeForAllLedger ledger(kFighters);
  for (int m = 1; m <= FreeForAllLedger::kWarmUpMinutes; ++m) {
    FreeForAllSample s = Minute(m);
    s.residentMB = 40.0 + 10.0 * m;  // caches fill
    EXPECT_TRUE(ledger.Add(s).empty());
  }
  EXPECT_FALSE(ledger.MemoryJudged());
  FreeForAllSample s = Minute(FreeForAllLedger::kWarmUpMinutes + 1);
  s.residentMB = 90.0;  // the warm-up's highest, 90, is the level
  EXPECT_TRUE(ledger.Add(s).empty());
  EXPECT_TRUE(ledger.MemoryJudged());
}

TEST(FreeForAllLedger, MedianIgnoresASpikeOfOneSecond) {
  std::vector<FreeForAllCounts> seconds(59, FreeForAllCounts{700, 2000, 30, 190, 130, 10});
  seconds.push_back({5000, 9000, 400, 900, 800, 50});  // a burst of effects in one second
  const FreeForAllCounts m = MedianCounts(seconds);
  EXPECT_EQ(m.objects, 700u);
  EXPECT_EQ(m.components, 2000u);
  EXPECT_EQ(m.routines, 30u);
  EXPECT_EQ(m.agents, 10u);
  // A count that really moved moves the median.
  for (std::size_t i = 0; i < 31; ++i) seconds[i].objects = 720;
  // Now 28 values are 700, 31 are 720 and one is 5000, so both middle values of the sixty, the
  // 30th and 31st, are 720. An empty list gives zeros.
  EXPECT_EQ(MedianCounts(seconds).objects, 720u);
  EXPECT_EQ(MedianCounts({}).objects, 0u);
}

}  // namespace
}  // namespace rb
