/*
 * Solves a solver call's constraint rows four at a time with SSE while keeping the results of the
 * sequential order. Build lists the rows, gives each a level so that rows of one level share no
 * moving body, and packs each level into chunks of four lanes. Sweep runs the chunks in order once
 * per iteration, reading and writing the velocity changes in the solver bodies but keeping the
 * impulses in the chunks. WriteBack then returns the impulses to the rows. The chunks point into
 * the caller's body and row arrays, so these must not be reallocated between Build and WriteBack.
 */
#include "platform/physics/RowSchedule.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace rb::physics_detail {

// Zeroing every byte gives empty lanes a body with zero velocity changes and a null
// m_originalBody, which marks it as fixed.
RowSchedule::RowSchedule() { std::memset(static_cast<void*>(&empty_), 0, sizeof(empty_)); }

#if defined(__SSE2__)

namespace {

inline float& Lane(__m128& v, int k) { return reinterpret_cast<float*>(&v)[k]; }
inline float LaneOf(const __m128& v, int k) { return reinterpret_cast<const float*>(&v)[k]; }
// Bitwise choice per lane: each lane of the mask must be all ones or all zeros, or the bits of
// both values would mix.
inline __m128 Select(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// Bullet's btVector3::dot, ((x·x') + (y·y')) + (z·z'), in each lane.
inline __m128 Dot(const __m128 a[3], __m128 x, __m128 y, __m128 z) {
  // The grouping of the additions matters: float addition is not associative, so another order
  // could change the last bit of the result.
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a[0], x), _mm_mul_ps(a[1], y)), _mm_mul_ps(a[2], z));
}

void SetLanes(__m128 v[3], int k, const btVector3& value) {
  for (int i = 0; i < 3; ++i) Lane(v[i], k) = value[i];
}

// The four lanes' velocity changes of one side, as components (x, y, z, and the unused w kept
// to be written back unchanged).
struct Side {
  __m128 linear[4];
  __m128 angular[4];
};

inline void Gather(const std::array<btSolverBody*, RowSchedule::kLanes>& bodies, Side& s) {
  for (int k = 0; k < RowSchedule::kLanes; ++k) {
    s.linear[k] = _mm_loadu_ps(bodies[static_cast<size_t>(k)]->m_deltaLinearVelocity.m_floats);
    s.angular[k] = _mm_loadu_ps(bodies[static_cast<size_t>(k)]->m_deltaAngularVelocity.m_floats);
  }
  // Turns four vectors, one per body, into four registers, one per component: linear[0] then holds
  // the x of all four bodies.
  _MM_TRANSPOSE4_PS(s.linear[0], s.linear[1], s.linear[2], s.linear[3]);
  _MM_TRANSPOSE4_PS(s.angular[0], s.angular[1], s.angular[2], s.angular[3]);
}

inline void Scatter(Side& s, const std::array<btSolverBody*, RowSchedule::kLanes>& bodies,
                    const std::array<bool, RowSchedule::kLanes>& writes, int activeLanes) {
  _MM_TRANSPOSE4_PS(s.linear[0], s.linear[1], s.linear[2], s.linear[3]);
  _MM_TRANSPOSE4_PS(s.angular[0], s.angular[1], s.angular[2], s.angular[3]);
  for (int k = 0; k < RowSchedule::kLanes; ++k) {
    // Skipped lanes matter in two ways. An inactive lane still had an impulse computed and applied
    // to its registers, which must not reach the body. A fixed body may sit in several lanes of
    // one chunk, so it is not written at all.
    if (!((activeLanes >> k) & 1) || !writes[static_cast<size_t>(k)]) continue;
    _mm_storeu_ps(bodies[static_cast<size_t>(k)]->m_deltaLinearVelocity.m_floats, s.linear[k]);
    _mm_storeu_ps(bodies[static_cast<size_t>(k)]->m_deltaAngularVelocity.m_floats, s.angular[k]);
  }
}

// The same where every factor is 1 (x·1 is x exactly).
inline void ApplyUnit(Side& s, const __m128 linear[3], const __m128 angular[3], __m128 impulse) {
  for (int i = 0; i < 3; ++i) {
    s.linear[i] = _mm_add_ps(s.linear[i], _mm_mul_ps(linear[i], impulse));
    s.angular[i] = _mm_add_ps(s.angular[i], _mm_mul_ps(angular[i], impulse));
  }
}

// internalApplyImpulse per lane: Δv += linear·impulse·linearFactor and
// Δω += angular·(impulse·angularFactor), component by component.
inline void Apply(Side& s, const __m128 linear[3], const __m128 angular[3],
                  const __m128 linearFactor[3], const __m128 angularFactor[3], __m128 impulse) {
  for (int i = 0; i < 3; ++i) {
    s.linear[i] = _mm_add_ps(s.linear[i], _mm_mul_ps(_mm_mul_ps(linear[i], impulse), linearFactor[i]));
    s.angular[i] =
        _mm_add_ps(s.angular[i], _mm_mul_ps(angular[i], _mm_mul_ps(impulse, angularFactor[i])));
  }
}

}  // namespace

// Makes a lane harmless to the arithmetic that still runs over it. The kind masks are not touched
// here, so Build must have zeroed them before.
void RowSchedule::ClearLane(Chunk& c, int k) {
  for (__m128* v : {c.normal1, c.relpos1CrossNormal1, c.normal2, c.relpos2CrossNormal2, c.linear1,
                    c.angular1, c.linear2, c.angular2}) {
    for (int i = 0; i < 3; ++i) Lane(v[i], k) = 0;
  }
  // Factors of 1, not 0, so that an empty lane does not keep its chunk from taking the shorter
  // ApplyUnit path.
  for (__m128* v : {c.linearFactor1, c.angularFactor1, c.linearFactor2, c.angularFactor2}) {
    for (int i = 0; i < 3; ++i) Lane(v[i], k) = 1;
  }
  for (__m128* v : {&c.appliedImpulse, &c.cfm, &c.rhs, &c.jacDiagABInv, &c.lowerLimit,
                    &c.upperLimit, &c.friction}) {
    Lane(*v, k) = 0;
  }
  reinterpret_cast<double*>(c.inverseDiagonal)[k] = 0;
  reinterpret_cast<int32_t*>(&c.iterations)[k] = 0;
  // Gather loads all four lanes whatever the masks say, so even an empty lane needs a valid body
  // to read.
  c.a[static_cast<size_t>(k)] = c.b[static_cast<size_t>(k)] = &empty_;
  c.contactSlot[static_cast<size_t>(k)] = 0;
  c.writesA[static_cast<size_t>(k)] = c.writesB[static_cast<size_t>(k)] = false;
}

bool RowSchedule::Build(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& jointRows,
                        const btAlignedObjectArray<int>& jointOrder, btConstraintArray& contactRows,
                        const btAlignedObjectArray<int>& contactOrder, btConstraintArray& frictionRows,
                        const btAlignedObjectArray<int>& frictionOrder) {
  sources_.clear();
  chunkCount_ = 0;
  for (int j = 0; j < jointRows.size(); ++j) sources_.push_back({&jointRows[jointOrder[j]], Kind::Joint, -1});
  // Indexed by pool position, not by solve order, because a friction row names its contact through
  // m_frictionIndex, an index into the contact pool.
  contactSource_.assign(static_cast<size_t>(contactRows.size()), -1);
  for (int j = 0; j < contactRows.size(); ++j) {
    const int pool = contactOrder[j];
    contactSource_[static_cast<size_t>(pool)] = static_cast<int>(sources_.size());
    sources_.push_back({&contactRows[pool], Kind::Contact, -1});
  }
  for (int j = 0; j < frictionRows.size(); ++j) {
    btSolverConstraint& row = frictionRows[frictionOrder[j]];
    sources_.push_back({&row, Kind::Friction, contactSource_[static_cast<size_t>(row.m_frictionIndex)]});
  }

  // Levels.
  const size_t n = sources_.size();
  // Holds, per moving body, the first level still free for it. For example, rows on bodies (1,2),
  // (2,3) and (4,5) get levels 0, 1 and 0: the second must wait for body 2, the third for nothing.
  bodyLevel_.assign(static_cast<size_t>(bodies.size()), 0);
  level_.resize(n);
  int levels = 0;
  for (size_t i = 0; i < n; ++i) {
    const Source& s = sources_[i];
    const int a = s.row->m_solverBodyIdA;
    const int b = s.row->m_solverBodyIdB;
    const bool movesA = bodies[a].m_originalBody != nullptr;
    const bool movesB = bodies[b].m_originalBody != nullptr;
    // A row pushing one moving body against itself would need its two updates merged.
    if (a == b && movesA) {
      // chunkCount_ is already 0, so with the sources cleared too, Sweep and WriteBack find
      // nothing to do after a false return.
      sources_.clear();
      return false;
    }
    int level = 0;
    // Fixed bodies are left out, since their velocity changes are never written: any number of
    // rows against the same ground body can share a level.
    if (movesA) level = std::max(level, bodyLevel_[static_cast<size_t>(a)]);
    if (movesB) level = std::max(level, bodyLevel_[static_cast<size_t>(b)]);
    // The contact's own level counts even when its bodies would not force an order, because the
    // friction bounds are read from its impulse. Contacts come before friction rows in sources_,
    // so that level is already known.
    if (s.contact >= 0) level = std::max(level, level_[static_cast<size_t>(s.contact)] + 1);
    if (movesA) bodyLevel_[static_cast<size_t>(a)] = level + 1;
    if (movesB) bodyLevel_[static_cast<size_t>(b)] = level + 1;
    level_[i] = level;
    levels = std::max(levels, level + 1);
  }

  // Each level fills whole chunks, in Bullet's order.
  levelStart_.assign(static_cast<size_t>(levels) + 1, 0);
  // Counts are stored one place to the right, so that the next loop can turn them into start slots
  // in place.
  for (size_t i = 0; i < n; ++i) ++levelStart_[static_cast<size_t>(level_[i]) + 1];
  int chunks = 0;
  for (size_t l = 0; l < static_cast<size_t>(levels); ++l) {
    const int rows = levelStart_[l + 1];
    // Rounds each level up to whole chunks, so no chunk mixes two levels. With 5 and 2 rows the
    // starts become 0, 8 and 12, which makes 3 chunks.
    levelStart_[l + 1] = levelStart_[l] + (rows + kLanes - 1) / kLanes * kLanes;
    chunks = levelStart_[l + 1] / kLanes;
  }
  slot_.resize(n);
  // Hands out slots in source order and moves each start along. In the example of 5 and 2 rows,
  // they take slots 0 to 4 and 8 to 9, and the starts end at 5 and 10, leaving 5 to 7 and 10 to 11
  // to be cleared.
  for (size_t i = 0; i < n; ++i) slot_[i] = levelStart_[static_cast<size_t>(level_[i])]++;

  // Every lane a row takes is written in full below; the others (the tail of a level's last
  // chunk) are made empty: they read empty_ and are never active.
  if (chunks_.size() < static_cast<size_t>(chunks)) chunks_.resize(static_cast<size_t>(chunks));
  chunkCount_ = chunks;
  for (int i = 0; i < chunks; ++i) {
    Chunk& c = chunks_[static_cast<size_t>(i)];
    // Chunks are reused between calls and still hold the old masks. These must be zeroed before
    // the fill below, which only sets the bits of lanes it uses.
    c.joint = c.contact = c.frictional = _mm_setzero_ps();
  }
  for (size_t l = 0; l < static_cast<size_t>(levels); ++l) {
    // levelStart_[l] now points past the level's last row.
    for (int slot = levelStart_[l]; slot % kLanes != 0; ++slot) ClearLane(chunks_[static_cast<size_t>(slot / kLanes)], slot % kLanes);
  }
  for (size_t i = 0; i < n; ++i) {
    const Source& s = sources_[i];
    const btSolverConstraint& row = *s.row;
    Chunk& c = chunks_[static_cast<size_t>(slot_[i] / kLanes)];
    const int k = slot_[i] % kLanes;
    btSolverBody& a = bodies[row.m_solverBodyIdA];
    btSolverBody& b = bodies[row.m_solverBodyIdB];
    SetLanes(c.normal1, k, row.m_contactNormal1);
    SetLanes(c.relpos1CrossNormal1, k, row.m_relpos1CrossNormal);
    SetLanes(c.normal2, k, row.m_contactNormal2);
    SetLanes(c.relpos2CrossNormal2, k, row.m_relpos2CrossNormal);
    // What internalApplyImpulse is handed: the same products every iteration.
    SetLanes(c.linear1, k, row.m_contactNormal1 * a.internalGetInvMass());
    SetLanes(c.angular1, k, row.m_angularComponentA);
    SetLanes(c.linear2, k, row.m_contactNormal2 * b.internalGetInvMass());
    SetLanes(c.angular2, k, row.m_angularComponentB);
    SetLanes(c.linearFactor1, k, a.m_linearFactor);
    SetLanes(c.angularFactor1, k, a.m_angularFactor);
    SetLanes(c.linearFactor2, k, b.m_linearFactor);
    SetLanes(c.angularFactor2, k, b.m_angularFactor);
    // Starts from the impulse already in the row, so a warm start carries over into the sweep.
    Lane(c.appliedImpulse, k) = row.m_appliedImpulse;
    Lane(c.cfm, k) = row.m_cfm;
    Lane(c.rhs, k) = row.m_rhs;
    Lane(c.jacDiagABInv, k) = row.m_jacDiagABInv;
    // A contact row has no upper bound in Bullet's solve (a lower-limit one).
    Lane(c.lowerLimit, k) = row.m_lowerLimit;
    Lane(c.upperLimit, k) = s.kind == Kind::Contact ? SIMD_INFINITY : row.m_upperLimit;
    Lane(c.friction, k) = row.m_friction;
    reinterpret_cast<double*>(c.inverseDiagonal)[k] = 1.0 / static_cast<double>(row.m_jacDiagABInv);
    reinterpret_cast<int32_t*>(&c.iterations)[k] = row.m_overrideNumSolverIterations;
    __m128& kind = s.kind == Kind::Joint ? c.joint : s.kind == Kind::Contact ? c.contact : c.frictional;
    // All bits set makes a lane mask. Read as a float it would be a NaN, so the masks may only go
    // through bitwise operations and movemask.
    reinterpret_cast<int32_t*>(&kind)[k] = -1;
    c.a[static_cast<size_t>(k)] = &a;
    c.b[static_cast<size_t>(k)] = &b;
    // The 0 for other kinds is never read: Sweep looks up a contact slot only for lanes in the
    // frictional mask.
    c.contactSlot[static_cast<size_t>(k)] = s.contact >= 0 ? slot_[static_cast<size_t>(s.contact)] : 0;
    c.writesA[static_cast<size_t>(k)] = a.m_originalBody != nullptr;
    c.writesB[static_cast<size_t>(k)] = b.m_originalBody != nullptr;
  }
  // Most bodies have no rotation locks: multiplying by their factors of 1 changes nothing.
  const __m128 one = _mm_set1_ps(1.0f);
  for (int i = 0; i < chunks; ++i) {
    Chunk& c = chunks_[static_cast<size_t>(i)];
    int same = 0xf;
    for (const __m128* v : {c.linearFactor1, c.angularFactor1, c.linearFactor2, c.angularFactor2}) {
      // Each comparison yields one bit per lane, so same stays 0xf only if all twelve factors are
      // 1 in all four lanes.
      for (int j = 0; j < 3; ++j) same &= _mm_movemask_ps(_mm_cmpeq_ps(v[j], one));
    }
    c.unitFactors = same == 0xf;
  }
  return true;
}

btScalar RowSchedule::Sweep(int iteration, int contactIterations) {
  const bool contacts = iteration < contactIterations;
  const __m128i it = _mm_set1_epi32(iteration);
  const __m128 zero = _mm_setzero_ps();
  const __m128 sign = _mm_set1_ps(-0.0f);
  __m128 residuals = zero;
  for (int ci = 0; ci < chunkCount_; ++ci) {
    Chunk& c = chunks_[static_cast<size_t>(ci)];
    // Joint rows carry their own iteration count: a lane with a count of 10 is active for
    // iterations 0 to 9.
    __m128 active = _mm_and_ps(c.joint, _mm_castsi128_ps(_mm_cmplt_epi32(it, c.iterations)));
    if (contacts) {
      active = _mm_or_ps(active, c.contact);
      if (const int frictionLanes = _mm_movemask_ps(c.frictional); frictionLanes != 0) {
        // Friction is bounded by the normal impulse its contact row has reached so far.
        __m128 total = zero;
        for (int k = 0; k < kLanes; ++k) {
          if (!((frictionLanes >> k) & 1)) continue;
          const int slot = c.contactSlot[static_cast<size_t>(k)];
          // The contact lies in a lower level and so in an earlier chunk, which means that its
          // impulse here already includes this iteration.
          Lane(total, k) = LaneOf(chunks_[static_cast<size_t>(slot / kLanes)].appliedImpulse, slot % kLanes);
        }
        // Friction lanes whose contact has no positive impulse are not solved in this iteration;
        // they keep their earlier bounds and impulse.
        const __m128 solved = _mm_and_ps(c.frictional, _mm_cmpgt_ps(total, zero));
        const __m128 bound = _mm_mul_ps(c.friction, total);
        // The xor with -0.0 flips the sign bit, giving bounds symmetric about zero: friction 0.5
        // under a normal impulse of 8 gives -4 to 4.
        c.lowerLimit = Select(solved, _mm_xor_ps(bound, sign), c.lowerLimit);
        c.upperLimit = Select(solved, bound, c.upperLimit);
        active = _mm_or_ps(active, solved);
      }
    }
    const int activeLanes = _mm_movemask_ps(active);
    // Also passes over friction chunks whose contacts carry no impulse, before any body is loaded.
    if (activeLanes == 0) continue;

    Side a, b;
    Gather(c.a, a);
    Gather(c.b, b);
    const __m128 applied = c.appliedImpulse;
    // The two velocity terms are subtracted one after the other below, not summed first, since
    // that would round differently.
    __m128 deltaImpulse = _mm_sub_ps(c.rhs, _mm_mul_ps(applied, c.cfm));
    const __m128 deltaVel1Dotn = _mm_add_ps(Dot(c.normal1, a.linear[0], a.linear[1], a.linear[2]),
                                            Dot(c.relpos1CrossNormal1, a.angular[0], a.angular[1], a.angular[2]));
    const __m128 deltaVel2Dotn = _mm_add_ps(Dot(c.normal2, b.linear[0], b.linear[1], b.linear[2]),
                                            Dot(c.relpos2CrossNormal2, b.angular[0], b.angular[1], b.angular[2]));
    deltaImpulse = _mm_sub_ps(deltaImpulse, _mm_mul_ps(deltaVel1Dotn, c.jacDiagABInv));
    deltaImpulse = _mm_sub_ps(deltaImpulse, _mm_mul_ps(deltaVel2Dotn, c.jacDiagABInv));
    const __m128 sum = _mm_add_ps(applied, deltaImpulse);
    // Below the lower bound: clamp to it; else above the upper: clamp to that; else keep.
    const __m128 below = _mm_cmplt_ps(sum, c.lowerLimit);
    const __m128 above = _mm_andnot_ps(below, _mm_cmpgt_ps(sum, c.upperLimit));
    const __m128 clamped = _mm_or_ps(below, above);
    const __m128 bound = Select(below, c.lowerLimit, c.upperLimit);
    // Shortens the step so that the total lands on the bound. With bounds of -4 to 4, an applied
    // impulse of 3 and a step of 2, the sum 5 is above 4, so the step becomes 1 and the stored
    // impulse 4.
    deltaImpulse = Select(clamped, _mm_sub_ps(bound, applied), deltaImpulse);
    // Inactive lanes keep their old impulse; their bodies are protected separately, by the lane
    // test in Scatter.
    c.appliedImpulse = Select(active, Select(clamped, bound, sum), applied);

    if (c.unitFactors) {
      ApplyUnit(a, c.linear1, c.angular1, deltaImpulse);
      ApplyUnit(b, c.linear2, c.angular2, deltaImpulse);
    } else {
      Apply(a, c.linear1, c.angular1, c.linearFactor1, c.angularFactor1, deltaImpulse);
      Apply(b, c.linear2, c.angular2, c.linearFactor2, c.angularFactor2, deltaImpulse);
    }
    Scatter(a, c.a, c.writesA, activeLanes);
    Scatter(b, c.b, c.writesB, activeLanes);

    // Bullet's residual: the impulse change over the row's effective mass, in double.
    const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(deltaImpulse), c.inverseDiagonal[0]));
    const __m128 high = _mm_cvtpd_ps(
        _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(deltaImpulse, deltaImpulse)), c.inverseDiagonal[1]));
    // Masked by active because the step of an inactive lane was computed but never applied, and
    // must not count toward convergence.
    const __m128 residual = _mm_and_ps(_mm_movelh_ps(low, high), active);
    residuals = _mm_max_ps(residuals, _mm_mul_ps(residual, residual));
  }
  btScalar leastSquaresResidual = 0;
  // Residuals were kept as a maximum per lane; this reduces the four to the single largest one.
  for (int k = 0; k < kLanes; ++k) leastSquaresResidual = btMax(leastSquaresResidual, LaneOf(residuals, k));
  return leastSquaresResidual;
}

// Must run after the last Sweep, since until then the new impulses exist only in the chunks. Of
// the bounds, only those of friction rows change while sweeping, so the others are not copied.
void RowSchedule::WriteBack() {
  for (size_t i = 0; i < sources_.size(); ++i) {
    const Source& s = sources_[i];
    const Chunk& c = chunks_[static_cast<size_t>(slot_[i] / kLanes)];
    const int k = slot_[i] % kLanes;
    s.row->m_appliedImpulse = LaneOf(c.appliedImpulse, k);
    if (s.kind == Kind::Friction) {
      s.row->m_lowerLimit = LaneOf(c.lowerLimit, k);
      s.row->m_upperLimit = LaneOf(c.upperLimit, k);
    }
  }
  // Drops the row pointers, which are valid only for this solver call. The vectors keep their
  // capacity for the next Build.
  sources_.clear();
  chunkCount_ = 0;
}

#else

bool RowSchedule::Build(btAlignedObjectArray<btSolverBody>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&) {
  // Without SSE2 each call is refused, so the caller has to solve the rows itself; the two methods
  // below then have nothing to act on.
  return false;
}
btScalar RowSchedule::Sweep(int, int) { return 0; }
void RowSchedule::WriteBack() {}

#endif

}  // namespace rb::physics_detail
