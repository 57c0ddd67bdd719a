#pragma once
// The long free-for-all (the executable's --free-for-all MINUTES): one death match on one stage
// that runs for MINUTES simulated minutes instead of its two, with dismemberment off, fists and
// melee weapons only, the autopilot in the user's place and the dead coming back as the game
// brings them back. The invariant monitor watches every physics step; every simulated minute the
// ledger takes a sample (kills, respawns, what the match holds, memory) and judges it.
#include <cstdint>
#include <functional>
#include <vector>

namespace rb {

class Engine;
class MatchHost;

struct FreeForAllPlan {
  double minutes = 30.0;  ///< simulated minutes of fighting
  uint64_t seed = 1;
  int stage = 0;          ///< the death match's stage; 0: drawn from the seed
  /// The weapons the bots draw from; empty: the fists and the melee weapons.
  std::vector<int> weapons;
};

/// Plays the plan from the first scene, printing one line per minute and a verdict; 0 when every
/// invariant held, 1 otherwise. `frame` runs one frame.
int RunFreeForAll(Engine& engine, MatchHost& game, const std::function<void()>& frame, const FreeForAllPlan& plan);

}  // namespace rb
