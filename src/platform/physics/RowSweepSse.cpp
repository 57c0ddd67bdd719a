// The schedule's sweep four rows at a time, one per SSE lane.
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>

#include "platform/physics/RowSweep.h"

namespace rb::physics_detail {
namespace {

// The operations Sweep is instantiated with for four lanes. Comparisons give lanes of all ones or
// all zeros, which the bitwise operations use to select values.
struct Sse {
  static constexpr int kLanes = 4;
  using F = __m128;
  using I = __m128i;

  // The four lanes' velocity changes of one side, as components (x, y, z, and the unused w
  // kept to be written back unchanged).
  struct Side {
    F linear[4];
    F angular[4];
  };

  static F Zero() { return _mm_setzero_ps(); }
  static F Set(float v) { return _mm_set1_ps(v); }
  // Needs an address divisible by 16, which the chunk's alignment provides; body vectors are read
  // with unaligned loads in Gather instead.
  static F Load(const float* p) { return _mm_load_ps(p); }
  static void Store(float* p, F v) { _mm_store_ps(p, v); }
  static F LoadMask(const int32_t* p) {
    return _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static I SetInt(int v) { return _mm_set1_epi32(v); }
  /// Lanes where `it` is under the count.
  static F Below(I it, const int32_t* counts) {
    // A signed comparison, so a row whose count is zero or negative is not active in any iteration
    // from 0 on.
    return _mm_castsi128_ps(_mm_cmplt_epi32(it, _mm_load_si128(reinterpret_cast<const __m128i*>(counts))));
  }
  static F And(F a, F b) { return _mm_and_ps(a, b); }
  // The first operand is the one inverted: (not a) and b.
  static F AndNot(F a, F b) { return _mm_andnot_ps(a, b); }
  static F Or(F a, F b) { return _mm_or_ps(a, b); }
  static F Xor(F a, F b) { return _mm_xor_ps(a, b); }
  static F Add(F a, F b) { return _mm_add_ps(a, b); }
  static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
  static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
  static F Max(F a, F b) { return _mm_max_ps(a, b); }
  static F CmpLt(F a, F b) { return _mm_cmplt_ps(a, b); }
  static F CmpGt(F a, F b) { return _mm_cmpgt_ps(a, b); }
  // Bit k is lane k: lanes 0 and 2 set give 5.
  static int MoveMask(F v) { return _mm_movemask_ps(v); }

  static void Gather(btSolverBody* const (&bodies)[4], Side& s) {
    for (int k = 0; k < 4; ++k) {
      s.linear[k] = _mm_loadu_ps(bodies[k]->m_deltaLinearVelocity.m_floats);
      s.angular[k] = _mm_loadu_ps(bodies[k]->m_deltaAngularVelocity.m_floats);
    }
    // Before this each register is one body's (x, y, z, w); after it, register 0 holds the four x
    // values, as Dot expects.
    _MM_TRANSPOSE4_PS(s.linear[0], s.linear[1], s.linear[2], s.linear[3]);
    _MM_TRANSPOSE4_PS(s.angular[0], s.angular[1], s.angular[2], s.angular[3]);
  }

  static void Scatter(Side& s, btSolverBody* const (&bodies)[4], const bool (&writes)[4],
                      int activeLanes) {
    // The same transpose undoes the one in Gather, leaving body k's vector in register k.
    _MM_TRANSPOSE4_PS(s.linear[0], s.linear[1], s.linear[2], s.linear[3]);
    _MM_TRANSPOSE4_PS(s.angular[0], s.angular[1], s.angular[2], s.angular[3]);
    for (int k = 0; k < 4; ++k) {
      // Skipping a lane leaves its body's memory untouched, which matters for the fixed or empty
      // body that several lanes may share.
      if (!((activeLanes >> k) & 1) || !writes[k]) continue;
      _mm_storeu_ps(bodies[k]->m_deltaLinearVelocity.m_floats, s.linear[k]);
      _mm_storeu_ps(bodies[k]->m_deltaAngularVelocity.m_floats, s.angular[k]);
    }
  }

  /// (float)((double)impulse · inverseDiagonal) per lane.
  static F Residual(F impulse, const double* inverseDiagonal) {
    // The widening conversion takes only the two lowest lanes, so lanes 2 and 3 are moved down for
    // the second product, and their inverses start at index 2. The two float pairs are joined at
    // the end.
    const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(impulse), _mm_load_pd(inverseDiagonal)));
    const __m128 high = _mm_cvtpd_ps(
        _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(impulse, impulse)), _mm_load_pd(inverseDiagonal + 2)));
    return _mm_movelh_ps(low, high);
  }
};

}  // namespace

btScalar SweepChunks4(RowChunk<4>* chunks, int count, int iteration, bool contacts) {
  return Sweep<Sse>(chunks, count, iteration, contacts);
}

}  // namespace rb::physics_detail

#endif
