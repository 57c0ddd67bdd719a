#pragma once
// The minute-by-minute record of one long free-for-all, and its judgement: kills keep happening,
// every fighter stays in the match (alive or waiting for its respawn), and what the match holds
// (scene objects, components, routines, physics colliders and joints, navigation agents) comes
// back to the level of its first minute. Fighters die and come back all the time and hits throw
// effects about, so each minute is judged by the medians of a sample a second, within a margin;
// with some nine deaths a minute, a leak of one object per death outgrows it in ten minutes.
#include <cstddef>
#include <string>
#include <vector>

namespace rb {

struct FreeForAllCounts {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t routines = 0;
  std::size_t colliders = 0;
  std::size_t joints = 0;
  std::size_t agents = 0;  ///< navigation agents
};

struct FreeForAllSample {
  int minute = 0;
  int kills = 0;     ///< kills credited to a fighter so far
  int deaths = 0;    ///< so far
  int respawns = 0;  ///< so far
  int fighters = 0;  ///< fighter copies in the match, alive or waiting for their respawn
  int alive = 0;
  FreeForAllCounts counts;  ///< the minute's medians
  double residentMB = 0.0;
};

/// The median of each count over a minute's samples (a body waiting for its respawn or a burst
/// of hit effects moves a single sample, not the middle of sixty).
[[nodiscard]] FreeForAllCounts MedianCounts(const std::vector<FreeForAllCounts>& samples);

class FreeForAllLedger {
 public:
  /// A minute's counts may exceed the first minute's by this share of them, plus one per fighter
  /// (so that a count of a few dozen, such as the routines, does not trip over one respawn) ...
  static constexpr double kCountGrowth = 0.10;
  /// ... and memory that of the warm-up minutes by this share, judged only after them (the first
  /// minutes fill caches).
  static constexpr double kMemoryGrowth = 0.10;
  static constexpr int kWarmUpMinutes = 5;

  /// `fighters`: how many fighters the match holds at every moment.
  explicit FreeForAllLedger(int fighters) : fighters_(fighters) {}

  /// Records one minute's sample (minutes in order from 1) and returns what it broke.
  std::vector<std::string> Add(const FreeForAllSample& sample);
  const std::vector<FreeForAllSample>& Samples() const { return samples_; }
  /// True once the run was long enough for the memory to be judged.
  bool MemoryJudged() const { return static_cast<int>(samples_.size()) > kWarmUpMinutes; }

 private:
  int fighters_;
  std::vector<FreeForAllSample> samples_;
  double warmMB_ = 0.0;
};

}  // namespace rb
