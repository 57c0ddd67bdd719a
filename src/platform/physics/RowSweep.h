#pragma once
// Platform-private: the body of a schedule sweep, written once for any vector width. `V` gives
// the width's registers and operations (RowSweepSse.cpp, RowSweepAvx2.cpp); every lane does
// exactly the scalar operations of Bullet's row solve, in its order, whatever the width.
// Included only by those two files, each inside an unnamed namespace.
#include "platform/physics/RowChunk.h"

namespace rb::physics_detail {
namespace {

// Bullet's btVector3::dot, ((x·x') + (y·y')) + (z·z'), in each lane.
template <class V>
inline typename V::F Dot(const float (&a)[3][V::kLanes], typename V::F x, typename V::F y,
                         typename V::F z) {
  return V::Add(V::Add(V::Mul(V::Load(a[0]), x), V::Mul(V::Load(a[1]), y)),
                V::Mul(V::Load(a[2]), z));
}

template <class V>
inline typename V::F Select(typename V::F mask, typename V::F yes, typename V::F no) {
  return V::Or(V::And(mask, yes), V::AndNot(mask, no));
}

// The same as Apply where every factor is 1 (x·1 is x exactly).
template <class V>
inline void ApplyUnit(typename V::Side& s, const float (&linear)[3][V::kLanes],
                      const float (&angular)[3][V::kLanes], typename V::F impulse) {
  for (int i = 0; i < 3; ++i) {
    s.linear[i] = V::Add(s.linear[i], V::Mul(V::Load(linear[i]), impulse));
    s.angular[i] = V::Add(s.angular[i], V::Mul(V::Load(angular[i]), impulse));
  }
}

// internalApplyImpulse per lane: Δv += linear·impulse·linearFactor and
// Δω += angular·(impulse·angularFactor), component by component.
template <class V>
inline void Apply(typename V::Side& s, const float (&linear)[3][V::kLanes],
                  const float (&angular)[3][V::kLanes], const float (&linearFactor)[3][V::kLanes],
                  const float (&angularFactor)[3][V::kLanes], typename V::F impulse) {
  for (int i = 0; i < 3; ++i) {
    s.linear[i] = V::Add(s.linear[i],
                         V::Mul(V::Mul(V::Load(linear[i]), impulse), V::Load(linearFactor[i])));
    s.angular[i] = V::Add(s.angular[i],
                          V::Mul(V::Load(angular[i]), V::Mul(impulse, V::Load(angularFactor[i]))));
  }
}

template <class V>
btScalar Sweep(RowChunk<V::kLanes>* chunks, int count, int iteration, bool contacts) {
  constexpr int W = V::kLanes;
  using F = typename V::F;
  const typename V::I it = V::SetInt(iteration);
  const F zero = V::Zero();
  const F sign = V::Set(-0.0f);
  F residuals = zero;
  for (int ci = 0; ci < count; ++ci) {
    RowChunk<W>& c = chunks[ci];
    F active = V::And(V::LoadMask(c.joint), V::Below(it, c.iterations));
    if (contacts) {
      active = V::Or(active, V::LoadMask(c.contact));
      const F frictional = V::LoadMask(c.frictional);
      if (const int frictionLanes = V::MoveMask(frictional); frictionLanes != 0) {
        // Friction is bounded by the normal impulse its contact row has reached so far.
        alignas(W * sizeof(float)) float reached[W] = {};
        for (int k = 0; k < W; ++k) {
          if ((frictionLanes >> k) & 1) reached[k] = *c.contactImpulse[k];
        }
        const F total = V::Load(reached);
        const F solved = V::And(frictional, V::CmpGt(total, zero));
        const F bound = V::Mul(V::Load(c.friction), total);
        V::Store(c.lowerLimit, Select<V>(solved, V::Xor(bound, sign), V::Load(c.lowerLimit)));
        V::Store(c.upperLimit, Select<V>(solved, bound, V::Load(c.upperLimit)));
        active = V::Or(active, solved);
      }
    }
    const int activeLanes = V::MoveMask(active);
    if (activeLanes == 0) continue;

    typename V::Side a, b;
    V::Gather(c.a, a);
    V::Gather(c.b, b);
    const F applied = V::Load(c.appliedImpulse);
    const F jacDiagABInv = V::Load(c.jacDiagABInv);
    F deltaImpulse = V::Sub(V::Load(c.rhs), V::Mul(applied, V::Load(c.cfm)));
    const F deltaVel1Dotn = V::Add(Dot<V>(c.normal1, a.linear[0], a.linear[1], a.linear[2]),
                                   Dot<V>(c.relpos1CrossNormal1, a.angular[0], a.angular[1], a.angular[2]));
    const F deltaVel2Dotn = V::Add(Dot<V>(c.normal2, b.linear[0], b.linear[1], b.linear[2]),
                                   Dot<V>(c.relpos2CrossNormal2, b.angular[0], b.angular[1], b.angular[2]));
    deltaImpulse = V::Sub(deltaImpulse, V::Mul(deltaVel1Dotn, jacDiagABInv));
    deltaImpulse = V::Sub(deltaImpulse, V::Mul(deltaVel2Dotn, jacDiagABInv));
    const F sum = V::Add(applied, deltaImpulse);
    // Below the lower bound: clamp to it; else above the upper: clamp to that; else keep.
    const F lower = V::Load(c.lowerLimit);
    const F upper = V::Load(c.upperLimit);
    const F below = V::CmpLt(sum, lower);
    const F above = V::AndNot(below, V::CmpGt(sum, upper));
    const F clamped = V::Or(below, above);
    const F bound = Select<V>(below, lower, upper);
    deltaImpulse = Select<V>(clamped, V::Sub(bound, applied), deltaImpulse);
    V::Store(c.appliedImpulse, Select<V>(active, Select<V>(clamped, bound, sum), applied));

    if (c.unitFactors) {
      ApplyUnit<V>(a, c.linear1, c.angular1, deltaImpulse);
      ApplyUnit<V>(b, c.linear2, c.angular2, deltaImpulse);
    } else {
      Apply<V>(a, c.linear1, c.angular1, c.linearFactor1, c.angularFactor1, deltaImpulse);
      Apply<V>(b, c.linear2, c.angular2, c.linearFactor2, c.angularFactor2, deltaImpulse);
    }
    V::Scatter(a, c.a, c.writesA, activeLanes);
    V::Scatter(b, c.b, c.writesB, activeLanes);

    // Bullet's residual: the impulse change over the row's effective mass, in double.
    const F residual = V::And(V::Residual(deltaImpulse, c.inverseDiagonal), active);
    residuals = V::Max(residuals, V::Mul(residual, residual));
  }
  alignas(W * sizeof(float)) float lanes[W];
  V::Store(lanes, residuals);
  btScalar leastSquaresResidual = 0;
  for (int k = 0; k < W; ++k) {
    leastSquaresResidual = leastSquaresResidual > lanes[k] ? leastSquaresResidual : lanes[k];
  }
  return leastSquaresResidual;
}

}  // namespace
}  // namespace rb::physics_detail
