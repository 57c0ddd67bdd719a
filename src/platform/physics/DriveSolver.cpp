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

}  // namespace rb::physics_detail
