/*
 * Parses the arguments, then prints help or the version, or runs the application and returns its
 * result as the exit status. Arguments that fail to parse give 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rb::CommandLine cl;
  std::string error;
  if (!rb::ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
    return 2;
  }
  if (cl.showHelp) {
    // The help text includes ranges that an Application has to supply.
    const std::string ranges = rb::Application(cl).MatchRanges();
    std::fputs(rb::CommandLineHelp(ranges).c_str(), stdout);
    return 0;
  }
  if (cl.showVersion) {
    std::printf("ragbrawl %s\n", RB_VERSION);
    return 0;
  }
  rb::Application app(cl);
  return app.Run();
}
