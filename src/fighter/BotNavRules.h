#pragma once
// The arithmetic of a bot's navigation proxy, apart from any scene object: the proxy's speed, which
// destination the proxy is given, the bot's small random acts, the stuck timer, the proxy mode reset,
// the stuck bot's look-ahead line, the "far" destination search and the point drawn on a mesh
// triangle. Positions are world space (y up) in metres; times in seconds.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/MathTypes.h"

namespace rb {

/// How often the bot samples its distances and may draw a random act.
inline constexpr float kNavSampleSeconds = 0.1f;
/// Proxy speed factors (× the skin's walkSpeed): 30/13, 20/13 and 10/13, as single-precision values.
inline constexpr float kProxyFastFactor = 2.3076923f;
inline constexpr float kProxyWalkFactor = 1.5384616f;
inline constexpr float kProxySlowFactor = 0.7692308f;
/// Body-to-proxy ground distances: within kProxyNear the body stands and the proxy runs off; beyond
/// kProxyLead the proxy waits for the body; beyond kProxyLost it is called back to it.
inline constexpr float kProxyNear = 0.5f;
inline constexpr float kProxyLead = 3.0f;
inline constexpr float kProxyLost = 5.0f;
/// A wander destination closer than this to the body is replaced by a new one.
inline constexpr float kWanderArrival = 5.0f;
/// The "far" search wants a destination at least this far from the body.
inline constexpr float kFarDistance = 15.0f;
/// Draws the "far" search makes before it settles for the farthest point it has seen: even where
/// only one draw in ten lands far enough, all 32 miss about 3 % of the time, and they cost little
/// next to a frame.
inline constexpr int kFarSearchDraws = 32;
/// The bot circles its target once within attackDistance minus this.
inline constexpr float kCircleMargin = 5.5f;
/// Stuck detection: a speed measure at or below kStuckVelocity counts up the timer; at kStuckSeconds
/// the stuck routine starts; otherwise the timer runs down kStuckDecay times as fast.
inline constexpr float kStuckVelocity = 0.5f;
inline constexpr float kStuckSeconds = 0.5f;
inline constexpr float kStuckDecay = 1.5f;
/// A bot whose speed measure is above this may jump at random.
inline constexpr float kRandomJumpVelocity = 0.5f;
/// A proxy off the mesh is put back on the nearest mesh point within this distance.
inline constexpr float kProxyRecoverDistance = 5.0f;
/// The stuck bot's look-ahead line: raised this high above the root, starting this far behind it.
inline constexpr float kLookAheadHeight = 3.0f;
inline constexpr float kLookAheadBehind = 1.0f;
/// Range of the look-ahead's reach ahead of the root.
inline constexpr float kLookAheadReachMin = 3.0f;
inline constexpr float kLookAheadReachMax = 5.0f;
/// The random offsets around a target (± attackDistance) are redrawn this often.
inline constexpr float kCircleRedrawSeconds = 0.25f;
/// After an obstacle episode the proxy is sent up to this far (whole metres, −10 to 9) for a while.
inline constexpr int kResetOffsetMin = -10;
inline constexpr int kResetOffsetMax = 9;
inline constexpr float kResetSeconds = 0.5f;
/// How long a bot backs its proxy up after walking into an obstacle.
inline constexpr float kReverseSeconds = 3.0f;
/// The low-obstacle episode: stand, jump, walk again, each after this long.
inline constexpr float kLowObstacleWait = 0.5f;
/// A random pause lasts between these.
inline constexpr float kIdleMinSeconds = 0.15f;
inline constexpr float kIdleMaxSeconds = 1.0f;

/// The proxy's speed factor: 0 beyond kProxyLead unless stuck (the proxy waits for the body), the
/// fast factor within kProxyNear, and otherwise by the modes: walk, slow when stuck, fast when
/// called back, walk when both.
[[nodiscard]] float ProxySpeedFactor(float navDistance, bool reverseMode, bool stuckMode);

/// Which destination the proxy is given this frame.
enum class ProxyGoal {
  ResetOffset,  ///< proxy position + the reset offset (the reset episode, called back or not)
  Body,         ///< the bot's root: the proxy comes back
  CircleTarget, ///< the target's position + the circling offset
  Target,       ///< the target's position
  NewWander,    ///< the wander point is near: pick a new one
  Wander,       ///< the wander point
};
struct ProxyGoalInputs {
  bool reverseMode = false;
  bool resetAgentPos = false;
  bool active = false;          ///< botCommand is "active"
  bool avoiding = false;
  bool hasTarget = false;
  bool targetInCircleRange = false;  ///< targetEnemyDistance <= attackDistance − kCircleMargin
  bool wanderPointNear = false;      ///< destinationDistance < kWanderArrival
};
/// The first rule that matches, in their order: called back during a reset, called back, reset,
/// chasing an active bot's target (circling it when close), wandering.
[[nodiscard]] ProxyGoal ChooseProxyGoal(const ProxyGoalInputs& in);

/// What a random act draw (0 to 99) asks for, before its own conditions are tested.
enum class BotAct { None, PickDrop, Jump, Idle };
/// 20 or 21 pick up or drop, 10 jump, 30 or 31 (30 to 35 unless active) pause.
[[nodiscard]] BotAct BotActOfDraw(int draw, bool active);

/// The stuck timer after one frame of `dt`, and whether the stuck routine starts now.
struct StuckTimerStep {
  float timer = 0.0f;
  bool start = false;
};
/// `barelyMoving`: the match runs, the speed measure is at most kStuckVelocity and the bot is
/// neither idling, sleeping nor frozen. Counts up by dt (starting the routine at kStuckSeconds), or
/// else runs down by kStuckDecay × dt while above 0.
[[nodiscard]] StuckTimerStep NextStuckTimer(float timer, bool barelyMoving, float dt);

/// The proxy modes after the reset rule: both cleared once the proxy is within kProxyNear; beyond
/// kProxyLost `reverseMode` becomes `mayCallBack` (not attacking, not idling, grounded, awake).
struct ProxyModes {
  bool reverseMode = false;
  bool stuckMode = false;
};
[[nodiscard]] ProxyModes ResetProxyModes(ProxyModes modes, float navDistance, bool mayCallBack);

/// The stuck bot's look-ahead line: from root + 3·up − forward to root + reach·forward + 3·up.
struct LineSegment {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
};
[[nodiscard]] LineSegment LookAheadLine(const Vec3& root, const Vec3& forward, const Vec3& up, float reach);

/// What decides whether a bot's physics step walks it toward its proxy.
struct BotWalkState {
  bool started = false;  ///< the match runs
  bool dead = false;
  bool sleeping = false;
  bool frozen = false;
  bool idling = false;
  bool spinning = false;
  float navDistance = 0.0f;
};
/// True when the step walks the bot: the match runs and it is alive, awake and not frozen, and it
/// either spins or is not pausing with its proxy more than kProxyNear away.
[[nodiscard]] bool BotWantsToWalk(const BotWalkState& s);

/// A turn of the body's way to its proxy closer than this (ground distance, m) counts as reached:
/// the body heads on for the next one.
inline constexpr float kPathTurnReached = 0.3f;
/// Where a walking bot heads: along `turns`, the mesh path from the body to its proxy (start
/// first, the proxy's mesh point last), the first turn after the start that the body has not
/// reached; the proxy itself once that is the path's end, or when there is no path to follow.
/// Straight at the proxy, the body would walk into the wall whose end the proxy has rounded.
[[nodiscard]] Vec3 SteerPointOnPath(const std::vector<Vec3>& turns, const Vec3& root, const Vec3& proxy);

/// Distance between two points on the ground plane (both y taken as 0).
[[nodiscard]] float GroundDistance(const Vec3& a, const Vec3& b);

/// The point lerp(lerp(a, b, r1), c, r2): inside the triangle for r1, r2 in [0, 1].
[[nodiscard]] Vec3 PointInTriangle(const Vec3& a, const Vec3& b, const Vec3& c, float r1, float r2);

/// The "far" destination: `current` when it is already kFarDistance or more from `root`; otherwise
/// up to `maxDraws` points from `draw`, the first that far away, or when none is, the farthest
/// point seen, `current` included (so a small arena ends the search instead of looping).
[[nodiscard]] Vec3 FarDestination(const Vec3& current, const Vec3& root, const std::function<Vec3()>& draw,
                                  int maxDraws = kFarSearchDraws);

}  // namespace rb
