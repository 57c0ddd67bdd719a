#pragma once
// The arithmetic of the result screens: what a match pays, how fast the level progress and the
// stage bar move, and where the boss-level markers sit on the stage bar.
#include <optional>

namespace rb::screen_rules {

/// Gems a match pays for the user's score: three for every whole ten points.
[[nodiscard]] int GemsForScore(int score);
/// Level progress still to add, kept divided by kProgressShare (about score / 10 is paid in all).
[[nodiscard]] float ExpForScore(int score);
/// Share of `exp` that reaches the level progress, and `exp` used per second.
inline constexpr float kProgressShare = 0.3f;
inline constexpr float kExpPerSecond = 85.0f;

/// The stage bar (0 to 100) before level `level` of a stage of `length` levels.
[[nodiscard]] float StageBarBefore(int level, int length);
/// The stage bar once level `level` is cleared.
[[nodiscard]] float StageBarAfter(int level, int length);
/// The stage bar's growth in a frame of `dt` seconds from `value` toward `target` (never past it).
[[nodiscard]] float StageBarStep(float value, float target, float dt);

/// The stage bar's length in canvas units, along which the boss markers are placed.
inline constexpr float kStageBarUnits = 650.0f;
/// Where the marker of boss `k` (0, 1, 2: levels 5, 10, 15) sits along the bar of a stage of
/// `length` levels, in units from its start; none when the stage is too short for that boss.
[[nodiscard]] std::optional<float> BossMarkerAt(int k, int length);
/// A marker at `units` along the bar counts as reached (takes the fill colour) once the bar's
/// value is within 5 of it.
[[nodiscard]] bool MarkerReached(float units, float barValue);

/// The next value a counting label shows on its way from `shown` up to `target`: it gets there in
/// about 40 frames, at least one a frame.
[[nodiscard]] int CountUpStep(int shown, int target);

}  // namespace rb::screen_rules
