#pragma once
// The executable's flags. Unknown flags and bad values are a one-line error (exit code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rb {

struct CommandLine {
  bool headless = false;
  bool fullscreen = false;
  bool showVersion = false;
  bool showHelp = false;
  bool autopilot = false;
  bool checkInvariants = false;  ///< a direct start watched by the invariant monitor (verdict in the report)
  bool passTimes = false;        ///< windowed: time each render pass and the swap (means in the report)
  std::string profileDir;   // empty: the default profile folder
  std::string assetsDir;    // empty: the assets beside the executable's source tree
  std::optional<uint64_t> seed;
  std::string scene;
  std::optional<int> mode, stage, level, quest;
  std::optional<int> bots;  ///< death-match bots in all (--mode 2 only; the director's nine and more)
  std::optional<int> weaponTab;  ///< every fighter of a direct start armed from this store tab (1 to 3)
  std::optional<int> weapon;     ///< every fighter of a direct start armed with this catalogue weapon
  std::optional<double> seconds;
  std::optional<double> soakMinutes;
  std::optional<double> freeForAllMinutes;  ///< one long death match (--stage picks its stage)
  std::optional<int64_t> frames;
  std::string scenario;
  std::string report;
  std::string adverts = "house";  ///< "house" (the game's own showcases) or "none"
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowSizeGiven = false;  ///< --window was on the line (headless runs then use its shape)
};

/// Parses argv; false with a one-line `error` for an unknown flag or a bad value.
[[nodiscard]] bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
/// The text --help prints; `matchRanges` (the content's ranges of --stage, --level and --quest)
/// follows the --mode entry.
std::string CommandLineHelp(const std::string& matchRanges = {});

}  // namespace rb
