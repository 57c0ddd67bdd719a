/*
 * Works out hazard decisions from plain numbers: train timing, portal exits, warp pull, drag, drop
 * pools and speed limits. Nothing is remembered between calls, so the caller keeps lasting values
 * such as a body's current drag and passes them in.
 */
#include "arena/HazardRules.h"

#include <cmath>

namespace rb::hazard {

namespace {
constexpr double kIdle = 10.0;
constexpr double kFirstRun = 10.0;
constexpr double kCycle = 30.0;
constexpr float kPortalSide = 2.5f;
constexpr float kFreezeDrag = 50.0f;
constexpr float kFreeDrag = 0.0f;
constexpr float kFreeAngularDrag = 0.05f;
constexpr float kWaterDragStep = 0.1f;
constexpr float kWaterDragMax = 5.0f;
constexpr float kSpeedTest = 60.0f;
constexpr float kSpeedCap = 85.0f;
}  // namespace

int RunningTrain(double seconds) {
  if (!(seconds >= kIdle)) return 0;
  // At 25 s the cycle stands at 15, so train 2 runs; at 45 s it has wrapped round to 5, so train 1
  // does.
  const double inCycle = std::fmod(seconds - kIdle, kCycle);
  return inCycle < kFirstRun ? 1 : 2;
}

Vec3 PortalExit(const Vec3& partner, const Vec3& right, const Vec3& forward, int side, float along) {
  return partner + right * (kPortalSide * static_cast<float>(side)) + forward * along;
}

Vec3 WarpPull(const Vec3& body, const Vec3& warp, const Vec3& warpUp, int noise, int amount) {
  return (body - (warp + warpUp * static_cast<float>(noise))) * static_cast<float>(amount);
}

std::optional<Drag> Frozen(const Drag& d) {
  // Exact comparison works because Thawed hands back these same constants; a body with 0.1 linear
  // drag from water is refused.
  if (d.linear != kFreeDrag || d.angular != kFreeAngularDrag) return std::nullopt;
  return Drag{kFreezeDrag, kFreezeDrag};
}

std::optional<Drag> Thawed(const Drag& d) {
  if (d.linear != kFreezeDrag || d.angular != kFreezeDrag) return std::nullopt;
  return Drag{kFreeDrag, kFreeAngularDrag};
}

float SoakedDrag(float drag) {
  // A frozen body's 50 passes through unchanged, so water never lowers a drag.
  if (drag >= kWaterDragMax) return drag;
  // Fifty float steps of 0.1 land a hair under 5; the cap is what a body reaches.
  const float next = drag + kWaterDragStep;
  return next > kWaterDragMax - 1e-3f ? kWaterDragMax : next;
}

DropPools BuildDropPools(int itemCount, bool firstRun, const std::vector<int>& itemUnlock,
                         const std::vector<int>& itemUnlockStage, int runningStage) {
  DropPools pools;
  const auto at = [](const std::vector<int>& v, int i) { return i < static_cast<int>(v.size()) ? v[i] : 0; };
  for (int i = 0; i < itemCount; ++i) {
    if (firstRun) {
      pools.stage.push_back(i);
      pools.general.push_back(i);
    } else if (i < static_cast<int>(itemUnlockStage.size()) && itemUnlockStage[i] == runningStage) {
      pools.stage.push_back(i);
    } else if (at(itemUnlock, i) == 1) {
      pools.general.push_back(i);
    }
  }
  return pools;
}

Interval DropInterval(bool firstRun) { return firstRun ? Interval{3.0f, 10.0f} : Interval{5.0f, 20.0f}; }

Vec3 LimitedVelocity(const Vec3& v) {
  const float speed = glm::length(v);
  // A speed of 100 is scaled by 0.85, which keeps the direction.
  if (!(speed > kSpeedTest) || speed <= kSpeedCap) return v;
  return v * (kSpeedCap / speed);
}

}  // namespace rb::hazard
