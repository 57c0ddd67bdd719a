/*
 * Decides a navigation proxy's goal, speed and modes, and the body's way towards it, from the
 * values passed in. Nothing is remembered between calls, so the caller must store the returned
 * timer and modes and pass them back next time.
 */
#include "fighter/BotNavRules.h"

#include <glm/geometric.hpp>

namespace rb {

float ProxySpeedFactor(float navDistance, bool reverseMode, bool stuckMode) {
  // The waiting rule comes first, but a stuck proxy skips it: at 4 m the factor is normally 0, yet
  // about 0.77 when stuck and not called back.
  if (navDistance > kProxyLead && !stuckMode) return 0.0f;
  if (navDistance < kProxyNear) return kProxyFastFactor;
  if (reverseMode) return stuckMode ? kProxyWalkFactor : kProxyFastFactor;
  return stuckMode ? kProxySlowFactor : kProxyWalkFactor;
}

ProxyGoal ChooseProxyGoal(const ProxyGoalInputs& in) {
  if (in.reverseMode && in.resetAgentPos) return ProxyGoal::ResetOffset;
  if (in.reverseMode) return ProxyGoal::Body;
  if (in.resetAgentPos) return ProxyGoal::ResetOffset;
  if (in.active && !in.avoiding && in.hasTarget) return in.targetInCircleRange ? ProxyGoal::CircleTarget : ProxyGoal::Target;
  return in.wanderPointNear ? ProxyGoal::NewWander : ProxyGoal::Wander;
}

BotAct BotActOfDraw(int draw, bool active) {
  if (draw == 20 || draw == 21) return BotAct::PickDrop;
  if (draw == 10) return BotAct::Jump;
  const int lastIdle = active ? 31 : 35;
  if (draw >= 30 && draw <= lastIdle) return BotAct::Idle;
  return BotAct::None;
}

StuckTimerStep NextStuckTimer(float timer, bool barelyMoving, float dt) {
  StuckTimerStep next{timer, false};
  if (barelyMoving) {
    next.timer += dt;
    // With dt 0.1 a timer of 0.45 becomes 0.55 and starts the routine. It is not cleared here, so
    // start stays true while the bot barely moves, unless the caller resets the timer.
    next.start = next.timer >= kStuckSeconds;
  } else if (timer > 0.0f) {
    next.timer -= kStuckDecay * dt;
  }
  return next;
}

ProxyModes ResetProxyModes(ProxyModes modes, float navDistance, bool mayCallBack) {
  if (navDistance < kProxyNear) modes = ProxyModes{};
  // Between 0.5 and 5 m the modes pass through unchanged, so a proxy called back at 6 m keeps
  // coming until it is near.
  if (navDistance > kProxyLost) modes.reverseMode = mayCallBack;
  return modes;
}

LineSegment LookAheadLine(const Vec3& root, const Vec3& forward, const Vec3& up, float reach) {
  return {root + kLookAheadHeight * up - kLookAheadBehind * forward, root + reach * forward + kLookAheadHeight * up};
}

bool BotWantsToWalk(const BotWalkState& s) {
  if (!s.started || s.dead || s.sleeping || s.frozen) return false;
  if (s.spinning) return true;
  return !s.idling && s.navDistance > kProxyNear;
}

Vec3 SteerPointOnPath(const std::vector<Vec3>& turns, const Vec3& root, const Vec3& proxy) {
  // The last turn is the proxy's own point on the mesh; the proxy stands for it.
  for (size_t i = 1; i + 1 < turns.size(); ++i)
    if (GroundDistance(turns[i], root) > kPathTurnReached) return turns[i];
  return proxy;
}

float GroundDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

Vec3 PointInTriangle(const Vec3& a, const Vec3& b, const Vec3& c, float r1, float r2) {
  const Vec3 p = a + (b - a) * r1;
  return p + (c - p) * r2;
}

Vec3 FarDestination(const Vec3& current, const Vec3& root, const std::function<Vec3()>& draw, int maxDraws) {
  Vec3 best = current;
  float bestDistance = glm::distance(current, root);
  // From a current point 4 m away, draws at 9, 7 and 16 m return the 16 m point; an empty draw
  // function returns current.
  for (int i = 0; i < maxDraws && bestDistance < kFarDistance && draw; ++i) {
    const Vec3 p = draw();
    const float d = glm::distance(p, root);
    if (d >= kFarDistance) return p;
    if (d > bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace rb
