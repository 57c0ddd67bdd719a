/*
 * Pure functions that turn scores, levels and frame times into rewards and bar positions; they
 * keep no state, so callers hold the running values.
 */
#include "ui/match/ScreenRules.h"

#include <algorithm>

namespace rb::screen_rules {

// The integer division comes first and drops the odd points: 57 gives 5 * 3 = 15. A negative score
// pays nothing.
int GemsForScore(int score) { return std::max(score, 0) / 10 * 3; }

float ExpForScore(int score) { return static_cast<float>(score) / 3.0f; }

float StageBarBefore(int level, int length) {
  if (length <= 0) return 0.0f;
  return static_cast<float>(level - 1) / static_cast<float>(length) * 100.0f;
}

float StageBarAfter(int level, int length) {
  if (length <= 0) return 0.0f;
  return static_cast<float>(level) / static_cast<float>(length) * 100.0f;
}

float StageBarStep(float value, float target, float dt) {
  if (value >= target) return value;
  // Fast while far off, slow for the last half point, so the bar eases onto its mark.
  const float rate = target - value >= 0.5f ? 60.0f * 0.5f : 60.0f * 0.1f;
  return std::min(value + dt * rate, target);
}

std::optional<float> BossMarkerAt(int k, int length) {
  static constexpr int kBossLevelsBefore[] = {4, 9, 14};
  // With k = 1 a length of 9 gives no marker, while a length of 10 puts it at 650 / 10 * 9 = 585
  // units.
  if (k < 0 || k > 2 || length <= kBossLevelsBefore[k] || length <= 0) return std::nullopt;
  return kStageBarUnits / static_cast<float>(length) * static_cast<float>(kBossLevelsBefore[k]);
}

// A marker at 585 units stands at 90 on the bar's scale, so it counts from a bar value of 85.
bool MarkerReached(float units, float barValue) { return units / kStageBarUnits * 100.0f <= barValue + 5.0f; }

int CountUpStep(int shown, int target) {
  if (shown >= target) return target;
  // Adding 39 rounds the fortieth up: a target of 100 moves 3 a frame and arrives in 34 frames.
  return std::min(target, shown + std::max(1, (target + 39) / 40));
}

}  // namespace rb::screen_rules
