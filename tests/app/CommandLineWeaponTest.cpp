/*
 * Checks that ParseCommandLine accepts --weapon with a --mode, stores the number, and refuses it
 * without a mode, without a value or with anything but a whole number from 0 up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rb {
namespace {

struct WeaponFlagCase {
  std::vector<std::string> args;
  bool ok;
  int weapon;             // when ok (-1: no --weapon)
  const char* errorPart;  // when not ok
};

class CommandLineWeapon : public ::testing::TestWithParam<WeaponFlagCase> {};

TEST_P(CommandLineWeapon, ArmsTheFightersOfADirectStartOnly) {
  const WeaponFlagCase& c = GetParam();
  CommandLine cl;
  std::string error;
  ASSERT_EQ(ParseCommandLine(c.args, cl, error), c.ok) << error;
  // Weapon 0 is a valid choice, so an absent flag reads as -1, which the parser itself refuses and
  // so cannot be mistaken for a parsed value.
  if (c.ok) EXPECT_EQ(cl.weapon.value_or(-1), c.weapon);
  else EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

// Without a name generator the cases are numbered from 0 in this order, so inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineWeapon,
    ::testing::Values(WeaponFlagCase{{"--mode", "2", "--weapon", "17"}, true, 17, ""},
                      WeaponFlagCase{{"--weapon", "0", "--mode", "1", "--stage", "3"}, true, 0, ""},
                      WeaponFlagCase{{"--mode", "2"}, true, -1, ""},
                      WeaponFlagCase{{"--mode", "2", "--weapon", "-1"}, false, 0, "whole number"},
                      WeaponFlagCase{{"--mode", "2", "--weapon", "chainsaw"}, false, 0, "whole number"},
                      WeaponFlagCase{{"--mode", "2", "--weapon"}, false, 0, "needs a value"},
                      WeaponFlagCase{{"--weapon", "17"}, false, 0, "--mode"}));

}  // namespace
}  // namespace rb
