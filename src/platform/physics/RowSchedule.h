#pragma once
// Platform-private: the rows of one solver call laid out for a fast Gauss-Seidel sweep that
// gives Bullet's results to the bit.
//
// Bullet's sequential-impulse solver visits row after row, and each row waits for the one
// before it when they share a body: some forty cycles of dependent arithmetic per row, one
// float at a time. Rows that share no moving body (those of different fighters) may run in
// either order without changing a single number, so the rows are grouped into levels: a row's
// level is one past the levels of the earlier rows touching its moving bodies (and a friction
// row's, one past its contact row's). Running level by level, every row sees exactly what it
// saw in Bullet's order, and the rows of a level are independent: they are solved four at a
// time, one per SSE lane, each lane doing exactly the scalar operations of Bullet's row solve.
// The rows are copied out in that order, with what stays the same through the iterations
// worked out once, and copied back at the end.
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#include <array>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rb::physics_detail {

class RowSchedule {
 public:
  /// True where the sweep can stand in for Bullet's: it mirrors Bullet's scalar row solves
  /// with SSE2.
  static constexpr bool kAvailable =
#if defined(__SSE2__)
      true;
#else
      false;
#endif

  RowSchedule();

  /// Lays out the rows of the solver call about to iterate: joint rows, then contact rows,
  /// then friction rows, each in the order given (indices into the pools). False (and nothing
  /// laid out) for rows it cannot take, which Bullet's own loop must then solve.
  bool Build(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& jointRows,
             const btAlignedObjectArray<int>& jointOrder, btConstraintArray& contactRows,
             const btAlignedObjectArray<int>& contactOrder, btConstraintArray& frictionRows,
             const btAlignedObjectArray<int>& frictionOrder);
  /// One Gauss-Seidel iteration, as Bullet's: joint rows while `iteration` is under their own
  /// iteration count, contact and friction rows while it is under `contactIterations`. Returns
  /// Bullet's residual (the largest squared impulse change over the row's effective mass).
  btScalar Sweep(int iteration, int contactIterations);
  /// Copies the impulses (and the friction rows' bounds) back into the solver's rows and
  /// forgets the layout.
  void WriteBack();

  static constexpr int kLanes = 4;

 private:
  enum class Kind : unsigned char { None, Joint, Contact, Friction };
  struct Source {
    btSolverConstraint* row;
    Kind kind;
    int contact;  // friction rows: their contact row in sources_
  };
#if defined(__SSE2__)
  // Four rows of one level, a lane each; vectors hold one component of the four rows.
  struct Chunk {
    __m128 normal1[3], relpos1CrossNormal1[3], normal2[3], relpos2CrossNormal2[3];
    __m128 linear1[3], angular1[3], linear2[3], angular2[3];  // what an impulse does per body
    __m128 linearFactor1[3], angularFactor1[3], linearFactor2[3], angularFactor2[3];
    __m128 appliedImpulse, cfm, rhs, jacDiagABInv, lowerLimit, upperLimit, friction;
    __m128d inverseDiagonal[2];  // 1 / jacDiagABInv, for the residual, lanes 0-1 and 2-3
    __m128i iterations;          // joint lanes: how many iterations solve them
    __m128 joint, contact, frictional;  // lane masks by kind (empty lanes are in none)
    std::array<btSolverBody*, kLanes> a, b;
    std::array<int, kLanes> contactSlot;  // friction lanes: chunk * kLanes + lane of the contact
    std::array<bool, kLanes> writesA, writesB;  // the fixed body (and an empty lane's) is read only
    bool unitFactors;  // every lane's bodies have linear and angular factors of 1
  };
#else
  struct Chunk {};
#endif

  void ClearLane(Chunk& c, int k);

  std::vector<Source> sources_;     // Bullet's order
  std::vector<int> level_;          // per source
  std::vector<int> bodyLevel_;      // per solver body: one past the level of its last row so far
  std::vector<int> contactSource_;  // per contact pool row: its source
  std::vector<int> levelStart_;
  std::vector<int> slot_;           // per source: chunk * kLanes + lane
  std::vector<Chunk> chunks_;       // the first chunkCount_ are this call's
  int chunkCount_ = 0;
  btSolverBody empty_;              // what an empty lane reads
};

}  // namespace rb::physics_detail
