// The schedule's sweep eight rows at a time, one per AVX lane. This file alone is compiled for
// AVX2 (see CMakeLists.txt) and runs only where the CPU has it (RowSchedule picks the width).
#include "platform/physics/RowChunk.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "platform/physics/RowSweep.h"

namespace rb::physics_detail {
namespace {

// The operations Sweep is instantiated with for eight lanes. Masks travel as float registers whose
// lanes are all ones or all zeros, so the bitwise operations can select lanes.
struct Avx2 {
  static constexpr int kLanes = 8;
  using F = __m256;
  using I = __m256i;

  // Components of the eight lanes' velocity changes of one side: lanes 0-3 in the low half,
  // 4-7 in the high half.
  struct Side {
    F linear[4];
    F angular[4];
  };

  static F Zero() { return _mm256_setzero_ps(); }
  static F Set(float v) { return _mm256_set1_ps(v); }
  static F Load(const float* p) { return _mm256_load_ps(p); }
  static void Store(float* p, F v) { _mm256_store_ps(p, v); }
  // A lane of -1 has all its bits set, and the cast keeps the bits as they are, without converting
  // the number to float.
  static F LoadMask(const int32_t* p) {
    return _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
  }
  static I SetInt(int v) { return _mm256_set1_epi32(v); }
  /// Lanes where `it` is under the count.
  static F Below(I it, const int32_t* counts) {
    // Written as count > it because AVX2 has a greater-than but no less-than for integers. With a
    // count of 10, iteration 9 is active and iteration 10 is not.
    return _mm256_castsi256_ps(
        _mm256_cmpgt_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(counts)), it));
  }
  static F And(F a, F b) { return _mm256_and_ps(a, b); }
  // Inverts the first operand, not the second: (not a) and b. Select relies on that order.
  static F AndNot(F a, F b) { return _mm256_andnot_ps(a, b); }
  static F Or(F a, F b) { return _mm256_or_ps(a, b); }
  static F Xor(F a, F b) { return _mm256_xor_ps(a, b); }
  static F Add(F a, F b) { return _mm256_add_ps(a, b); }
  static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
  static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
  static F Max(F a, F b) { return _mm256_max_ps(a, b); }
  // An ordered comparison is false when either side is NaN, so such a lane is clamped to neither
  // bound.
  static F CmpLt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OS); }
  static F CmpGt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
  // Bit k is lane k: lanes 0 and 5 set give 33.
  static int MoveMask(F v) { return _mm256_movemask_ps(v); }

  // Each 128-bit half a 4×4 transpose of its own (the same shuffles as _MM_TRANSPOSE4_PS).
  static void Transpose(F (&r)[4]) {
    // In the low half, t0 becomes x0 x1 y0 y1 and t2 becomes x2 x3 y2 y3, from which the first
    // shuffle takes x0 x1 x2 x3; the high half does the same for lanes 4 to 7. Applying it twice
    // restores the input, so Gather and Scatter share it.
    const F t0 = _mm256_unpacklo_ps(r[0], r[1]);
    const F t1 = _mm256_unpackhi_ps(r[0], r[1]);
    const F t2 = _mm256_unpacklo_ps(r[2], r[3]);
    const F t3 = _mm256_unpackhi_ps(r[2], r[3]);
    r[0] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    r[1] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    r[2] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    r[3] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  }

  static F Pair(const float* low, const float* high) {
    // The cast leaves the upper half undefined until the insert fills it.
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
  }

  static void Gather(btSolverBody* const (&bodies)[8], Side& s) {
    for (int k = 0; k < 4; ++k) {
      s.linear[k] = Pair(bodies[k]->m_deltaLinearVelocity.m_floats,
                         bodies[k + 4]->m_deltaLinearVelocity.m_floats);
      s.angular[k] = Pair(bodies[k]->m_deltaAngularVelocity.m_floats,
                          bodies[k + 4]->m_deltaAngularVelocity.m_floats);
    }
    Transpose(s.linear);
    Transpose(s.angular);
  }

  static void Scatter(Side& s, btSolverBody* const (&bodies)[8], const bool (&writes)[8],
                      int activeLanes) {
    // Turns the components back into one vector per body, in place, so the Side no longer holds
    // components afterwards.
    Transpose(s.linear);
    Transpose(s.angular);
    for (int k = 0; k < 8; ++k) {
      // An inactive lane went through the same arithmetic as the others, and this is where its
      // result is dropped.
      if (!((activeLanes >> k) & 1) || !writes[k]) continue;
      // Body 6, for example, is in the high half of register 2.
      const int r = k & 3;
      const __m128 linear = k < 4 ? _mm256_castps256_ps128(s.linear[r]) : _mm256_extractf128_ps(s.linear[r], 1);
      const __m128 angular = k < 4 ? _mm256_castps256_ps128(s.angular[r]) : _mm256_extractf128_ps(s.angular[r], 1);
      _mm_storeu_ps(bodies[k]->m_deltaLinearVelocity.m_floats, linear);
      _mm_storeu_ps(bodies[k]->m_deltaAngularVelocity.m_floats, angular);
    }
  }

  /// (float)((double)impulse · inverseDiagonal) per lane.
  static F Residual(F impulse, const double* inverseDiagonal) {
    // A register holds only four doubles, so each half is widened, multiplied and rounded back to
    // float by itself.
    const __m128 low = _mm256_cvtpd_ps(
        _mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(impulse)), _mm256_load_pd(inverseDiagonal)));
    const __m128 high = _mm256_cvtpd_ps(_mm256_mul_pd(
        _mm256_cvtps_pd(_mm256_extractf128_ps(impulse, 1)), _mm256_load_pd(inverseDiagonal + 4)));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
  }
};

}  // namespace

btScalar SweepChunks8(RowChunk<8>* chunks, int count, int iteration, bool contacts) {
  return Sweep<Avx2>(chunks, count, iteration, contacts);
}

}  // namespace rb::physics_detail

#endif

namespace rb::physics_detail {

#if defined(__AVX2__)
// Tells only what was compiled in; whether the CPU can run it is tested separately in WidestLanes.
bool WideSweepBuilt() { return true; }
#else
bool WideSweepBuilt() { return false; }
// Gives RowSchedule::Sweep something to link against; WidestLanes never answers 8 in such a build,
// so the width that leads here isn't chosen.
btScalar SweepChunks8(RowChunk<8>*, int, int, bool) { return 0; }
#endif

}  // namespace rb::physics_detail
