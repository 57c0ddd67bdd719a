#include "platform/physics/ConfigurableConstraint.h"

#include <algorithm>
#include <cmath>

namespace rb::physics_detail {

namespace {

// Rotation vector (axis · angle, radians) of a unit quaternion, taking the shorter way round.
btVector3 RotationVector(btQuaternion q) {
  if (q.getW() < 0) q = -q;
  const btVector3 v(q.getX(), q.getY(), q.getZ());
  const btScalar s = v.length();
  if (s < btScalar(1e-7)) return v * btScalar(2);
  const btScalar angle = btScalar(2) * std::atan2(s, q.getW());
  return v * (angle / s);
}

}  // namespace

ConfigurableConstraint::ConfigurableConstraint(btRigidBody& a, btRigidBody& b,
                                               const btTransform& frameInA,
                                               const btTransform& frameInB)
    : btGeneric6DofSpring2Constraint(a, b, frameInA, frameInB, RO_XYZ) {
  setUserConstraintType(kUserType);
}

void ConfigurableConstraint::getInfo1(btConstraintInfo1* info) {
  btGeneric6DofSpring2Constraint::getInfo1(info);  // also refreshes the calculated frames
  PrepareDriveRows();
  // Bullet counted two rows for every ranged angular limit; those it takes are ours now.
  info->m_numConstraintRows -= PrepareStopRows();
  baseRows_ = info->m_numConstraintRows;
  info->m_numConstraintRows += stopCount_ + rowCount_;
}

int ConfigurableConstraint::PrepareStopRows() {
  stopCount_ = 0;
  if (m_hasStaticBody || !stopRowsOnDemand_) return 0;
  int taken = 0;
  const btVector3 omega = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
  for (int i = 0; i < 3; ++i) {  // x, y, z: Bullet's order for its rotation order
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    if (limit.m_currentLimit != 4) continue;
    limit.m_currentLimit = 0;  // Bullet now writes no stop rows for this axis
    taken += 2;
    // A stop's row pushes only once the joint would close more than erp·gap of the gap to it
    // within the step. Rows are written wherever the joint's speed along the axis, doubled and
    // with a margin, could get it that far. Drives, blows and the neighbouring joints can
    // speed it up more within the step, and then its stop acts a step late; in death matches
    // joints went past their stops as often and as far as with Bullet's rows every step (a
    // stiff drive overpowers a stop either way).
    const btScalar reach =
        (kStopSpeedFactor * std::abs(omega.dot(getAxis(i))) + kStopSpeedMargin) * stopStep_;
    const btScalar erp = StopErp(i, stopErp_);
    if (erp * limit.m_currentLimitError <= reach) stops_[static_cast<size_t>(stopCount_++)] = {i, 0};
    if (-erp * limit.m_currentLimitErrorHi <= reach) stops_[static_cast<size_t>(stopCount_++)] = {i, 1};
  }
  return taken;
}

int ConfigurableConstraint::AngularFlags(int axis) const {
  return m_flags >> ((axis + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
}

btScalar ConfigurableConstraint::StopErp(int axis, btScalar worldErp) const {
  return (AngularFlags(axis) & BT_6DOF_FLAGS_ERP_STOP2) ? m_angularLimits[axis].m_stopERP : worldErp;
}

void ConfigurableConstraint::WriteStopRow(const StopRow& stop, btConstraintInfo2* info, int row,
                                          btScalar worldCfm) const {
  // Bullet's rotational stop row (btGeneric6DofSpring2Constraint::get_limit_motor_info2),
  // operation for operation, for one side.
  const btRotationalLimitMotor2& limit = m_angularLimits[stop.axis];
  const btVector3 axis = getAxis(stop.axis);
  const int s = row * info->rowskip;
  for (int k = 0; k < 3; ++k) {
    info->m_J1angularAxis[s + k] = axis[k];
    info->m_J2angularAxis[s + k] = -axis[k];
  }
  const btScalar vel = m_rbA.getAngularVelocity().dot(axis) - m_rbB.getAngularVelocity().dot(axis);
  const btScalar erp = StopErp(stop.axis, info->erp);
  const btScalar cfm = (AngularFlags(stop.axis) & BT_6DOF_FLAGS_CFM_STOP2) ? limit.m_stopCFM : worldCfm;
  btScalar error = 0;
  if (stop.side == 0) {
    error = info->fps * erp * limit.m_currentLimitError * btScalar(-1);
    if (error - vel * erp > 0) {
      const btScalar bounce = -limit.m_bounce * vel;
      if (bounce > error) error = bounce;
    }
    info->m_lowerLimit[s] = 0;
    info->m_upperLimit[s] = SIMD_INFINITY;
  } else {
    error = info->fps * erp * limit.m_currentLimitErrorHi * btScalar(-1);
    if (error - vel * erp < 0) {
      const btScalar bounce = -limit.m_bounce * vel;
      if (bounce < error) error = bounce;
    }
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = 0;
  }
  info->m_constraintError[s] = error;
  info->cfm[s] = cfm;
}

void ConfigurableConstraint::PrepareDriveRows() {
  rowCount_ = 0;
  const btTransform& ta = m_calculatedTransformA;
  const btTransform& tb = m_calculatedTransformB;
  const btVector3 zero(0, 0, 0);

  const btVector3 rA = ta.getOrigin() - m_rbA.getCenterOfMassPosition();
  const btVector3 rB = tb.getOrigin() - m_rbB.getCenterOfMassPosition();
  const btVector3 offset = tb.getOrigin() - ta.getOrigin();
  for (int i = 0; i < 3; ++i) {
    const DriveParams& drive = linearDrive_[i];
    if (!drive.IsActive()) continue;
    const btVector3 n = ta.getBasis().getColumn(i);
    // Row coordinate n·(pA - pB) = -offset_i; its target is -targetPosition_i.
    const btScalar error = targetPosition_[i] - n.dot(offset);
    AddRow(n, rA.cross(n), -n, -rB.cross(n), error, -targetVelocity_[i], drive.spring, drive);
  }

  if (!slerpDrive_.IsActive()) return;
  // Frame A should sit at qB·target⁻¹; e is the world rotation that takes it there.
  const btQuaternion wanted = tb.getRotation() * targetRotation_.inverse();
  const btVector3 e = RotationVector(wanted * ta.getRotation().inverse());
  // The target angular velocity is B relative to A; the rows measure A relative to B.
  const btVector3 wantedOmega = -(ta.getBasis() * targetAngularVelocity_);
  const btScalar angle = e.length();
  btVector3 axes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
  axes[0] = angle > btScalar(1e-6) ? e / angle : btVector3(1, 0, 0);
  btPlaneSpace1(axes[0], axes[1], axes[2]);
  // The spring acts along the error axis only; the other two rows carry damping alone.
  if ((slerpDrive_.spring > 0 && angle > btScalar(1e-6)) || slerpDrive_.damper > 0) {
    AddRow(zero, axes[0], zero, -axes[0], -angle, wantedOmega.dot(axes[0]), slerpDrive_.spring,
           slerpDrive_);
  }
  if (slerpDrive_.damper > 0) {
    for (int i = 1; i < 3; ++i) {
      AddRow(zero, axes[i], zero, -axes[i], 0, wantedOmega.dot(axes[i]), 0, slerpDrive_);
    }
  }
}

void ConfigurableConstraint::AddRow(const btVector3& linA, const btVector3& angA,
                                    const btVector3& linB, const btVector3& angB, btScalar error,
                                    btScalar targetVelocity, btScalar spring,
                                    const DriveParams& drive) {
  // Rotation locks: a locked direction has infinite inertia, so it takes no part in the row and
  // the other body carries the whole drive about it.
  const btVector3 jA = angA * m_rbA.getAngularFactor();
  const btVector3 jB = angB * m_rbB.getAngularFactor();
  const btScalar invMass = m_rbA.getInvMass() * linA.length2() +
                           jA.dot(m_rbA.getInvInertiaTensorWorld() * jA) +
                           m_rbB.getInvMass() * linB.length2() +
                           jB.dot(m_rbB.getInvInertiaTensorWorld() * jB);
  if (!(invMass > SIMD_EPSILON) || rowCount_ >= static_cast<int>(rows_.size())) return;
  DriveRow& row = rows_[static_cast<size_t>(rowCount_++)];
  row.linA = linA;
  row.angA = jA;
  row.linB = linB;
  row.angB = jB;
  row.invEffectiveMass = invMass;
  row.error = error;
  row.targetVelocity = targetVelocity;
  row.spring = spring;
  row.damper = drive.damper;
  row.maxForce = drive.maxForce;
}

void ConfigurableConstraint::getInfo2(btConstraintInfo2* info) {
  const btScalar h = btScalar(1) / info->fps;
  stopStep_ = h;
  stopErp_ = info->erp;
  const btScalar worldCfm = info->cfm[0];  // Bullet sets it on the first row only
  for (int k = 0; k < stopCount_; ++k) WriteStopRow(stops_[static_cast<size_t>(k)], info, k, worldCfm);
  btConstraintInfo2 base = *info;
  const int shift = stopCount_ * info->rowskip;
  base.m_J1linearAxis += shift;
  base.m_J1angularAxis += shift;
  base.m_J2linearAxis += shift;
  base.m_J2angularAxis += shift;
  base.m_constraintError += shift;
  base.cfm += shift;
  base.m_lowerLimit += shift;
  base.m_upperLimit += shift;
  base.cfm[0] = worldCfm;
  btGeneric6DofSpring2Constraint::getInfo2(&base);
  for (int i = 0; i < rowCount_; ++i) {
    DriveRow& row = rows_[static_cast<size_t>(i)];
    const int s = (stopCount_ + baseRows_ + i) * info->rowskip;
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[s + k] = row.linA[k];
      info->m_J1angularAxis[s + k] = row.angA[k];
      info->m_J2linearAxis[s + k] = row.linB[k];
      info->m_J2angularAxis[s + k] = row.angB[k];
    }
    const btScalar denom = h * row.spring + row.damper;
    row.gamma = btScalar(1) / (h * denom);
    row.bias = -(row.spring * row.error - row.damper * row.targetVelocity) / denom;
    const btScalar softness = row.gamma / row.invEffectiveMass;
    // At rest λ = b/γ is the spring's impulse, so scaling b with γ keeps the spring exact.
    const btScalar clamped = std::min(softness, kMaxSoftCfm);
    row.written = row.bias * (clamped / softness);
    const btScalar limit = std::max(btScalar(0), row.maxForce) * h;
    info->m_constraintError[s] = row.written;
    info->cfm[s] = clamped;
    info->m_lowerLimit[s] = -limit;
    info->m_upperLimit[s] = limit;
  }
}

void ConfigurableConstraint::SoftenSolverRows(btSolverConstraint* rows) const {
  for (int i = 0; i < rowCount_; ++i) {
    const DriveRow& row = rows_[static_cast<size_t>(i)];
    btSolverConstraint& c = rows[stopCount_ + baseRows_ + i];
    if (!(c.m_jacDiagABInv > 0)) continue;
    // Bullet set rhs = (written - J·v)/A; solve (A + γ)λ = b - J·v instead.
    const btScalar a = btScalar(1) / c.m_jacDiagABInv;
    const btScalar velocity = row.written - c.m_rhs * a;
    const btScalar inv = btScalar(1) / (a + row.gamma);
    c.m_rhs = (row.bias - velocity) * inv;
    c.m_cfm = row.gamma * inv;
    c.m_jacDiagABInv = inv;
  }
}

}  // namespace rb::physics_detail
