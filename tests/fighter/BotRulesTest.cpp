// The bot's tables: reach, what each rank makes of its draws, and the moves of an attack round.
#include <gtest/gtest.h>

#include <vector>

#include "fighter/BotRules.h"

namespace rb {
namespace {

// Runs each bot rule on hand-written inputs and compares the result with fixed expected values,
// mostly as tables of cases walked by one loop. The rules build on each other: reach bounds the
// distances, rank decides mood and whether an attack starts, the kind of attack selects a round of
// moves, and each move resolves to a direction. Random draws are passed in as plain numbers, so
// every row gives the same result on every run. The tests share no state, and their order does not
// matter.
struct ReachCase {
  const char* name;
  ReachInput in;
  float expected;
};

// For classes 1 to 5 the base reach is 4 + 2 × class, then multiplied by the skin's scale: class 5
// at 1.2 gives 14 × 1.2 = 16.8. Bare hands count as 6 whatever the class says, and a witch has 10
// with or without a weapon. Class 9 is not in the table, so the reach passed in (7.5) is the base
// and only the scale applies.
TEST(BotReach, FollowsTheKitAndScalesWithTheSkin) {
  const std::vector<ReachCase> cases = {
      {"fists", {false, false, 5, 0.0f, 1.0f}, 6.0f},  // a weapon-less class is ignored
      {"class 1", {false, true, 1, 0.0f, 1.0f}, 6.0f},
      {"class 2", {false, true, 2, 0.0f, 1.0f}, 8.0f},
      {"class 3", {false, true, 3, 0.0f, 1.0f}, 10.0f},
      {"class 4", {false, true, 4, 0.0f, 1.0f}, 12.0f},
      {"class 5 at scale 1.2", {false, true, 5, 0.0f, 1.2f}, 16.8f},
      {"witch with a long weapon", {true, true, 5, 0.0f, 1.0f}, 10.0f},
      {"witch with fists, scaled", {true, false, 1, 0.0f, 1.5f}, 15.0f},
      {"unknown class keeps its reach, scaled", {false, true, 9, 7.5f, 2.0f}, 15.0f},
      {"small fists", {false, false, 1, 0.0f, 0.5f}, 3.0f},
  };
  for (const ReachCase& c : cases) EXPECT_FLOAT_EQ(BotReach(c.in), c.expected) << c.name;
}

struct RankRow {
  int rank;
  RankProfile profile;
};

// For ranks 1 to 4 activeDraws and closenessDraws add up to 10, so they share out one draw of ten
// between them. Ranks outside 0 to 4 do not share one fallback: −1 reads the same as rank 0, while
// 5 has no pace at all.
TEST(BotRank, TableOfMoodPaceAttackAndRounds) {
  // activeDraws, closenessDraws, slow pace, fast pace, attackDraws, maxRounds
  const std::vector<RankRow> rows = {
      {0, {0, 0, 0.5f, 0.5f, 0, 0}},
      {1, {3, 7, 0.5f, 0.5f, 1, 2}},
      {2, {5, 5, 0.5f, 0.5f, 3, 4}},
      {3, {7, 3, 0.25f, 0.25f, 5, 6}},
      {4, {10, 0, 0.25f, 0.1f, 10, 8}},
      {5, {0, 0, 0.0f, 0.0f, 0, 0}},
      {-1, {0, 0, 0.5f, 0.5f, 0, 0}},
  };
  // Fields are compared one by one so that a failure names both the field and the rank.
  for (const RankRow& row : rows) {
    const RankProfile p = ProfileOf(row.rank);
    EXPECT_EQ(p.activeDraws, row.profile.activeDraws) << "rank " << row.rank;
    EXPECT_EQ(p.closenessDraws, row.profile.closenessDraws) << "rank " << row.rank;
    EXPECT_FLOAT_EQ(p.slowPace, row.profile.slowPace) << "rank " << row.rank;
    EXPECT_FLOAT_EQ(p.fastPace, row.profile.fastPace) << "rank " << row.rank;
    EXPECT_EQ(p.attackDraws, row.profile.attackDraws) << "rank " << row.rank;
    EXPECT_EQ(p.maxRounds, row.profile.maxRounds) << "rank " << row.rank;
  }
}

// The draw r runs from 0 to 9, and each rank splits it twice. Below closenessDraws the mood
// depends on a closeness test, from there up it is Active; an attack starts only in the top
// attackDraws values. Rank 2 has 5 and 3: r 4 tests closeness, r 5 is Active without attacking,
// and r 7 (10 − 3) attacks. Rank 0 is Passive even at 9, and rank 6, which is outside the table,
// keeps its mood and never attacks.
TEST(BotRank, MoodAndAttackDrawsSplitWhereTheRankSays) {
  struct Edge {
    int rank, r;
    MoodRule mood;
    bool attacks;
  };
  const std::vector<Edge> edges = {
      {0, 9, MoodRule::Passive, false},       {1, 6, MoodRule::ClosenessTest, false},
      {1, 7, MoodRule::Active, false},        {1, 9, MoodRule::Active, true},
      {2, 4, MoodRule::ClosenessTest, false}, {2, 5, MoodRule::Active, false},
      {2, 7, MoodRule::Active, true},         {3, 2, MoodRule::ClosenessTest, false},
      {3, 3, MoodRule::Active, false},        {3, 4, MoodRule::Active, false},
      {3, 5, MoodRule::Active, true},         {4, 0, MoodRule::Active, true},
      {6, 9, MoodRule::Keep, false},
  };
  for (const Edge& e : edges) {
    EXPECT_EQ(MoodFor(e.rank, e.r), e.mood) << "rank " << e.rank << " r " << e.r;
    EXPECT_EQ(StartsAttack(e.rank, e.r), e.attacks) << "rank " << e.rank << " r " << e.r;
  }
}

TEST(BotRank, ClosenessTestWithoutATargetIsNeverPassed) {
  // No target yet: the distance is 100, beyond any draw from −reach to +reach.
  for (const float x : {-16.8f, 0.0f, 16.8f}) EXPECT_FALSE(PassesClosenessTest(kNoTargetDistance, x)) << x;
  // The comparison is strict: a target exactly at the drawn distance fails.
  EXPECT_TRUE(PassesClosenessTest(3.0f, 4.0f));
  EXPECT_FALSE(PassesClosenessTest(4.0f, 4.0f));
}

// The tab matters only once the weapon is in hand: tab 3 then means Gun, tabs 1 and 2 Melee. Until
// then the choice is between the two fist kinds, by whether the hands hold anything, even when a
// weapon record exists.
TEST(BotAttack, KindFollowsWhatTheHandsHold) {
  struct Case {
    bool record, weaponInHand, anything;
    int tab;
    AttackKind kind;
  };
  const std::vector<Case> cases = {
      {false, false, false, 0, AttackKind::Fists},
      {false, false, true, 0, AttackKind::FistsHolding},
      {true, false, false, 3, AttackKind::Fists},  // a gun not (yet) in hand: fists
      {true, false, true, 1, AttackKind::FistsHolding},
      {true, true, true, 3, AttackKind::Gun},
      {true, true, true, 1, AttackKind::Melee},
      {true, true, true, 2, AttackKind::Melee},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AttackKindOf(c.record, c.weaponInHand, c.anything, c.tab), c.kind)
        << c.record << c.weaponInHand << c.anything << " tab " << c.tab;
}

// Spinning is tried first for FistsHolding and Melee: random 2 spins right, 1 spins left, and the
// target must be closer than reach − 2. With reach 10 the limit is 8, so 7.9 spins and 8.0 does
// not. When no spin results, FistsHolding plans nothing, but Melee goes on to circle or lunge.
TEST(BotAttack, RoundPlansByKindAndDraws) {
  using M = AttackMove;
  struct Case {
    const char* name;
    AttackRoundInput in;
    std::vector<M> moves;
    bool stopSpinning;
  };
  // Only these four fields are set; the other draws keep the struct's defaults. A case that
  // depends on one of them has to set it itself.
  auto input = [](AttackKind kind, int random, float distance) {
    AttackRoundInput in;
    in.kind = kind;
    in.random = random;
    in.targetEnemyDistance = distance;
    in.reach = 10.0f;
    return in;
  };
  // A gun holder circles when the target is closer than gunNearDraw, here 4.5 < 5. The coin only
  // picks which side comes first; the forward and back legs stay in place.
  AttackRoundInput gunNear = input(AttackKind::Gun, 0, 4.5f);
  gunNear.gunNearDraw = 5;
  gunNear.coin = 1;
  AttackRoundInput gunNearOther = gunNear;
  gunNearOther.coin = 0;
  AttackRoundInput gunEdge = gunNear;
  gunEdge.gunNearDraw = 4;  // 4.5 is not closer than 4
  gunEdge.gunStands = true;
  AttackRoundInput gunFar = input(AttackKind::Gun, 0, 12.0f);
  // Random 0 draws no spin, so meleeDraw decides: 4 and 5 circle in opposite directions, 10 and 14
  // lunge.
  AttackRoundInput meleeCircle = input(AttackKind::Melee, 0, 3.0f);
  meleeCircle.meleeDraw = 4;
  AttackRoundInput meleeOther = meleeCircle;
  meleeOther.meleeDraw = 5;
  AttackRoundInput meleeLunge = meleeCircle;
  meleeLunge.meleeDraw = 10;
  // backDraw steers only the step back after the lunge: 2 adds right, 1 subtracts it, 4 goes
  // straight back.
  meleeLunge.backDraw = 2;
  AttackRoundInput meleeLungeLeft = meleeLunge;
  meleeLungeLeft.backDraw = 1;
  AttackRoundInput meleeLungeStraight = meleeLunge;
  meleeLungeStraight.meleeDraw = 14;
  meleeLungeStraight.backDraw = 4;
  AttackRoundInput meleeTooFarToSpin = input(AttackKind::Melee, 2, 8.0f);  // not closer than 10 − 2
  meleeTooFarToSpin.meleeDraw = 0;

  const std::vector<Case> cases = {
      {"fists step toward", input(AttackKind::Fists, 2, 1.0f), {M::Toward}, false},
      {"holding spins right", input(AttackKind::FistsHolding, 2, 7.9f), {M::SpinRight}, false},
      {"holding spins left", input(AttackKind::FistsHolding, 1, 1.0f), {M::SpinLeft}, false},
      {"holding, no spin draw", input(AttackKind::FistsHolding, 3, 1.0f), {}, false},
      {"holding, too far to spin", input(AttackKind::FistsHolding, 2, 8.0f), {}, false},
      {"gun close circles one way", gunNear, {M::Right, M::MinusForward, M::MinusRight, M::Forward}, false},
      {"gun close circles the other", gunNearOther, {M::MinusRight, M::MinusForward, M::Right, M::Forward}, false},
      {"gun at the near draw stands and shoots", gunEdge, {M::GunStand, M::GunVolley}, false},
      {"gun far walks and shoots", gunFar, {M::GunWalk, M::GunVolley}, false},
      {"melee spins right", input(AttackKind::Melee, 2, 3.0f), {M::SpinRight}, false},
      {"melee circles clockwise", meleeCircle, {M::Right, M::MinusForward, M::MinusRight, M::Forward}, true},
      {"melee circles the other way", meleeOther, {M::MinusRight, M::MinusForward, M::Right, M::Forward}, true},
      {"melee lunges, back right", meleeLunge, {M::Toward, M::ReversePlusRight}, true},
      {"melee lunges, back left", meleeLungeLeft, {M::Toward, M::ReverseMinusRight}, true},
      {"melee lunges, straight back", meleeLungeStraight, {M::Toward, M::Reverse}, true},
      {"melee too far to spin circles", meleeTooFarToSpin, {M::Right, M::MinusForward, M::MinusRight, M::Forward}, true},
  };
  // The moves are compared as an ordered list, so the same moves in another order fail. In these
  // rows stopSpinning is true only for melee rounds that do not spin.
  for (const Case& c : cases) {
    const AttackRound round = PlanAttackRound(c.in);
    EXPECT_EQ(round.moves, c.moves) << c.name;
    EXPECT_EQ(round.stopSpinning, c.stopSpinning) << c.name;
  }
}

// The combined moves are plain sums and are not normalised. Reversing (0.6, 0, 0.8) and adding
// right gives −0.6 + 1 = 0.4 in x, subtracting right gives −1.6, and z stays −0.8. A caller must
// not expect unit length from them. SpinRight resolves to the frame's forward, GunVolley to the
// direction of the target.
TEST(BotAttack, MovesResolveAgainstTheRootsFrame) {
  AttackFrame f;
  f.forward = Vec3(0, 0, 1);
  f.right = Vec3(1, 0, 0);
  f.toward = Vec3(0.6f, 0, 0.8f);
  f.previous = Vec3(0.6f, 0, 0.8f);
  struct Case {
    AttackMove move;
    Vec3 dir;
  };
  const std::vector<Case> cases = {
      {AttackMove::Toward, {0.6f, 0, 0.8f}},          {AttackMove::Right, {1, 0, 0}},
      {AttackMove::MinusRight, {-1, 0, 0}},           {AttackMove::Forward, {0, 0, 1}},
      {AttackMove::MinusForward, {0, 0, -1}},         {AttackMove::Reverse, {-0.6f, 0, -0.8f}},
      {AttackMove::ReversePlusRight, {0.4f, 0, -0.8f}}, {AttackMove::ReverseMinusRight, {-1.6f, 0, -0.8f}},
      {AttackMove::SpinRight, {0, 0, 1}},             {AttackMove::GunVolley, {0.6f, 0, 0.8f}},
  };
  for (const Case& c : cases) {
    const Vec3 d = AttackDirFor(c.move, f);
    EXPECT_NEAR(d.x, c.dir.x, 1e-6f) << static_cast<int>(c.move);
    EXPECT_NEAR(d.y, c.dir.y, 1e-6f) << static_cast<int>(c.move);
    EXPECT_NEAR(d.z, c.dir.z, 1e-6f) << static_cast<int>(c.move);
  }
}

TEST(BotAttack, TowardTargetDropsHeightAfterNormalising) {
  const Vec3 from(0, 0, 0);
  const Vec3 above(3, 4, 0);  // unit vector (0.6, 0.8, 0), then y dropped: shorter than 1
  const Vec3 d = TowardTarget(from, &above, Vec3(0, 0, 1));
  EXPECT_NEAR(d.x, 0.6f, 1e-6f);
  EXPECT_EQ(d.y, 0.0f);
  EXPECT_EQ(d.z, 0.0f);
  // Without a target the fallback direction is returned. It loses its height too, but is not
  // scaled again afterwards.
  const Vec3 noTarget = TowardTarget(from, nullptr, Vec3(0, 0.5f, 1));
  EXPECT_EQ(noTarget, Vec3(0, 0, 1));
  // A target at the very same spot has no direction. The result is the zero vector, not the
  // fallback and not a division by zero.
  const Vec3 same = TowardTarget(from, &from, Vec3(0, 0, 1));
  EXPECT_EQ(same, Vec3(0.0f));
}

// The facing is the right vector without its height, ten times as long; SpinLeft negates it. A
// volley lasts the time per shot times the number of shots, 0.75 × 6 = 4.5 s, so an empty pool
// takes no time.
TEST(BotAttack, SpinFacesAQuarterTurnAndVolleyLastsThePool) {
  const Vec3 right(0.0f, 0.2f, -1.0f);
  EXPECT_EQ(SpinFacing(AttackMove::SpinRight, right), Vec3(0, 0, -10));
  EXPECT_EQ(SpinFacing(AttackMove::SpinLeft, right), Vec3(0, 0, 10));
  EXPECT_FLOAT_EQ(GunVolleySeconds(0.75f, 6), 4.5f);
  EXPECT_FLOAT_EQ(GunVolleySeconds(0.75f, 0), 0.0f);
}

}  // namespace
}  // namespace rb
