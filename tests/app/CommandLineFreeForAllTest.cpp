/*
 * Checks that a free-for-all run parses its minutes, takes a seed or a stage beside them, and is
 * refused together with another kind of run. One table drives a single test, and an empty
 * errorPart marks the rows that must parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rb {
namespace {

TEST(CommandLineFreeForAll, TakesMinutesAndAStageButNoOtherRun) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;  // empty: accepted
    double minutes;
    int stage;              // 0: none given
  };
  const Case cases[] = {
      {{"--headless", "--free-for-all", "30", "--seed", "5"}, "", 30.0, 0},
      {{"--free-for-all", "2.5", "--stage", "4"}, "", 2.5, 4},
      {{"--free-for-all", "0"}, "number of simulated minutes", 0, 0},
      {{"--free-for-all", "ten"}, "number of simulated minutes", 0, 0},
      {{"--free-for-all"}, "needs a value", 0, 0},
      {{"--free-for-all", "3", "--soak", "3"}, "a run of its own", 0, 0},
      {{"--free-for-all", "3", "--mode", "2"}, "a run of its own", 0, 0},
      {{"--scenario", "x.scn", "--free-for-all", "3"}, "a run of its own", 0, 0},
  };
  for (const Case& c : cases) {
    // Names the failing row by its first two arguments; the size check covers the row that holds
    // the option alone.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    CommandLine cl;
    std::string error;
    const bool ok = ParseCommandLine(c.args, cl, error);
    if (*c.errorPart == '\0') {
      ASSERT_TRUE(ok) << error;
      // A missing value reads as -1, which matches no accepted row, so an option that was dropped
      // fails here.
      EXPECT_EQ(cl.freeForAllMinutes.value_or(-1.0), c.minutes);
      EXPECT_EQ(cl.stage.value_or(0), c.stage);
      EXPECT_FALSE(cl.soakMinutes.has_value());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace rb
