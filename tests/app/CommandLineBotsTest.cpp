/*
 * Checks through one parameterised test that ParseCommandLine takes --bots only together with
 * --mode 2, in either order, and only from 9 to 99. Each BotsCase supplies the arguments and
 * either the expected count or a fragment of the error, and Words turns the same arguments into
 * the test's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rb {
namespace {

struct BotsCase {
  std::vector<std::string> args;
  bool ok;
  int bots;                 // when ok (0: no --bots)
  const char* errorPart;    // when not ok
};

// "--mode 2 --bots 19" reads as mode_2_bots_19 in test names and failures.
std::string Words(const BotsCase& c) {
  std::string out;
  // rfind with position 0 matches only at the start, so just a leading "--" is cut; GoogleTest
  // names may not hold dashes.
  for (const std::string& a : c.args) out += (out.empty() ? "" : "_") + (a.rfind("--", 0) == 0 ? a.substr(2) : a);
  return out;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BotsCase.
void PrintTo(const BotsCase& c, std::ostream* os) { *os << Words(c); }

class CommandLineBots : public ::testing::TestWithParam<BotsCase> {};

TEST_P(CommandLineBots, TakesACountForADeathMatchOnly) {
  const BotsCase& c = GetParam();
  CommandLine cl;
  std::string error;
  ASSERT_EQ(ParseCommandLine(c.args, cl, error), c.ok) << error;
  if (c.ok) {
    EXPECT_EQ(cl.bots.value_or(0), c.bots);
    EXPECT_EQ(cl.mode, 2);
  } else {
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBots,
    ::testing::Values(BotsCase{{"--mode", "2", "--bots", "19"}, true, 19, ""},
                      BotsCase{{"--bots", "9", "--mode", "2"}, true, 9, ""},
                      BotsCase{{"--mode", "2"}, true, 0, ""},
                      BotsCase{{"--mode", "2", "--bots", "8"}, false, 0, "from 9 to 99"},
                      BotsCase{{"--mode", "2", "--bots", "100"}, false, 0, "from 9 to 99"},
                      BotsCase{{"--mode", "2", "--bots"}, false, 0, "needs a value"},
                      BotsCase{{"--bots", "12"}, false, 0, "--mode 2"},
                      BotsCase{{"--mode", "3", "--bots", "12"}, false, 0, "--mode 2"}),
    [](const ::testing::TestParamInfo<BotsCase>& p) { return Words(p.param); });

}  // namespace
}  // namespace rb
