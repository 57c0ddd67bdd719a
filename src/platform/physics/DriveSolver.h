#pragma once
// Platform-private: Bullet's sequential-impulse solver with our drive rows made exact soft rows
// (see ConfigurableConstraint.h for why Bullet's own joint-row softness does not suffice), and
// its iterations run over a RowSchedule, which gives the same results faster.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "platform/physics/RowSchedule.h"

namespace rb::physics_detail {

class DriveSolver final : public btSequentialImpulseConstraintSolver {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  /// How many solver calls have iterated over the schedule rather than Bullet's own loop.
  long ScheduledSolves() const { return scheduledSolves_; }
  /// Rows the schedule solves at a time from the next solver call on: 4, or 8 where the CPU
  /// has AVX2 (RowSchedule::WidestLanes; it starts at the widest). Both give the same numbers.
  void SetScheduleLanes(int lanes) { schedule_.SetLanes(lanes); }
  int ScheduleLanes() const { return schedule_.Lanes(); }

 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints,
                     const btContactSolverInfo& infoGlobal) override;
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& infoGlobal,
                                             btIDebugDraw* debugDrawer) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds,
                                btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& infoGlobal,
                                btIDebugDraw* debugDrawer) override;

 private:
  bool ScheduleApplies(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info);

  RowSchedule schedule_;
  bool scheduled_ = false;  // this call's iterations run over schedule_
  long scheduledSolves_ = 0;
};

}  // namespace rb::physics_detail
