#pragma once
// The tables a bot decides by, apart from any scene object: its reach, what its skill rank makes
// of a draw, and the moves of one attack round. Random draws are taken by the caller and passed
// in, so each rule can be checked against every draw it may get. Directions are world space (y up).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/system/Random.h"

namespace rb {

/// `targetEnemyDistance` before any target was measured: far beyond every reach.
inline constexpr float kNoTargetDistance = 100.0f;
/// Store tab of the guns.
inline constexpr int kBotGunTab = 3;
/// The two moods ("active": chase and fight; "passive": wander).
inline constexpr std::string_view kActive = "active";
inline constexpr std::string_view kPassive = "passive";

// ---- Reach ----

/// What the reach depends on.
struct ReachInput {
  bool isWitch = false;     ///< the skin's `isWitch`
  bool hasWeapon = false;   ///< a weapon stats record (false: bare fists)
  int rangeType = 1;        ///< the weapon's reach class
  float current = 0.0f;     ///< the reach the fighter had (kept for classes outside 1 to 5)
  float scale = 1.0f;       ///< the skin's size
};
/// The reach within which a bot starts attacks: 10 for a witch, else 6 for fists or class 1 and
/// 8, 10, 12, 14 for classes 2 to 5 (another class keeps `current`), then times `scale`.
[[nodiscard]] float BotReach(const ReachInput& in);

// ---- Rank ----

/// What a mood draw r (0 to 9) leads to.
enum class MoodRule {
  Passive,
  Active,
  ClosenessTest,  ///< "active" only when the target is closer than a draw from −reach to reach
  Keep,           ///< a rank outside 0 to 4 keeps its mood
};
/// Rank 0 passive; 1 the closeness test when r < 7, 2 when r < 5, 3 when r ≤ 2, else active;
/// 4 active.
[[nodiscard]] MoodRule MoodFor(int rank, int r);
/// The closeness test with the draw `x` (from −reach to reach).
[[nodiscard]] bool PassesClosenessTest(float targetEnemyDistance, float x);

/// Seconds between two checks of the bot's senses: 0.5 below rank 3, 0.25 at rank 3, at rank 4
/// 0.25 or 0.1 by `coin` (0 or 1). Above rank 4: 0, meaning the next frame; a routine that looped
/// with no wait at all would hang the game.
[[nodiscard]] float CheckPaceSeconds(int rank, int coin);
/// Whether a bot in reach starts an attack at the draw r (0 to 9): rank 1 at r ≥ 9, 2 at r ≥ 7,
/// 3 at r ≥ 5, 4 always, any other rank never.
[[nodiscard]] bool StartsAttack(int rank, int r);
/// The most rounds one attack may have: 2 × rank for ranks 1 to 4, else 0 (the count is drawn
/// from 1 to this).
[[nodiscard]] int MaxAttackRounds(int rank);

/// One line of the rank table, read back from the rules above.
struct RankProfile {
  int activeDraws = 0;       ///< of the ten mood draws, how many make the bot active at once
  int closenessDraws = 0;    ///< ... how many go to the closeness test
  float slowPace = 0.0f;     ///< check pace (coin 0)
  float fastPace = 0.0f;     ///< check pace (coin 1)
  int attackDraws = 0;       ///< of the ten attack draws, how many start an attack
  int maxRounds = 0;
};
[[nodiscard]] RankProfile ProfileOf(int rank);

// ---- One attack ----

/// What a bot attacks with.
enum class AttackKind {
  Fists,         ///< no weapon in hand, hands empty: punches
  FistsHolding,  ///< no weapon in hand, but a hand holds an item or a fighter: spins
  Gun,           ///< a gun (store tab 3) in hand
  Melee,         ///< any other weapon in hand
};
/// `handsHoldWeapon`: a hand's `pickedWeapon` is set; `handsHoldAnything`: a hand's `pickedItem`.
[[nodiscard]] AttackKind AttackKindOf(bool hasWeaponRecord, bool handsHoldWeapon, bool handsHoldAnything, int weaponTab);

/// One step of an attack: what `attackDir` becomes, then a wait (the step delay unless said).
enum class AttackMove {
  Toward,             ///< toward the target
  Right,
  MinusRight,
  Forward,
  MinusForward,
  Reverse,            ///< the last direction turned round
  ReversePlusRight,
  ReverseMinusRight,
  SpinRight,          ///< `isSpinning`, aim forward, the root turned to face its right
  SpinLeft,           ///< ... its left
  GunStand,           ///< toward the target, standing still to shoot
  GunWalk,            ///< toward the target, walking on
  GunVolley,          ///< toward the target, then wait the time the gun fires its pool in
};
/// Spin side for a round: right when `random` is 2, left when 1, both only while the target is
/// closer than reach − 2; else none (empty).
[[nodiscard]] std::optional<AttackMove> SpinFor(int random, float targetEnemyDistance, float reach);
/// Circling in four steps: clockwise is right, −forward, −right, forward; the other way
/// −right, −forward, right, forward.
[[nodiscard]] std::array<AttackMove, 4> CircleMoves(bool clockwise);
/// The back step after a lunge by the draw 0 to 4: 2 adds right, 1 takes right away, else straight.
[[nodiscard]] AttackMove BackStep(int draw);

/// The facts and draws one round is chosen from (draws not needed by the kind are ignored).
struct AttackRoundInput {
  AttackKind kind = AttackKind::Fists;
  int random = 0;                   ///< the attack's draw 0 to 4
  float targetEnemyDistance = kNoTargetDistance;
  float reach = 0.0f;
  int gunNearDraw = 4;              ///< 4 or 5: a gun bot closer than this circles
  int coin = 0;                     ///< 0 or 1: the gun's circling side
  bool gunStands = false;           ///< farther: stands to shoot (two times out of three)
  int meleeDraw = 0;                ///< 0 to 14: circle one way, the other, or lunge
  int backDraw = 0;                 ///< 0 to 4: the lunge's back step
};
struct AttackRound {
  std::vector<AttackMove> moves;    ///< none: the round takes no time
  bool stopSpinning = false;        ///< `isSpinning` cleared before the moves
};
[[nodiscard]] AttackRound PlanAttackRound(const AttackRoundInput& in);
/// A round's facts with the draws its kind needs, made in the order the rules make them (the
/// bots and the autopilot share it, so both draw alike).
[[nodiscard]] AttackRoundInput DrawAttackRound(AttackKind kind, int style, float targetEnemyDistance,
                                               float reach, Random& random);

/// The unit vector from `from` to `to` with its y set to 0 afterwards, or `forward` without a target.
[[nodiscard]] Vec3 TowardTarget(const Vec3& from, const Vec3* to, const Vec3& forward);
/// The root's frame when a move is made.
struct AttackFrame {
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 toward{0.0f, 0.0f, 1.0f};    ///< TowardTarget
  Vec3 previous{0.0f};              ///< `attackDir` before the move
};
/// `attackDir` after `move`.
[[nodiscard]] Vec3 AttackDirFor(AttackMove move, const AttackFrame& frame);
/// Where a spinning root faces: along ±right × 10 with y dropped.
[[nodiscard]] Vec3 SpinFacing(AttackMove spin, const Vec3& right);
/// Seconds a gun needs for its pool: the interval drawn between its shots' bounds × pool size.
[[nodiscard]] float GunVolleySeconds(float shotInterval, size_t poolSize);

}  // namespace rb
