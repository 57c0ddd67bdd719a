#pragma once
// The arithmetic of the arena hazards, kept free of the engine so it can be checked on its own.
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"

namespace rb::hazard {

/// Which of a timetable's two trains runs `seconds` after its first frame: 0 for none (the first
/// 10 s), else 1 or 2. The cycle is 30 s: the first train runs 10 s, then the second 20 s.
int RunningTrain(double seconds);

/// Where a fighter leaves a portal: beside the partner's centre line, `side` (−1 or +1) times
/// 2.5 along its right axis and `along` along its forward axis.
Vec3 PortalExit(const Vec3& partner, const Vec3& right, const Vec3& forward, int side, float along);

/// The pull of a warp on a body at `body`: towards the warp's point wobbled `noise` along its
/// up axis, scaled by the (negative) strength `amount`, so farther bodies are pulled harder.
Vec3 WarpPull(const Vec3& body, const Vec3& warp, const Vec3& warpUp, int noise, int amount);

/// A body's linear and angular drag.
struct Drag {
  float linear = 0.0f;
  float angular = 0.05f;
};
/// The drag a freezer gives a body with `d`; nothing for a body it must leave alone (one already
/// frozen, slowed by water or set to other values).
std::optional<Drag> Frozen(const Drag& d);
/// The drag a frozen body gets back when thawed; nothing when `d` is not a freezer's.
std::optional<Drag> Thawed(const Drag& d);
/// A body's drag after one more physics step in water: it grows by 0.1 up to 5.
float SoakedDrag(float drag);

/// The two drop pools of a parachute spawner, as indices into the item catalogue.
struct DropPools {
  std::vector<int> general;  ///< what the user owns (every item on a first run)
  std::vector<int> stage;    ///< the items the running stage unlocks (every item on a first run)
};
DropPools BuildDropPools(int itemCount, bool firstRun, const std::vector<int>& itemUnlock,
                         const std::vector<int>& itemUnlockStage, int runningStage);
/// The bounds of the wait between two drops, in seconds.
struct Interval {
  float min = 0.0f;
  float max = 0.0f;
};
Interval DropInterval(bool firstRun);

/// The speed limiter: a velocity faster than 60 is cut to at most 85 (so 60..85 pass unchanged).
Vec3 LimitedVelocity(const Vec3& v);

}  // namespace rb::hazard
