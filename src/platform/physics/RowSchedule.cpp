/*
 * Turns the rows of one solver call into chunks of independent lanes and hands the results back
 * afterwards. Build lists the rows in solve order and gives each a level, then Layout copies them
 * level by level into chunks of the current width. Sweep runs over those chunks once per
 * iteration, and WriteBack returns the impulses to the rows. In between, the layout holds pointers
 * to the caller's rows and bodies, so those arrays must not be resized from Build until WriteBack.
 * The sweeps change body velocities directly, which leaves only row values to copy back.
 */
#include "platform/physics/RowSchedule.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace rb::physics_detail {

// The sweeps load every lane array and the residual's doubles with aligned loads.
static_assert(offsetof(RowChunk<4>, inverseDiagonal) % 16 == 0);
// Each array ahead of these is a whole number of W floats, which keeps the offsets on the vector
// width. A narrower field placed in front would break the aligned loads.
static_assert(offsetof(RowChunk<8>, inverseDiagonal) % 32 == 0);
static_assert(offsetof(RowChunk<8>, iterations) % 32 == 0);

RowSchedule::RowSchedule() : lanes_(WidestLanes()), nextLanes_(lanes_) {
  std::memset(static_cast<void*>(&empty_), 0, sizeof(empty_));
  std::memset(static_cast<void*>(&emptyRow_), 0, sizeof(emptyRow_));
}

int RowSchedule::WidestLanes() {
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  // Needs both a build that contains the eight-lane code and a CPU that can run it. Being a static
  // local, the answer is worked out on the first call and kept.
  static const int widest = WideSweepBuilt() && __builtin_cpu_supports("avx2") ? 8 : 4;
  return widest;
#else
  return 4;
#endif
}

// Changes only the next layout's width: the current one stays in the pool for its own width, where
// Sweep and WriteBack must still find it. A request such as 6 or 16 gives 4.
void RowSchedule::SetLanes(int lanes) { nextLanes_ = lanes == 8 && WidestLanes() == 8 ? 8 : 4; }

#if defined(__SSE2__)

namespace {

inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// Components x, y, z of four lanes' vectors (lanes g..g+3), from one vector per lane.
template <int W, class Vector>
inline void Put4(float (&out)[3][W], int g, Vector vector) {
  // Lane g+k arrives as (x, y, z, w) in vk; after the transpose v0 holds four x values, v1 four y
  // and v2 four z, and the w values are dropped. The stores are aligned, so g must be a multiple
  // of 4: with W = 8 and g = 4, lanes 4 to 7 are filled.
  __m128 v0 = vector(0), v1 = vector(1), v2 = vector(2), v3 = vector(3);
  _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
  _mm_store_ps(&out[0][g], v0);
  _mm_store_ps(&out[1][g], v1);
  _mm_store_ps(&out[2][g], v2);
}

// The comparison is exact on purpose: only a factor of exactly 1 can be left out without changing
// a bit of the result.
bool UnitFactors(const btSolverBody& body) {
  for (int i = 0; i < 3; ++i) {
    if (body.m_linearFactor[i] != 1.0f || body.m_angularFactor[i] != 1.0f) return false;
  }
  return true;
}

}  // namespace

bool RowSchedule::Build(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& jointRows,
                        const btAlignedObjectArray<int>& jointOrder, btConstraintArray& contactRows,
                        const btAlignedObjectArray<int>& contactOrder, btConstraintArray& frictionRows,
                        const btAlignedObjectArray<int>& frictionOrder) {
  sources_.clear();
  chunkCount_ = 0;
  // Fixed here for the whole call, so that Sweep and WriteBack read the pool Layout fills.
  lanes_ = nextLanes_;
  for (int j = 0; j < jointRows.size(); ++j) sources_.push_back({&jointRows[jointOrder[j]], Kind::Joint, -1});
  // Indexed by position in the contact pool, since that is what a friction row's m_frictionIndex
  // refers to, not by solve order. With 5 joint rows and contactOrder {2, 0, 1}, entry 2 becomes
  // 5, entry 0 becomes 6 and entry 1 becomes 7.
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
  bodyLevel_.assign(static_cast<size_t>(bodies.size()), 0);
  level_.resize(n);
  int levels = 0;
  // For example, a row on body A alone and a row on body B alone both get level 0, and a later row
  // joining A and B gets level 1. Both bodies then stand at 2, the lowest level for the next row
  // touching either.
  for (size_t i = 0; i < n; ++i) {
    const Source& s = sources_[i];
    const int a = s.row->m_solverBodyIdA;
    const int b = s.row->m_solverBodyIdB;
    // A body without an m_originalBody is fixed: no row changes it, so sharing it creates no
    // dependency. Counting it would chain together all rows that touch the same ground.
    const bool movesA = bodies[a].m_originalBody != nullptr;
    const bool movesB = bodies[b].m_originalBody != nullptr;
    // A row pushing one moving body against itself would need its two updates merged.
    if (a == b && movesA) {
      // With no sources and a chunk count of 0, a later Sweep or WriteBack finds nothing to do.
      sources_.clear();
      return false;
    }
    int level = 0;
    if (movesA) level = std::max(level, bodyLevel_[static_cast<size_t>(a)]);
    if (movesB) level = std::max(level, bodyLevel_[static_cast<size_t>(b)]);
    // Puts the friction row in a later chunk than its contact row, so its bounds come from the
    // impulse reached in this same iteration.
    if (s.contact >= 0) level = std::max(level, level_[static_cast<size_t>(s.contact)] + 1);
    if (movesA) bodyLevel_[static_cast<size_t>(a)] = level + 1;
    if (movesB) bodyLevel_[static_cast<size_t>(b)] = level + 1;
    level_[i] = level;
    levels = std::max(levels, level + 1);
  }
  if (lanes_ == 8) {
    Layout(chunks8_, bodies, levels);
  } else {
    Layout(chunks4_, bodies, levels);
  }
  return true;
}

template <int W>
void RowSchedule::Layout(std::vector<RowChunk<W>>& pool, btAlignedObjectArray<btSolverBody>& bodies,
                         int levels) {
  // Each level fills whole chunks, in Bullet's order.
  const size_t n = sources_.size();
  levelStart_.assign(static_cast<size_t>(levels) + 1, 0);
  // Entry l + 1 first counts the rows of level l, and the next loop turns the counts into start
  // slots rounded up to whole chunks. With W = 4 and levels of 5 and 3 rows, the starts are 0, 8
  // and 12, making 3 chunks.
  for (size_t i = 0; i < n; ++i) ++levelStart_[static_cast<size_t>(level_[i]) + 1];
  int chunks = 0;
  for (size_t l = 0; l < static_cast<size_t>(levels); ++l) {
    const int rows = levelStart_[l + 1];
    levelStart_[l + 1] = levelStart_[l] + (rows + W - 1) / W * W;
    chunks = levelStart_[l + 1] / W;
  }
  slot_.resize(n);
  // Lanes no row takes (the tail of a level's last chunk) read the empty row and body.
  slotSource_.assign(static_cast<size_t>(chunks) * W, -1);
  for (size_t i = 0; i < n; ++i) {
    // The start doubles as the level's fill cursor, so after this loop levelStart_ no longer holds
    // the starts. In the example above, slots 0 to 4 and 8 to 10 are taken, while 5 to 7 and 11
    // stay at -1.
    const int slot = levelStart_[static_cast<size_t>(level_[i])]++;
    slot_[i] = slot;
    slotSource_[static_cast<size_t>(slot)] = static_cast<int>(i);
  }

  // Must come before the loop below, which stores pointers into the pool: growing it later would
  // leave them dangling. It never shrinks, so chunks past chunkCount_ may hold an earlier call's
  // data.
  if (pool.size() < static_cast<size_t>(chunks)) pool.resize(static_cast<size_t>(chunks));
  chunkCount_ = chunks;
  for (int ci = 0; ci < chunks; ++ci) {
    RowChunk<W>& c = pool[static_cast<size_t>(ci)];
    bool unit = true;
    // Four lanes at a time, each vector of the rows and bodies transposed into components.
    for (int g = 0; g < W; g += 4) {
      const btSolverConstraint* rows[4];
      const btSolverBody* as[4];
      const btSolverBody* bs[4];
      for (int k = 0; k < 4; ++k) {
        const int lane = g + k;
        const int source = slotSource_[static_cast<size_t>(ci * W + lane)];
        if (source < 0) {
          // Never active, so its results are dropped; zeros keep its arithmetic ordinary
          // (no leftover values that could make slow denormals).
          rows[k] = &emptyRow_;
          as[k] = bs[k] = &empty_;
          for (float* v : {c.appliedImpulse, c.cfm, c.rhs, c.jacDiagABInv, c.lowerLimit,
                           c.upperLimit, c.friction}) {
            v[lane] = 0;
          }
          c.inverseDiagonal[lane] = 0;
          c.joint[lane] = c.contact[lane] = c.frictional[lane] = 0;
          c.a[lane] = c.b[lane] = &empty_;
          c.writesA[lane] = c.writesB[lane] = false;
          c.contactImpulse[lane] = nullptr;
          c.iterations[lane] = 0;
          // Also skips the factor test below, so the empty body's zero factors don't force a
          // partly filled chunk onto the longer path.
          continue;
        }
        const Source& s = sources_[static_cast<size_t>(source)];
        const btSolverConstraint& row = *s.row;
        btSolverBody& a = bodies[row.m_solverBodyIdA];
        btSolverBody& b = bodies[row.m_solverBodyIdB];
        rows[k] = &row;
        as[k] = &a;
        bs[k] = &b;
        c.appliedImpulse[lane] = row.m_appliedImpulse;
        c.cfm[lane] = row.m_cfm;
        c.rhs[lane] = row.m_rhs;
        c.jacDiagABInv[lane] = row.m_jacDiagABInv;
        // A contact row has no upper bound in Bullet's solve (a lower-limit one).
        c.lowerLimit[lane] = row.m_lowerLimit;
        c.upperLimit[lane] = s.kind == Kind::Contact ? SIMD_INFINITY : row.m_upperLimit;
        c.friction[lane] = row.m_friction;
        c.inverseDiagonal[lane] = 1.0 / static_cast<double>(row.m_jacDiagABInv);
        c.iterations[lane] = row.m_overrideNumSolverIterations;
        c.joint[lane] = s.kind == Kind::Joint ? -1 : 0;
        c.contact[lane] = s.kind == Kind::Contact ? -1 : 0;
        c.frictional[lane] = s.kind == Kind::Friction ? -1 : 0;
        c.a[lane] = &a;
        c.b[lane] = &b;
        if (s.contact >= 0) {
          const int slot = slot_[static_cast<size_t>(s.contact)];
          // Points at the contact row's running impulse in its chunk, not at the row itself, which
          // isn't updated until WriteBack. With W = 4, slot 9 is lane 1 of chunk 2.
          c.contactImpulse[lane] = &pool[static_cast<size_t>(slot / W)].appliedImpulse[slot % W];
        } else {
          c.contactImpulse[lane] = nullptr;
        }
        // Lanes of one chunk may share a fixed body, and storing each lane's own result would
        // leave the last one's change in it.
        c.writesA[lane] = a.m_originalBody != nullptr;
        c.writesB[lane] = b.m_originalBody != nullptr;
        // Most bodies have no rotation locks: multiplying by their factors of 1 changes nothing.
        unit = unit && UnitFactors(a) && UnitFactors(b);
      }
      Put4(c.normal1, g, [&](int k) { return Load(rows[k]->m_contactNormal1); });
      Put4(c.relpos1CrossNormal1, g, [&](int k) { return Load(rows[k]->m_relpos1CrossNormal); });
      Put4(c.normal2, g, [&](int k) { return Load(rows[k]->m_contactNormal2); });
      Put4(c.relpos2CrossNormal2, g, [&](int k) { return Load(rows[k]->m_relpos2CrossNormal); });
      // What internalApplyImpulse is handed: the same products every iteration (btVector3's
      // component-wise product, one multiplication per component).
      Put4(c.linear1, g, [&](int k) {
        return _mm_mul_ps(Load(rows[k]->m_contactNormal1), Load(as[k]->internalGetInvMass()));
      });
      Put4(c.angular1, g, [&](int k) { return Load(rows[k]->m_angularComponentA); });
      Put4(c.linear2, g, [&](int k) {
        return _mm_mul_ps(Load(rows[k]->m_contactNormal2), Load(bs[k]->internalGetInvMass()));
      });
      Put4(c.angular2, g, [&](int k) { return Load(rows[k]->m_angularComponentB); });
      Put4(c.linearFactor1, g, [&](int k) { return Load(as[k]->m_linearFactor); });
      Put4(c.angularFactor1, g, [&](int k) { return Load(as[k]->m_angularFactor); });
      Put4(c.linearFactor2, g, [&](int k) { return Load(bs[k]->m_linearFactor); });
      Put4(c.angularFactor2, g, [&](int k) { return Load(bs[k]->m_angularFactor); });
    }
    c.unitFactors = unit;
  }
}

btScalar RowSchedule::Sweep(int iteration, int contactIterations) {
  // Joint rows may outlast the contacts: with contactIterations at 10, iteration 12 still solves
  // joint rows whose own count is above 12.
  const bool contacts = iteration < contactIterations;
  if (lanes_ == 8) return SweepChunks8(chunks8_.data(), chunkCount_, iteration, contacts);
  return SweepChunks4(chunks4_.data(), chunkCount_, iteration, contacts);
}

template <int W>
void RowSchedule::WriteBack(const std::vector<RowChunk<W>>& chunks) {
  for (size_t i = 0; i < sources_.size(); ++i) {
    const Source& s = sources_[i];
    const RowChunk<W>& c = chunks[static_cast<size_t>(slot_[i] / W)];
    const int k = slot_[i] % W;
    s.row->m_appliedImpulse = c.appliedImpulse[k];
    // The sweep rewrites bounds only in friction lanes. A contact lane's upper limit was replaced
    // in Layout, and copying it back would overwrite the row's own value.
    if (s.kind == Kind::Friction) {
      s.row->m_lowerLimit = c.lowerLimit[k];
      s.row->m_upperLimit = c.upperLimit[k];
    }
  }
}

void RowSchedule::WriteBack() {
  if (lanes_ == 8) {
    WriteBack(chunks8_);
  } else {
    WriteBack(chunks4_);
  }
  // Drops the pointers to the caller's rows, so a second WriteBack copies nothing. The chunk pools
  // keep their memory for the next Build.
  sources_.clear();
  chunkCount_ = 0;
}

#else

// Refusing every call leaves the rows to Bullet's own loop.
bool RowSchedule::Build(btAlignedObjectArray<btSolverBody>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&, btConstraintArray&,
                        const btAlignedObjectArray<int>&) {
  return false;
}
btScalar RowSchedule::Sweep(int, int) { return 0; }
void RowSchedule::WriteBack() {}

#endif

}  // namespace rb::physics_detail
