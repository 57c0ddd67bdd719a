#include "platform/physics/DriveSolver.h"

#include "platform/physics/ConfigurableConstraint.h"

namespace rb::physics_detail {

void DriveSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& infoGlobal) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, infoGlobal);
  // Rows are laid out constraint after constraint, in the order given.
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int count = m_tmpConstraintSizesPool[i].m_numConstraintRows;
    if (count > 0 && constraints[i]->getUserConstraintType() == ConfigurableConstraint::kUserType) {
      static_cast<const ConfigurableConstraint*>(constraints[i])
          ->SoftenSolverRows(&m_tmpSolverNonContactConstraintPool[row]);
    }
    row += count;
  }
}

bool DriveSolver::ScheduleApplies(btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info) {
  // Only where Bullet's order is its fixed one and its row solves are the scalar ones the
  // schedule mirrors; every other set-up keeps Bullet's own loop.
  if (!RowSchedule::kAvailable ||
      m_resolveSingleConstraintRowGeneric != getScalarConstraintRowSolverGeneric() ||
      m_resolveSingleConstraintRowLowerLimit != getScalarConstraintRowSolverLowerLimit() ||
      (info.m_solverMode &
       (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) != 0 ||
      m_tmpSolverContactRollingFrictionConstraintPool.size() != 0) {
    return false;
  }
  // Bullet's iteration also gives each constraint an old-style call, which ours leave empty.
  for (int i = 0; i < numConstraints; ++i) {
    if (constraints[i]->getUserConstraintType() != ConfigurableConstraint::kUserType) return false;
  }
  return true;
}

btScalar DriveSolver::solveGroupCacheFriendlyIterations(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& infoGlobal,
    btIDebugDraw* debugDrawer) {
  // Laid out before Bullet's loop starts (its split-impulse pass first uses the contact rows'
  // penetration parts only, which the schedule leaves alone).
  scheduled_ = ScheduleApplies(constraints, numConstraints, infoGlobal) &&
               schedule_.Build(m_tmpSolverBodyPool, m_tmpSolverNonContactConstraintPool,
                               m_orderNonContactConstraintPool, m_tmpSolverContactConstraintPool,
                               m_orderTmpConstraintPool, m_tmpSolverContactFrictionConstraintPool,
                               m_orderFrictionConstraintPool);
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, infoGlobal,
      debugDrawer);
  if (scheduled_) {
    schedule_.WriteBack();
    ++scheduledSolves_;
  }
  scheduled_ = false;
  return result;
}

btScalar DriveSolver::solveSingleIteration(int iteration, btCollisionObject** bodies,
                                           int numBodies, btPersistentManifold** manifolds,
                                           int numManifolds, btTypedConstraint** constraints,
                                           int numConstraints,
                                           const btContactSolverInfo& infoGlobal,
                                           btIDebugDraw* debugDrawer) {
  if (!scheduled_) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints,
        infoGlobal, debugDrawer);
  }
  return schedule_.Sweep(iteration, infoGlobal.m_numIterations);
}

}  // namespace rb::physics_detail
