/*
 * Pure functions that turn a fighter's state and input into speeds, rotations, spring values and
 * aim directions. Nothing is remembered between calls: the hip spring and the leg status are
 * passed in and the next value is handed back, so the caller must store it for the following step.
 * Several functions catch zero-length or non-finite input and return a neutral value, which keeps
 * bad numbers out of the physics.
 */
#include "fighter/LocomotionRules.h"

#include <algorithm>
#include <cmath>

namespace rb {

// Moving 0.1 m in a step of 0.02 s is 5 m/s and gives 1, so the leg threshold of 0.1 stands for
// 0.5 m/s. The negated comparison also catches a NaN step.
float MeasureSpeed(const Vec3& previous, const Vec3& current, float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt) || !IsFinite(previous) || !IsFinite(current)) return 0.0f;
  return glm::length(current - previous) / dt / 5.0f;
}

// Keys replace an axis and leave the other alone: a stick at (0.4, 0.2) with W held gives (0.4,
// 1.5).
Vec2 ApplyMoveKeys(Vec2 stick, const MoveKeys& keys) {
  if (keys.w) stick.y = kKeyAxisValue;
  if (keys.s) stick.y = -kKeyAxisValue;
  if (keys.a) stick.x = -kKeyAxisValue;
  if (keys.d) stick.x = kKeyAxisValue;
  return stick;
}

float NextHipSpring(float spring, bool standing, float dt) {
  // A spring that has reached the stiff value exactly starts over from the standing one.
  if (standing || spring == kHipSpringStiff) return kHipSpringStanding;
  // Each step covers a share of what is left: from 500 with dt 0.02 the next value is 690. A dt of
  // 1 or more lands on the stiff value at once.
  return spring + (kHipSpringStiff - spring) * std::clamp(dt, 0.0f, 1.0f);
}

Vec3 Flatten(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// The result is not normalised, so a full forward push under a camera pitched down 60 degrees
// comes out 0.5 long. The exact zero test covers a centred stick, where the relative test compares
// 0 with 0 and fails.
Vec3 CameraRelative(Vec2 stick, const Quat& cameraRotation) {
  const Vec3 raw(stick.x, 0.0f, stick.y);
  const Vec3 turned = Flatten(cameraRotation * raw);
  // Rounding leaves a camera looking straight down with a sliver of ground direction; a sliver
  // is no direction.
  return glm::length(turned) < 1e-5f * glm::length(raw) || turned == Vec3(0.0f) ? raw : turned;
}

Quat SteerRotation(const Quat& current, const Vec3& direction, float dt) {
  const Vec3 flat = Flatten(direction);
  if (flat == Vec3(0.0f) || !IsFinite(flat)) return current;
  // The look rotation is the start and the current one the goal. Swapped, the fighter would turn
  // by only dt degrees a step.
  return RotateTowards(LookRotation(flat), current, dt);
}

Quat HeadingTurn(const Quat& from, const Quat& to) {
  const Vec3 a = Flatten(from * Vec3(0.0f, 0.0f, 1.0f));
  const Vec3 b = Flatten(to * Vec3(0.0f, 0.0f, 1.0f));
  if (glm::length(a) < 1e-6f || glm::length(b) < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Signed angle about y: from a heading along +z to one along +x it is +90 degrees.
  const float angle = std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b));
  return glm::angleAxis(angle, Vec3(0.0f, 1.0f, 0.0f));
}

Vec3 WalkTarget(const Vec3& position, const Vec3& forward, float dt, float walkSpeed) {
  return position + forward * dt * walkSpeed;
}

Vec3 MoveToward(const Vec3& from, const Vec3& goal, float t) {
  return from + (goal - from) * std::clamp(t, 0.0f, 1.0f);
}

// Keeps the heading and removes the lean. The fraction is limited only at the top, so it must not
// be negative.
Quat UprightBlend(const Quat& rotation, float fraction) {
  const Vec3 e = QuatToEuler(rotation);
  // Only an upright hip is left alone. A hip tilted about one axis alone, or lying flat (where the
  // angle decomposition reports no z angle at all), would otherwise stay down for good: its
  // rotation is locked about x and z while it stands.
  if (e.x == 0.0f && e.z == 0.0f) return rotation;
  Quat target = EulerToQuat(Vec3(0.0f, e.y, 0.0f));
  // The blend takes the short way round, as a normalised lerp between unit quaternions must.
  if (glm::dot(rotation, target) < 0.0f) target = -target;
  const float t = std::min(fraction, 1.0f);
  return glm::normalize(rotation * (1.0f - t) + target * t);
}

// 350 becomes -10 and 180 stays 180. One turn is subtracted at most, so the input must already be
// below 360.
float WrapAngle180(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

std::string_view LegStatusName(LegStatus status) {
  switch (status) {
    case LegStatus::Walk: return "walk";
    case LegStatus::Idle: return "idle";
    case LegStatus::Offground: return "offground";
    case LegStatus::Limp: return "";
    case LegStatus::Unset: break;
  }
  return "unset";
}

// The spring is meaningful only when statusChanged is set, while z is given on every walking or
// airborne step. Starting from Unset, the first call always reports a change, so the joint gets
// its first spring.
LegOutput StepLeg(LegStatus current, const LegInput& in, float walkSpring) {
  LegOutput out;
  out.status = current;
  // The sign makes an inverted leg swing against the other: forces of 10 give 0.425 walking on one
  // leg and -0.425 on the inverted one.
  const float w = in.invert ? -20.0f : 20.0f;
  // Tested first, so a disabled leg goes limp whether grounded or not, and its target is reset
  // only once.
  if (in.disabled) {
    if (current != LegStatus::Limp) {
      out.status = LegStatus::Limp;
      out.statusChanged = true;
      out.spring = 0.0f;
      out.resetTarget = true;
    }
    return out;
  }
  if (in.grounded && in.velocity >= kLegWalkThreshold) {
    if (current != LegStatus::Walk) {
      out.status = LegStatus::Walk;
      out.statusChanged = true;
      out.spring = walkSpring;
    }
    out.writeZ = true;
    out.z = in.forces / w * 0.85f;
  } else if (in.grounded) {
    if (current != LegStatus::Idle) {
      out.status = LegStatus::Idle;
      out.statusChanged = true;
      out.spring = kLegSpringIdle;
      out.resetTarget = true;
    }
  } else {
    if (current != LegStatus::Offground) {
      out.status = LegStatus::Offground;
      out.statusChanged = true;
      out.spring = kLegSpringAir;
    }
    out.writeZ = true;
    out.z = in.forces / w;
  }
  return out;
}

float SpawnLift(float scale) { return (scale - 1.0f) * 1.4f; }
float IndicatorHeight(float scale) { return scale - 1.0f + 3.0f; }

// The root's tag decides first; a touched object's "Non-Ground" tag counts only when the root is
// neither a weapon nor a grabbable.
bool IsGroundContact(const GroundContact& c) {
  if (c.rootTag == "Weapon") return !c.weaponOwnedBySelf;
  if (c.rootTag == "Grabbable") return c.itemHasStats && !c.itemOwned;
  return c.objectTag != "Non-Ground";
}

std::optional<Vec3> PointerOnGround(const Vec3& origin, const Vec3& direction, float planeY) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::abs(direction.y) < 1e-6f) return std::nullopt;
  // Measured in lengths of the direction: from height 10 with direction y of -0.5, the plane at 0
  // is met at t = 20. A negative t lies behind the origin.
  const float t = (planeY - origin.y) / direction.y;
  if (t < 0.0f) return std::nullopt;
  return origin + direction * t;
}

bool IsManualAttack(int autoAttackerSetting, int weaponTab) { return autoAttackerSetting != 1 || weaponTab == 3; }

Vec2 AutoAttackDelayRange(int weaponTab) { return weaponTab == 2 ? Vec2(0.1f, 0.15f) : Vec2(0.05f, 0.1f); }

// Both patterns begin behind and pass through the front; coin 1 goes by the right side first, any
// other value by the left. Half the aim is added to all four, which shifts the circle toward the
// target side.
std::array<Vec3, 4> AutoSwingPattern(const Vec3& autoAttackDir, const Vec3& forward, const Vec3& right, int coin) {
  const Vec3 h = 0.5f * autoAttackDir;
  if (coin == 1) return {h - forward, h + right, h + forward, h - right};
  return {h - forward, h - right, h + forward, h + right};
}

}  // namespace rb
