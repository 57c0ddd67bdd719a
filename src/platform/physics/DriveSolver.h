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
