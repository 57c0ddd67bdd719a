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
// saw in Bullet's order, and the rows of a level are independent: they are solved eight at a
// time with AVX2 where the CPU has it, else four at a time with SSE, one row per lane, each
// lane doing exactly the scalar operations of Bullet's row solve (so both widths give the
// same numbers).
// The rows are copied out in that order, with what stays the same through the iterations
// worked out once, and copied back at the end.
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#include <vector>

#include "platform/physics/RowChunk.h"

namespace rb::physics_detail {

class RowSchedule {
 public:
  /// True where the sweep can stand in for Bullet's: it mirrors Bullet's scalar row solves
  /// with SSE2 (and AVX2).
  static constexpr bool kAvailable =
#if defined(__SSE2__)
      true;
#else
      false;
#endif

  RowSchedule();

  /// The widest sweep this machine runs: 8 with AVX2, else 4.
  static int WidestLanes();
  /// Rows per sweep step from the next Build on: 4, or 8 where WidestLanes() allows (else 4).
  void SetLanes(int lanes);
  int Lanes() const { return nextLanes_; }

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

 private:
  enum class Kind : unsigned char { None, Joint, Contact, Friction };
  struct Source {
    btSolverConstraint* row;
    Kind kind;
    int contact;  // friction rows: their contact row in sources_
  };

  template <int W>
  void Layout(std::vector<RowChunk<W>>& chunks, btAlignedObjectArray<btSolverBody>& bodies,
              int levels);
  template <int W>
  void WriteBack(const std::vector<RowChunk<W>>& chunks);

  int lanes_;      // this layout's
  int nextLanes_;  // the next Build's
  std::vector<Source> sources_;     // Bullet's order
  std::vector<int> level_;          // per source
  std::vector<int> bodyLevel_;      // per solver body: one past the level of its last row so far
  std::vector<int> contactSource_;  // per contact pool row: its source
  std::vector<int> levelStart_;
  std::vector<int> slot_;           // per source: chunk * lanes + lane
  std::vector<int> slotSource_;     // per lane of this call's chunks: its source, or -1
  std::vector<RowChunk<4>> chunks4_;  // the first chunkCount_ are this call's (at 4 lanes)
  std::vector<RowChunk<8>> chunks8_;  // the same at 8 lanes
  int chunkCount_ = 0;
  btSolverBody empty_;              // what an empty lane reads
  btSolverConstraint emptyRow_;
};

}  // namespace rb::physics_detail
