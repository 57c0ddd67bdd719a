/*
 * Runs ParseCommandLine over a table of --adverts arguments and checks the value it stores, or
 * that the refusal names the flag. Values match by exact case, so none is taken and None refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rb {
namespace {

TEST(CommandLineAdverts, ChoosesTheHouseServiceUnlessToldNone) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* adverts;  // when ok
  };
  const Case cases[] = {{{}, true, "house"},
                        {{"--adverts", "house"}, true, "house"},
                        {{"--adverts", "none"}, true, "none"},
                        {{"--adverts", "None"}, false, ""},
                        {{"--adverts", "other"}, false, ""},
                        {{"--adverts"}, false, ""}};
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    // back() on an empty vector is undefined, so the case without arguments gets a label of its
    // own.
    const std::string line = c.args.empty() ? "(none)" : c.args.back();
    ASSERT_EQ(ParseCommandLine(c.args, cl, error), c.ok) << line << ": " << error;
    if (c.ok) {
      EXPECT_EQ(cl.adverts, c.adverts) << line;
    } else {
      EXPECT_NE(error.find("--adverts"), std::string::npos) << error;
    }
  }
  EXPECT_NE(CommandLineHelp().find("--adverts house|none"), std::string::npos);
}

}  // namespace
}  // namespace rb
