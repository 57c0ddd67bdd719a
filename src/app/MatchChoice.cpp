/*
 * Checks the match flags of the command line against the catalogue and words the refusals and the
 * help text from the same numbers. Both checks return an empty string for a valid choice, or the
 * first problem found as one line. Ranges are built from the catalogue counts, so they follow the
 * content.
 */
#include "app/MatchChoice.h"

#include <algorithm>

namespace rb {
namespace {

std::string Range(int lo, int hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// Gives 0 for a stage outside the table, negative ones included. With levels {0, 5, 7}, stage 2
// has 7 levels and stage 3 has none.
int LevelsOf(const MatchCatalogue& c, int stage) {
  return stage >= 0 && static_cast<size_t>(stage) < c.levels.size() ? c.levels[static_cast<size_t>(stage)] : 0;
}

int MostLevels(const MatchCatalogue& c) {
  int most = 0;
  for (int s = 1; s <= c.stages; ++s) most = std::max(most, LevelsOf(c, s));
  return most;
}

}  // namespace

std::string CheckMatchChoice(const CommandLine& cl, const MatchCatalogue& c) {
  const int mode = cl.mode.value_or(1);
  const bool arena = mode == 2 || mode == 3;
  if (cl.stage) {
    const int lo = arena ? 0 : 1;
    // Tested before the range, so a daily quest refuses even a stage number that exists.
    if (mode == 4) return "--stage does not go with --mode 4: a daily quest draws its own stage";
    if (*cl.stage < lo || *cl.stage > c.stages)
      return "--stage takes a stage from " + Range(lo, c.stages) + (arena ? " (0: a random open arena)" : "") +
             ", not " + std::to_string(*cl.stage);
  } else if (mode == 1) {
    return "a campaign match (--mode 1) needs --stage " + Range(1, c.stages);
  }
  // A missing stage and stage 0 both ask for a random draw, which needs at least one open arena.
  if (arena && cl.stage.value_or(0) == 0 && c.openArenas == 0)
    return "no arena is open in this profile yet (a stage opens as one when its campaign is complete): give --stage " +
           Range(1, c.stages);
  if (cl.level) {
    if (mode != 1) return "--level is for a campaign match (--mode 1)";
    // The stage is known to be given and in range here: mode 1 without one has already returned.
    const int levels = LevelsOf(c, cl.stage.value_or(0));
    if (*cl.level < 1 || *cl.level > levels)
      return "--level takes a level of stage " + std::to_string(cl.stage.value_or(0)) + " from " + Range(1, levels) +
             ", not " + std::to_string(*cl.level);
  }
  if (cl.quest) {
    if (mode != 4) return "--quest is for a daily quest (--mode 4)";
    // Quests count from 0, so with 3 quests the last valid number is 2.
    if (*cl.quest < 0 || *cl.quest >= c.quests)
      return "--quest takes a quest from " + Range(0, c.quests - 1) + ", not " + std::to_string(*cl.quest);
  }
  return {};
}

std::string CheckFreeForAllStage(int stage, const MatchCatalogue& c) {
  if (stage >= 0 && stage <= c.stages) return {};
  return "--stage takes a stage from " + Range(0, c.stages) + " (0: drawn from the seed), not " + std::to_string(stage);
}

std::string MatchRangesHelp(const MatchCatalogue& c) {
  return "                        with this content: --stage 1 to " + std::to_string(c.stages) +
         " (0 in modes 2 and 3: a random open\n"
         "                        arena), --level 1 to " + std::to_string(MostLevels(c)) +
         " (mode 1), --quest 0 to " + std::to_string(c.quests - 1) + " (mode 4)\n";
}

}  // namespace rb
