#pragma once
// Platform-private: Bullet's sequential-impulse solver with our drive rows made exact soft rows
// (see ConfigurableConstraint.h for why Bullet's own joint-row softness does not suffice).
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace rb::physics_detail {

class DriveSolver final : public btSequentialImpulseConstraintSolver {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints,
                     const btContactSolverInfo& infoGlobal) override;
};

}  // namespace rb::physics_detail
