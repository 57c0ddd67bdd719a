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
  baseRows_ = info->m_numConstraintRows;
  PrepareDriveRows();
  info->m_numConstraintRows += rowCount_;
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
  btGeneric6DofSpring2Constraint::getInfo2(info);
  const btScalar h = btScalar(1) / info->fps;
  for (int i = 0; i < rowCount_; ++i) {
    DriveRow& row = rows_[static_cast<size_t>(i)];
    const int s = (baseRows_ + i) * info->rowskip;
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
    btSolverConstraint& c = rows[baseRows_ + i];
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
