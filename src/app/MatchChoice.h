#pragma once
// Whether the match the command line asks for (--mode, --stage, --level, --quest) is one the
// content's catalogue holds, and the ranges --help shows.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rb {

/// What the catalogue of the first scene's game state offers a direct start.
struct MatchCatalogue {
  int stages = 0;                ///< campaign stages 1 to stages (index 0 is the random arena)
  std::vector<int> levels;       ///< levels of each stage, by stage number (index 0 unused)
  int quests = 0;                ///< daily quests 0 to quests − 1
  int openArenas = 0;            ///< stages a death match or team battle without --stage draws from
};

/// Empty when the flags name a match of the catalogue; else one line saying which flag is wrong
/// and the range it takes. --mode defaults to 1 (campaign) as a direct start does.
std::string CheckMatchChoice(const CommandLine& cl, const MatchCatalogue& catalogue);
/// The same for the stage of a --free-for-all run (0: drawn from the seed).
std::string CheckFreeForAllStage(int stage, const MatchCatalogue& catalogue);
/// The lines --help adds about the ranges of --stage, --level and --quest.
std::string MatchRangesHelp(const MatchCatalogue& catalogue);

}  // namespace rb
