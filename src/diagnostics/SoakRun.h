#pragma once
// The long run that guards the game: every mode on every stage, headless, with the autopilot
// playing the user's side and the invariant monitor watching every physics step; the scene count
// of live objects and the resident memory are compared across matches for leaks.
#include <cstdint>
#include <functional>

namespace rb {

class Engine;
class MatchHost;

struct SoakPlan {
  double minutes = 30.0;  ///< simulated minutes in all
  uint64_t seed = 1;      ///< varies each match's seed and where the rotation starts
};

/// Resident memory now, in MB.
double ResidentMB();

/// Plays the plan, printing one line per match and a verdict; 0 when every invariant held, 1
/// otherwise (each broken line names the seed that replays the match). `frame` runs one frame.
int RunSoak(Engine& engine, MatchHost& game, const std::function<void()>& frame, const SoakPlan& plan);

}  // namespace rb
