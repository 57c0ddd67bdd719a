/*
 * Covers the two steps a match choice passes through: ParseCommandLine applies limits that hold
 * for any catalogue, then CheckMatchChoice compares the parsed values with the stages, levels,
 * quests and open arenas of a MatchCatalogue. Both report a refusal as text, and an empty string
 * from the second step means accepted. The help text and the free-for-all stage are checked
 * against the same made-up catalogue, while the run lengths need the parser alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MatchChoice.h"

namespace rb {
namespace {

// Eight stages of fifteen levels and 36 quests, as the shipped catalogue has; stage 6 is shorter
// so a level is checked against its own stage.
MatchCatalogue Catalogue(int openArenas) {
  MatchCatalogue c;
  c.stages = 8;
  // Indexed by stage number, so entry 0 is a filler and eight stages need nine entries; stage 6
  // has 5 levels.
  c.levels = {0, 15, 15, 15, 15, 15, 5, 15, 15};
  c.quests = 36;
  c.openArenas = openArenas;
  return c;
}

TEST(MatchChoice, EveryValueIsCheckedAgainstTheCatalogue) {
  struct Case {
    std::vector<std::string> args;
    int openArenas;
    const char* error;  // empty: accepted
  };
  // Stages and levels count from 1 but quests from 0, so with 36 quests 35 is the last and 36 is
  // refused. The open arena count matters when no stage is named: --mode 2 alone passes with 1 and
  // fails with 0.
  const std::vector<Case> cases = {
      {{"--mode", "1", "--stage", "2", "--level", "15"}, 0, ""},
      {{"--stage", "8"}, 0, ""},  // a campaign match at its first level
      {{"--mode", "2", "--stage", "4"}, 0, ""},
      {{"--mode", "3", "--stage", "0"}, 2, ""},
      {{"--mode", "2"}, 1, ""},
      {{"--mode", "4", "--quest", "35"}, 0, ""},
      {{"--mode", "4"}, 0, ""},
      {{"--mode", "0"}, 0, ""},
      {{"--stage", "99"}, 0, "--stage takes a stage from 1 to 8, not 99"},
      {{"--stage", "0"}, 0, "--stage takes a stage from 1 to 8, not 0"},
      {{"--mode", "2", "--stage", "9"}, 0, "--stage takes a stage from 0 to 8 (0: a random open arena), not 9"},
      {{"--level", "5"}, 0, "a campaign match (--mode 1) needs --stage 1 to 8"},
      {{"--mode", "1", "--stage", "1", "--level", "99"}, 0, "--level takes a level of stage 1 from 1 to 15, not 99"},
      {{"--mode", "1", "--stage", "6", "--level", "6"}, 0, "--level takes a level of stage 6 from 1 to 5, not 6"},
      {{"--mode", "1", "--stage", "1", "--level", "0"}, 0, "--level takes a level of stage 1 from 1 to 15, not 0"},
      {{"--mode", "2", "--stage", "2", "--level", "3"}, 0, "--level is for a campaign match (--mode 1)"},
      {{"--mode", "4", "--quest", "36"}, 0, "--quest takes a quest from 0 to 35, not 36"},
      {{"--mode", "4", "--quest", "999"}, 0, "--quest takes a quest from 0 to 35, not 999"},
      {{"--mode", "2", "--stage", "2", "--quest", "3"}, 0, "--quest is for a daily quest (--mode 4)"},
      {{"--mode", "4", "--stage", "2"}, 0, "--stage does not go with --mode 4"},
      {{"--mode", "2"}, 0, "no arena is open in this profile yet"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    CommandLine cl;
    std::string error;
    // Parsing has to succeed even for the refused choices: --stage 99 is within the parser's own
    // limit of 999, so the refusal must come from the catalogue check.
    ASSERT_TRUE(ParseCommandLine(c.args, cl, error)) << joined << error;
    const std::string problem = CheckMatchChoice(cl, Catalogue(c.openArenas));
    if (*c.error == 0) {
      EXPECT_EQ(problem, "") << joined;
    } else {
      // Position 0 makes this a prefix comparison, so a message may go on after the expected text.
      EXPECT_EQ(problem.rfind(c.error, 0), 0u) << joined << "\n  got: " << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(MatchChoice, AFreeForAllTakesAStageOrDrawsOne) {
  // Stage 0 passes here even with no open arena, unlike a --mode 2 match that names no stage.
  EXPECT_EQ(CheckFreeForAllStage(0, Catalogue(0)), "");
  EXPECT_EQ(CheckFreeForAllStage(8, Catalogue(0)), "");
  EXPECT_EQ(CheckFreeForAllStage(9, Catalogue(0)), "--stage takes a stage from 0 to 8 (0: drawn from the seed), not 9");
}

TEST(MatchChoice, HelpGivesTheCatalogueRanges) {
  const std::string help = CommandLineHelp(MatchRangesHelp(Catalogue(0)));
  for (const char* part : {"--stage 1 to 8", "--level 1 to 15 (mode 1)", "--quest 0 to 35 (mode 4)"})
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  EXPECT_LT(help.find("--stage 1 to 8"), help.find("--bots N")) << "beside the --mode entry";
}

TEST(CommandLineLengths, RunLengthsThatCannotBeCountedInFramesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  // The bounds are inclusive, as 3e10 seconds shows. The --frames value is the largest signed
  // 64-bit integer, so it is refused although it would fit such a type.
  const std::vector<Case> cases = {
      {{"--seconds", "30"}, ""},
      {{"--seconds", "3e10"}, ""},
      {{"--seconds", "1e300"}, "--seconds takes a number of seconds from 0 to 3e+10, not \"1e300\""},
      {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
      {{"--seconds", "-1"}, "--seconds takes a number of seconds"},
      {{"--soak", "1e300"}, "--soak takes a number of simulated minutes above 0, up to 5e+08"},
      {{"--free-for-all", "1e300"}, "--free-for-all takes a number of simulated minutes above 0, up to 5e+08"},
      {{"--frames", "9223372036854775807"}, "--frames takes a whole number from 0 to"},
      {{"--stage", "1000"}, "--stage takes a whole number from 0 to 999"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    const bool ok = ParseCommandLine(c.args, cl, error);
    // Each case must hold a flag and a value, because both are indexed for the message.
    EXPECT_EQ(ok, *c.error == 0) << c.args[0] << " " << c.args[1] << ": " << error;
    if (!ok) {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace rb
