#pragma once
// The arithmetic of a fighter's locomotion and controls, apart from any scene object, so each rule
// can be checked on its own. Directions are world space (y up); angles in degrees; times in seconds.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace rb {

/// The hip's vertical drive while standing, and the stiffness it ramps toward in the air or limp.
inline constexpr float kHipSpringStanding = 500.0f;
inline constexpr float kHipSpringStiff = 10000.0f;
/// Leg slerp springs: walking, standing still, in the air.
inline constexpr float kLegSpringWalk = 5000.0f;
inline constexpr float kLegSpringIdle = 500.0f;
inline constexpr float kLegSpringAir = 150.0f;
/// The speed measure below which legs stand still.
inline constexpr float kLegWalkThreshold = 0.1f;
/// Value a keyboard key gives its axis (more than a full stick push, so the keys always win).
inline constexpr float kKeyAxisValue = 1.5f;
/// Upward velocity change of a jump, m/s.
inline constexpr float kJumpVelocity = 8.0f;

/// Root standing values restored on waking, and the limp values of a knock-out.
struct RootPhysique {
  float mass = 85.0f;
  float angularDrag = 50.0f;
  float friction = 1.5f;
  bool hipLocked = true;
};
inline constexpr RootPhysique kStandingPhysique{};
inline constexpr RootPhysique kLimpPhysique{0.5f, 0.05f, 0.5f, false};

/// The speed measure: distance moved in one physics step of `dt` seconds, per second, over 5.
/// 0 for a non-positive or non-finite step.
[[nodiscard]] float MeasureSpeed(const Vec3& previous, const Vec3& current, float dt);

/// Keys held this frame.
struct MoveKeys {
  bool w = false;
  bool a = false;
  bool s = false;
  bool d = false;
};

/// The move stick's (x, y) overridden by the keys: W then S on y, A then D on x, each ±1.5, so a
/// later key of the same axis wins (W+S gives −1.5, A+D gives +1.5).
[[nodiscard]] Vec2 ApplyMoveKeys(Vec2 stick, const MoveKeys& keys);

/// Next position spring of the hip's vertical drive: back to 500 when standing (grounded, awake,
/// alive) or once it has reached 10000; otherwise lerp toward 10000 by `dt`.
[[nodiscard]] float NextHipSpring(float spring, bool standing, float dt);

/// The direction's ground-plane part (y dropped).
[[nodiscard]] Vec3 Flatten(const Vec3& v);

/// A stick's (x, y) as a ground-plane direction seen from `cameraRotation`: the camera's
/// orientation turns (x, 0, y); the result has its y dropped. When that is zero the raw
/// (x, 0, y) is kept, as a camera looking straight down a stick's axis would lose it.
[[nodiscard]] Vec3 CameraRelative(Vec2 stick, const Quat& cameraRotation);

/// The rotation a steered root is given: the look rotation along `direction` (y dropped), moved at
/// most `dt` degrees toward `current`, so the fighter faces its direction at once. `current` when
/// the direction has no ground-plane part.
[[nodiscard]] Quat SteerRotation(const Quat& current, const Vec3& direction, float dt);

/// The turn about world up that takes the ground-plane heading of `from` to that of `to`. A part
/// held to a turning root follows the root's turn by it without taking on the root's lean: a part
/// that must stay upright never picks up a tilt. Identity when either heading points straight up.
[[nodiscard]] Quat HeadingTurn(const Quat& from, const Quat& to);

/// Where a walking root goes this step: `position` + `forward` × dt × walkSpeed.
[[nodiscard]] Vec3 WalkTarget(const Vec3& position, const Vec3& forward, float dt, float walkSpeed);

/// Moves a joint target position toward `goal` by the fraction `t` clamped to [0, 1].
[[nodiscard]] Vec3 MoveToward(const Vec3& from, const Vec3& goal, float t);

/// The hip's uprighting: the normalised linear blend from `rotation` toward the rotation with
/// Euler angles (0, y, 0) by `fraction` (clamped to 1). Unchanged when already upright (Euler x
/// and z angles both 0).
[[nodiscard]] Quat UprightBlend(const Quat& rotation, float fraction);

/// An angle in degrees read back in [0, 360) given in −180..180 (above 180 loses 360).
[[nodiscard]] float WrapAngle180(float degrees);

/// Leg states: limp (empty), walking, standing, in the air.
enum class LegStatus { Unset, Limp, Walk, Idle, Offground };
/// The name a status is known by ("walk", "idle", "offground", "" for limp).
[[nodiscard]] std::string_view LegStatusName(LegStatus status);

/// One physics step's decision for a leg, from the fighter's state.
struct LegInput {
  bool disabled = false;  ///< dead, sleeping, picking or frozen
  bool grounded = false;
  float velocity = 0.0f;  ///< the speed measure
  float forces = 0.0f;    ///< the leg controller's z angle, −180..180
  bool invert = false;
};
struct LegOutput {
  LegStatus status = LegStatus::Unset;
  bool statusChanged = false;
  float spring = 0.0f;       ///< the slerp drive's position spring to write when statusChanged
  bool resetTarget = false;  ///< target rotation back to identity
  bool writeZ = false;       ///< the target rotation's z component is replaced by `z`
  float z = 0.0f;
};
/// The leg rule: limp when disabled; walk (spring `walkSpring`, z = forces / ±20 × 0.85) when
/// grounded at speed 0.1 or more; idle (500, identity) when grounded and slower; offground (150,
/// z = forces / ±20) in the air.
[[nodiscard]] LegOutput StepLeg(LegStatus current, const LegInput& in, float walkSpring = kLegSpringWalk);

/// The first-frame lift of a fighter scaled by `scale`: (scale − 1) × 1.4 m.
[[nodiscard]] float SpawnLift(float scale);
/// The height of its off-screen indicator label: scale − 1 + 3.
[[nodiscard]] float IndicatorHeight(float scale);

/// What a collision of the root collider touched, for the ground rule.
struct GroundContact {
  std::string_view rootTag;          ///< tag of the other object's root
  std::string_view objectTag;        ///< tag of the touched object itself
  bool weaponOwnedBySelf = false;    ///< a "Weapon" root whose owner is this fighter
  bool itemHasStats = false;         ///< a "Grabbable" root carries ItemStats
  bool itemOwned = false;            ///< ... whose owner is set
};
/// Whether that contact grounds the fighter: a weapon unless it is its own, a grabbable only when
/// it is an unowned item, anything else unless it is tagged "Non-Ground".
[[nodiscard]] bool IsGroundContact(const GroundContact& c);

/// Where a ray (origin, direction) meets the horizontal plane at height `planeY`; empty when it runs
/// parallel to it or away from it.
[[nodiscard]] std::optional<Vec3> PointerOnGround(const Vec3& origin, const Vec3& direction, float planeY);

/// Manual attacking (the attack stick aims directly) unless automatic attacks are on (setting 1)
/// and the weapon is not a gun (store tab 3).
[[nodiscard]] bool IsManualAttack(int autoAttackerSetting, int weaponTab);
/// Bounds of the automatic swing's step delay: longer for store tab 2.
[[nodiscard]] Vec2 AutoAttackDelayRange(int weaponTab);
/// The four aim directions of one automatic weapon swing (coin 1 or 0), h = 0.5 × the stick aim.
[[nodiscard]] std::array<Vec3, 4> AutoSwingPattern(const Vec3& autoAttackDir, const Vec3& forward,
                                                   const Vec3& right, int coin);

}  // namespace rb
