/*
 * Turns a bot's rank, weapon, distances and random draws into decisions, with no state kept
 * between calls. For an attack, AttackKindOf names the kind, DrawAttackRound makes the draws that
 * kind needs, PlanAttackRound turns them into moves, and AttackDirFor turns a move into a
 * direction. DrawAttackRound and PlanAttackRound must branch on the same conditions, or a plan
 * would rest on a draw that was not made.
 */
#include "fighter/BotRules.h"

#include <cmath>

namespace rb {

float BotReach(const ReachInput& in) {
  float reach = in.current;
  // The witch test comes first, so a weapon does not change a witch's reach. Fists at scale 1.5
  // give 6 × 1.5 = 9.
  if (in.isWitch) {
    reach = 10.0f;
  } else if (!in.hasWeapon) {
    reach = 6.0f;
  } else {
    switch (in.rangeType) {
      case 1: reach = 6.0f; break;
      case 2: reach = 8.0f; break;
      case 3: reach = 10.0f; break;
      case 4: reach = 12.0f; break;
      case 5: reach = 14.0f; break;
      default: break;
    }
  }
  return reach * in.scale;
}

MoodRule MoodFor(int rank, int r) {
  switch (rank) {
    case 0: return MoodRule::Passive;
    case 1: return r < 7 ? MoodRule::ClosenessTest : MoodRule::Active;
    case 2: return r < 5 ? MoodRule::ClosenessTest : MoodRule::Active;
    case 3: return r <= 2 ? MoodRule::ClosenessTest : MoodRule::Active;
    case 4: return MoodRule::Active;
    default: return MoodRule::Keep;
  }
}

bool PassesClosenessTest(float targetEnemyDistance, float x) { return targetEnemyDistance < x; }

float CheckPaceSeconds(int rank, int coin) {
  if (rank < 3) return 0.5f;
  if (rank == 3) return 0.25f;
  if (rank == 4) return coin == 0 ? 0.25f : 0.1f;
  return 0.0f;
}

bool StartsAttack(int rank, int r) {
  switch (rank) {
    case 1: return r >= 9;
    case 2: return r >= 7;
    case 3: return r >= 5;
    case 4: return true;
    default: return false;
  }
}

int MaxAttackRounds(int rank) { return rank >= 1 && rank <= 4 ? 2 * rank : 0; }

RankProfile ProfileOf(int rank) {
  RankProfile p;
  // Running the ten draws through the rules themselves keeps the profile true when they change.
  // Rank 1 gives 3 active, 7 closeness and 1 attack draw.
  for (int r = 0; r <= 9; ++r) {
    const MoodRule mood = MoodFor(rank, r);
    if (mood == MoodRule::Active) ++p.activeDraws;
    if (mood == MoodRule::ClosenessTest) ++p.closenessDraws;
    if (StartsAttack(rank, r)) ++p.attackDraws;
  }
  p.slowPace = CheckPaceSeconds(rank, 0);
  p.fastPace = CheckPaceSeconds(rank, 1);
  p.maxRounds = MaxAttackRounds(rank);
  return p;
}

AttackKind AttackKindOf(bool hasWeaponRecord, bool handsHoldWeapon, bool handsHoldAnything, int weaponTab) {
  // A weapon record alone is not enough: with no weapon in hand the bot fights as if it had none.
  if (!hasWeaponRecord || !handsHoldWeapon) return handsHoldAnything ? AttackKind::FistsHolding : AttackKind::Fists;
  return weaponTab == kBotGunTab ? AttackKind::Gun : AttackKind::Melee;
}

std::optional<AttackMove> SpinFor(int random, float targetEnemyDistance, float reach) {
  // At reach 6 a spin needs the target closer than 4; a random of 0, 3 or 4 gives no spin.
  const bool close = targetEnemyDistance < reach - 2.0f;
  if (random == 2 && close) return AttackMove::SpinRight;
  if (random == 1 && close) return AttackMove::SpinLeft;
  return std::nullopt;
}

std::array<AttackMove, 4> CircleMoves(bool clockwise) {
  if (clockwise) return {AttackMove::Right, AttackMove::MinusForward, AttackMove::MinusRight, AttackMove::Forward};
  return {AttackMove::MinusRight, AttackMove::MinusForward, AttackMove::Right, AttackMove::Forward};
}

AttackMove BackStep(int draw) {
  if (draw == 2) return AttackMove::ReversePlusRight;
  if (draw == 1) return AttackMove::ReverseMinusRight;
  // Draws 0, 3 and 4 end here, so three of the five back steps go straight.
  return AttackMove::Reverse;
}

AttackRound PlanAttackRound(const AttackRoundInput& in) {
  AttackRound round;
  switch (in.kind) {
    case AttackKind::Fists:
      round.moves = {AttackMove::Toward};
      break;
    case AttackKind::FistsHolding:
      if (const std::optional<AttackMove> spin = SpinFor(in.random, in.targetEnemyDistance, in.reach))
        round.moves = {*spin};
      break;
    case AttackKind::Gun:
      // A target at 4.5 is circled when the near draw is 5 and shot at when it is 4.
      if (in.targetEnemyDistance < static_cast<float>(in.gunNearDraw)) {
        const std::array<AttackMove, 4> circle = CircleMoves(in.coin == 1);
        round.moves.assign(circle.begin(), circle.end());
      } else {
        round.moves = {in.gunStands ? AttackMove::GunStand : AttackMove::GunWalk, AttackMove::GunVolley};
      }
      break;
    case AttackKind::Melee:
      if (const std::optional<AttackMove> spin = SpinFor(in.random, in.targetEnemyDistance, in.reach)) {
        round.moves = {*spin};
      } else {
        round.stopSpinning = true;
        // Draws 0 to 4 circle clockwise, 5 to 9 the other way, and 10 to 14 lunge and step back,
        // five draws each.
        if (in.meleeDraw < 10) {
          const std::array<AttackMove, 4> circle = CircleMoves(in.meleeDraw < 5);
          round.moves.assign(circle.begin(), circle.end());
        } else {
          round.moves = {AttackMove::Toward, BackStep(in.backDraw)};
        }
      }
      break;
  }
  return round;
}

Vec3 TowardTarget(const Vec3& from, const Vec3* to, const Vec3& forward) {
  Vec3 dir = forward;
  if (to) {
    const Vec3 d = *to - from;
    const float length = glm::length(d);
    // Normalising before y is dropped shortens the result for a target above or below: an offset
    // of (3, 4, 0) gives (0.6, 0, 0). A target at the same point gives a zero vector instead of a
    // division by zero.
    dir = length > 0.0f ? d / length : Vec3(0.0f);
  }
  dir.y = 0.0f;
  return dir;
}

Vec3 AttackDirFor(AttackMove move, const AttackFrame& f) {
  switch (move) {
    case AttackMove::Toward:
    case AttackMove::GunStand:
    case AttackMove::GunWalk:
    case AttackMove::GunVolley: return f.toward;
    case AttackMove::Right: return f.right;
    case AttackMove::MinusRight: return -f.right;
    case AttackMove::Forward: return f.forward;
    case AttackMove::MinusForward: return -f.forward;
    case AttackMove::Reverse: return -f.previous;
    // The sum is not normalised: previous (0, 0, 1) and right (1, 0, 0) give (1, 0, −1), about
    // 1.41 long.
    case AttackMove::ReversePlusRight: return -f.previous + f.right;
    case AttackMove::ReverseMinusRight: return -f.previous - f.right;
    case AttackMove::SpinRight:
    case AttackMove::SpinLeft: return f.forward;
  }
  return f.previous;
}

Vec3 SpinFacing(AttackMove spin, const Vec3& right) {
  const Vec3 along = (spin == AttackMove::SpinLeft ? -right : right) * 10.0f;
  return {along.x, 0.0f, along.z};
}

float GunVolleySeconds(float shotInterval, size_t poolSize) {
  return shotInterval * static_cast<float>(poolSize);
}

AttackRoundInput DrawAttackRound(AttackKind kind, int style, float targetEnemyDistance, float reach,
                                 Random& random) {
  AttackRoundInput in;
  in.kind = kind;
  in.random = style;
  in.targetEnemyDistance = targetEnemyDistance;
  in.reach = reach;
  if (in.kind == AttackKind::Gun) {
    in.gunNearDraw = random.RangeInclusive(4, 5);
    if (in.targetEnemyDistance < static_cast<float>(in.gunNearDraw)) in.coin = random.RangeInclusive(0, 1);
    else in.gunStands = !random.Chance(3);
  } else if (in.kind == AttackKind::Melee && !SpinFor(style, in.targetEnemyDistance, in.reach)) {
    // This draw is made only when the round will not spin, matching PlanAttackRound; an extra draw
    // would shift the later results of the caller's generator.
    in.meleeDraw = random.RangeInclusive(0, 14);
    if (in.meleeDraw >= 10) in.backDraw = random.RangeInclusive(0, 4);
  }
  return in;
}

}  // namespace rb
