#include "platform/physics/AnchorProjection.h"

#include <algorithm>

#include "platform/physics/ConfigurableConstraint.h"

namespace rb::physics_detail {

namespace {

btMatrix3x3 Skew(const btVector3& r) {
  return btMatrix3x3(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
}

bool Moves(const btRigidBody& body) {
  return !body.isStaticOrKinematicObject() && body.isActive() && body.getInvMass() > 0;
}

bool UnitFactor(const btVector3& f) { return f.x() == 1 && f.y() == 1 && f.z() == 1; }

bool LinearAxesLocked(btGeneric6DofSpring2Constraint& c) {
  const btTranslationalLimitMotor2& limits = *c.getTranslationalLimitMotor();
  for (int i = 0; i < 3; ++i) {
    if (limits.m_lowerLimit[i] != 0 || limits.m_upperLimit[i] != 0) return false;
  }
  return true;
}

}  // namespace

int AnchorProjection::BodyIndex(btRigidBody& body) {
  if (!Moves(body)) return -1;
  // The solver hands companion ids out and takes them back within its own call; one left over
  // from anything else is not ours and is replaced.
  const int id = body.getCompanionId();
  if (id >= 0 && static_cast<size_t>(id) < bodies_.size() && bodies_[static_cast<size_t>(id)].body == &body) return id;
  Body b;
  b.body = &body;
  const btTransform& t = body.getWorldTransform();
  b.position = t.getOrigin();
  b.rotation = t.getRotation();
  b.inverseMass = body.getLinearFactor() * body.getInvMass();
  b.inverseInertia = body.getInvInertiaTensorWorld();
  if (const btVector3& f = body.getAngularFactor(); !UnitFactor(f)) {
    const btMatrix3x3 scale(f.x(), 0, 0, 0, f.y(), 0, 0, 0, f.z());
    b.inverseInertia = scale * b.inverseInertia * scale;
  }
  body.setCompanionId(static_cast<int>(bodies_.size()));
  bodies_.push_back(b);
  return body.getCompanionId();
}

btVector3 AnchorProjection::Anchor(int body, const btVector3& anchor) const {
  if (body < 0) return anchor;
  const Body& b = bodies_[static_cast<size_t>(body)];
  return b.position + quatRotate(b.rotation, anchor);
}

void AnchorProjection::Push(int body, const btVector3& anchor, const btVector3& impulse) {
  if (body < 0) return;
  Body& b = bodies_[static_cast<size_t>(body)];
  const btVector3 lever = quatRotate(b.rotation, anchor);
  b.position += b.inverseMass * impulse;
  const btVector3 turn = b.inverseInertia * lever.cross(impulse);
  // A small rotation: q' = q + ½·(turn, 0)·q, renormalised.
  b.rotation += (btQuaternion(turn.x(), turn.y(), turn.z(), 0) * b.rotation) * btScalar(0.5);
  b.rotation.normalize();
}

void AnchorProjection::Run(btDynamicsWorld& world) {
  if (passes_ == 0) return;
  bodies_.clear();
  joints_.clear();
  for (int i = 0; i < world.getNumConstraints(); ++i) {
    btTypedConstraint* c = world.getConstraint(i);
    if (!c->isEnabled() || c->getUserConstraintType() != ConfigurableConstraint::kUserType) continue;
    auto& joint = *static_cast<ConfigurableConstraint*>(c);
    if (!joint.Projectable() || !LinearAxesLocked(joint)) continue;
    btRigidBody& bodyA = joint.getRigidBodyA();
    btRigidBody& bodyB = joint.getRigidBodyB();
    if (!Moves(bodyA) && !Moves(bodyB)) continue;
    // Most joints stand within the slop: they cost two transforms and nothing more.
    const btVector3 gap = bodyB.getWorldTransform() * joint.getFrameOffsetB().getOrigin() -
                          bodyA.getWorldTransform() * joint.getFrameOffsetA().getOrigin();
    if (!(gap.length2() > kSlop * kSlop)) continue;
    Joint j;
    j.a = BodyIndex(bodyA);
    j.b = BodyIndex(bodyB);
    j.anchorA = joint.getFrameOffsetA().getOrigin();
    j.anchorB = joint.getFrameOffsetB().getOrigin();
    const btVector3 leverA = bodyA.getWorldTransform().getBasis() * j.anchorA;
    const btVector3 leverB = bodyB.getWorldTransform().getBasis() * j.anchorB;
    if (j.a < 0) j.anchorA = bodyA.getWorldTransform() * j.anchorA;
    if (j.b < 0) j.anchorB = bodyB.getWorldTransform() * j.anchorB;
    // How far the anchors part per unit impulse through them (A pushed, B pulled): each moving
    // body's inverse mass plus S·I⁻¹·Sᵀ for its lever r (S·v = r × v).
    btMatrix3x3 k(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const auto add = [&](int index, const btVector3& lever) {
      if (index < 0) return;
      const Body& b = bodies_[static_cast<size_t>(index)];
      const btMatrix3x3 skew = Skew(lever);
      k = k + skew * b.inverseInertia * skew.transpose();
      for (int axis = 0; axis < 3; ++axis) k[axis][axis] += b.inverseMass[axis];
    };
    add(j.a, leverA);
    add(j.b, leverB);
    if (!(k.determinant() > SIMD_EPSILON * SIMD_EPSILON)) continue;
    j.inverseBlock = k.inverse();
    joints_.push_back(j);
  }
  for (int pass = 0; pass < passes_; ++pass) {
    for (const Joint& j : joints_) {
      // The impulse on A (and its opposite on B) that brings the anchors together.
      btVector3 gap = Anchor(j.b, j.anchorB) - Anchor(j.a, j.anchorA);
      const btScalar length = gap.length();
      if (length <= kSlop) continue;
      gap *= (length - kSlop) / length;
      const btVector3 impulse = j.inverseBlock * gap;
      Push(j.a, j.anchorA, impulse);
      Push(j.b, j.anchorB, -impulse);
    }
  }
  // The bodies' inverse inertia and interpolated pose follow their new rotation.
  for (const Body& b : bodies_) {
    b.body->setCenterOfMassTransform(btTransform(b.rotation, b.position));
    b.body->setCompanionId(-1);
  }
}

}  // namespace rb::physics_detail
