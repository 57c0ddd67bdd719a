// Joints: configurable and fixed joints, their drives, limits and break limits.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace rb {

using namespace physics_detail;

namespace {

// Joint definitions and the public calls give angles in degrees while Bullet's angular limits are
// in radians, so a 90 degree limit reaches the constraint as about 1.5708.
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Share of a linear joint error corrected per step. Bullet's 0.2 leaves a knee 1 cm open under
// a standing body's weight; 0.8 with the extra joint iterations keeps it under 1 mm (README).
constexpr btScalar kLinearLockErp = btScalar(0.8);

// Drives may have an infinite force limit; everything else about them must be a number >= 0.
PhysicsStatus CheckDrive(const char* call, const JointDrive& d) {
  if (auto s = CheckNonNegative(call, "drive spring", d.spring); !s.IsOk()) return s;
  if (auto s = CheckNonNegative(call, "drive damper", d.damper); !s.IsOk()) return s;
  // The NaN test is needed because NaN < 0 is false and would let it through. Infinity passes
  // here, and ToParams turns it into a finite number for the solver.
  if (std::isnan(d.maximumForce) || d.maximumForce < 0) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "drive maximum force must be 0 or more (got " + Describe(d.maximumForce) + ")");
  }
  return PhysicsStatus::Ok();
}

// Used for the break force and break torque. Zero and infinity are both accepted, and Projectable
// reads infinity as a limit that cannot break the joint.
PhysicsStatus CheckLimit(const char* call, const char* what, float limit) {
  if (std::isnan(limit) || limit < 0) {
    return Refuse(PhysicsError::InvalidValue, call,
                  std::string(what) + " must be 0 or more (got " + Describe(limit) + ")");
  }
  return PhysicsStatus::Ok();
}

// Checks one axis of a joint. The limits are in degrees when `angular` is set. They must be finite
// whatever the motion, because they are stored in the definition even when the motion ignores
// them.
PhysicsStatus CheckMotion(const char* call, bool angular, int axis, JointMotion motion,
                          float lower, float upper) {
  if (auto s = CheckFinite(call, "lower limit", lower); !s.IsOk()) return s;
  if (auto s = CheckFinite(call, "upper limit", upper); !s.IsOk()) return s;
  // Order and range matter only for a Limited axis: lower 5 with upper -5 passes on a Free axis
  // and is refused on a Limited one. Equal limits are accepted.
  if (motion != JointMotion::Limited) return PhysicsStatus::Ok();
  if (lower > upper) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "lower limit " + Describe(lower) + " is above upper limit " + Describe(upper));
  }
  // The middle angle of an x-y-z decomposition is only defined inside ±90°.
  if (angular && axis == 1 && (lower <= -90.0f || upper >= 90.0f)) {
    // Both ends are exclusive: -89 to 89 passes, while an upper limit of exactly 90 is refused.
    // The x and z axes have no such bound.
    return Refuse(PhysicsError::InvalidValue, call,
                  "an angular y limit must lie inside (-90, 90) degrees");
  }
  return PhysicsStatus::Ok();
}

// An infinite force limit becomes Bullet's large finite number, so that no infinity enters the
// solver's arithmetic. The definition keeps the infinity, so the getters still return what was
// set.
DriveParams ToParams(const JointDrive& d) {
  return DriveParams{d.spring, d.damper,
                     std::isinf(d.maximumForce) ? BT_LARGE_FLOAT : d.maximumForce};
}

// Grips and joints that can break report what they pass (knock-outs and breaks are judged on
// it): moving their bodies together after the step would relieve them of the strain.
bool Projectable(const JointDef& d) {
  // A grip is a joint with all three angular axes Locked; its linear axes are not looked at. A
  // joint from CreateFixedJoint is therefore a grip even when its break limits are infinite.
  const bool grip = std::all_of(d.angularMotion.begin(), d.angularMotion.end(),
                                [](JointMotion m) { return m == JointMotion::Locked; });
  return !grip && std::isinf(d.breakForce) && std::isinf(d.breakTorque);
}

// Indices 0 to 2 are the linear axes and 3 to 5 the angular ones, with angular limits already in
// radians. Bullet reads lower above upper as free and equal limits as locked, hence 1, -1 for Free
// and 0, 0 for Locked. The passed limits are used for Limited alone.
void ApplyLimit(btGeneric6DofSpring2Constraint& c, int index, JointMotion motion, float lower,
                float upper) {
  switch (motion) {
    case JointMotion::Free: c.setLimit(index, 1, -1); break;
    case JointMotion::Locked: c.setLimit(index, 0, 0); break;
    case JointMotion::Limited: c.setLimit(index, lower, upper); break;
  }
}

}  // namespace

// --- Internals -------------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplyJointFrames(JointRecord& j) {
  const BodyRecord& a = bodies.At(j.body);
  // The record keeps its frames in body space, but Bullet's body frame sits at the centre of mass,
  // so the centre-of-mass frame is taken out here. With unrotated frames, an anchor at y = 1 and a
  // centre of mass at y = 0.4 give 0.6.
  const btTransform inA = a.comFrame.inverse() * j.frameInBody;
  // A joint to the world has no body record to look up, and its frame is already in world space,
  // so it passes through unchanged.
  const btTransform inB = j.connected == kNoSlot
                              ? j.frameInConnected
                              : bodies.At(j.connected).comFrame.inverse() * j.frameInConnected;
  j.constraint->setFrames(inA, inB);
}

// Pushes the whole stored definition into the constraint. The setters further down push single
// values, so a new setting that can change later has to be handled both here and in its setter.
void PhysicsWorld::Impl::ApplyJointSettings(JointRecord& j) {
  ConfigurableConstraint& c = *j.constraint;
  const JointDef& d = j.def;
  for (int i = 0; i < 3; ++i) {
    ApplyLimit(c, i, d.linearMotion[i], d.linearLowerLimit[i], d.linearUpperLimit[i]);
    // Angular axis i is constraint index i + 3, and the degrees become radians on the way: 45 is
    // passed as about 0.785.
    ApplyLimit(c, i + 3, d.angularMotion[i], d.angularLowerLimit[i] * kDegrees,
               d.angularUpperLimit[i] * kDegrees);
    c.SetLinearDrive(i, ToParams(d.linearDrive[i]));
  }
  // Indices 0 to 2 cover the linear axes alone; the angular stops keep the correction share they
  // already have.
  for (int i = 0; i < 3; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, kLinearLockErp, i);
  // The count is copied into the constraint, so a later change of jointIterations does not reach
  // this joint until it is set again.
  c.setOverrideNumSolverIterations(jointIterations);
  c.SetSlerpDrive(ToParams(d.slerpDrive));
  c.SetProjectable(Projectable(d));
  c.SetTargetPosition(ToBt(d.targetPosition));
  c.SetTargetVelocity(ToBt(d.targetVelocity));
  c.SetTargetRotation(ToBt(d.targetRotation));
  c.SetTargetAngularVelocity(ToBt(d.targetAngularVelocity));
}

namespace {
// Such a joint keeps its two bodies from colliding while it is in the simulation (Bullet's
// constraint references), which the pair rules read.
bool SwitchesCollisionOff(const JointRecord& j) { return !j.fixed && !j.def.enableCollision; }
}  // namespace

// Keeps the constraint in Bullet's world exactly while the joint's bodies are in it, with the
// world itself counting as present. It has to run again after either body enters or leaves the
// simulation.
void PhysicsWorld::Impl::RefreshJointMembership(uint32_t slot) {
  JointRecord& j = joints.At(slot);
  const bool should = bodies.At(j.body).inWorld &&
                      (j.connected == kNoSlot || bodies.At(j.connected).inWorld);
  // Without this return a repeated call would add the constraint twice and count the fixed pair
  // twice, and a single removal would no longer undo it.
  if (should == j.inWorld) return;
  // Adding or removing such a constraint changes whether its two bodies may collide, so verdicts
  // remembered for pairs must be worked out again.
  if (SwitchesCollisionOff(j)) RulesChanged();
  if (should) {
    world->addConstraint(j.constraint.get(), SwitchesCollisionOff(j));
  } else {
    world->removeConstraint(j.constraint.get());
  }
  CountFixedPair(j, should ? 1 : -1);
  j.inWorld = should;
}

namespace {
// The smaller slot goes in the high half, so the order of the bodies does not matter: (7, 3) and
// (3, 7) both give 3 * 2^32 + 7 = 12884901895. The cast comes before the shift because shifting a
// 32-bit value by 32 is undefined.
uint64_t PairKey(uint32_t a, uint32_t b) {
  return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}
}  // namespace

// `delta` is +1 when a fixed joint enters the simulation and -1 when it leaves, and the two must
// balance. Two fixed joints between the same bodies count 2, so removing one still leaves the pair
// held together.
void PhysicsWorld::Impl::CountFixedPair(const JointRecord& j, int delta) {
  if (!j.fixed || j.connected == kNoSlot) return;
  const uint64_t key = PairKey(j.body, j.connected);
  const int count = (fixedPairs[key] += delta);
  // FixedTogether tests for the key and not for its count, so an entry that reaches zero must go.
  if (count <= 0) fixedPairs.erase(key);
}

// Takes body slots in either order. kNoSlot means there is no body on that side, so it can form no
// pair, and the empty test skips the hash lookup when no fixed joint is active.
bool PhysicsWorld::Impl::FixedTogether(uint32_t a, uint32_t b) const {
  if (a == kNoSlot || b == kNoSlot || fixedPairs.empty()) return false;
  return fixedPairs.count(PairKey(a, b)) != 0;
}

// Takes a slot that must be in use; RemoveJoint checks the handle first. The constraint leaves
// Bullet's world before the record goes, since the world holds a bare pointer to it.
void PhysicsWorld::Impl::DestroyJoint(uint32_t slot) {
  JointRecord& j = joints.At(slot);
  if (j.inWorld) {
    if (SwitchesCollisionOff(j)) RulesChanged();
    world->removeConstraint(j.constraint.get());
    CountFixedPair(j, -1);
  }
  j.inWorld = false;
  // Both bodies must still have their records here, so joints have to be destroyed before the body
  // they name. This also edits each body's joint list, so a caller looping over that list needs a
  // copy.
  for (uint32_t b : {j.body, j.connected}) {
    if (b == kNoSlot) continue;
    std::vector<uint32_t>& list = bodies.At(b).joints;
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  }
  // The record and the constraint it owns end here, so `j` must not be used afterwards.
  joints.Remove(slot);
}

// To be called when the body's centre-of-mass frame changes: the anchors stay at the same points
// of the body while their Bullet frames are worked out again. It covers joints where the body is
// the connected side, since both sides list the joint.
void PhysicsWorld::Impl::RefreshJointsOf(uint32_t bodySlot) {
  for (uint32_t j : bodies.At(bodySlot).joints) ApplyJointFrames(joints.At(j));
}

// --- Creation and removal ----------------------------------------------------------------------

namespace {

// The checks in a list all run before the loop looks at them, and the first failure in the order
// written is returned. Handles, the target rotation and the directions of the axes are left to
// CreateJoint.
PhysicsStatus CheckJointDef(const char* call, const JointDef& d) {
  for (const PhysicsStatus& s :
       {CheckFinite(call, "anchor", d.anchor),
        d.connectedAnchor ? CheckFinite(call, "connected anchor", *d.connectedAnchor)
                          : PhysicsStatus::Ok(),
        CheckFinite(call, "axis", d.axis), CheckFinite(call, "secondary axis", d.secondaryAxis),
        CheckFinite(call, "target position", d.targetPosition),
        CheckFinite(call, "target velocity", d.targetVelocity),
        CheckFinite(call, "target angular velocity", d.targetAngularVelocity),
        CheckDrive(call, d.slerpDrive), CheckLimit(call, "break force", d.breakForce),
        CheckLimit(call, "break torque", d.breakTorque)}) {
    if (!s.IsOk()) return s;
  }
  for (int i = 0; i < 3; ++i) {
    for (const PhysicsStatus& s :
         {CheckDrive(call, d.linearDrive[i]),
          CheckMotion(call, false, i, d.linearMotion[i], d.linearLowerLimit[i],
                      d.linearUpperLimit[i]),
          CheckMotion(call, true, i, d.angularMotion[i], d.angularLowerLimit[i],
                      d.angularUpperLimit[i])}) {
      if (!s.IsOk()) return s;
    }
  }
  return PhysicsStatus::Ok();
}

}  // namespace

// Everything is checked before anything is stored, so a refused definition changes nothing. The
// record is then filled, moved into the pool, configured, listed on its bodies and put into the
// simulation if they are there.
PhysicsResult<JointId> PhysicsWorld::CreateJoint(const JointDef& def) {
  constexpr const char* call = "CreateJoint";
  BodyRecord* a = impl_->Find(def.body);
  if (!a) return Refuse(PhysicsError::InvalidHandle, call, "the body is unset or was removed");
  BodyRecord* b = nullptr;
  // An unset handle joins the body to the world. A handle that was set but whose body has gone is
  // refused, so the joint does not silently become one to the world.
  if (def.connectedBody.IsSet()) {
    b = impl_->Find(def.connectedBody);
    if (!b) return Refuse(PhysicsError::InvalidHandle, call, "the connected body was removed");
    if (b == a) return Refuse(PhysicsError::InvalidValue, call, "a body cannot join itself");
  }
  if (auto s = CheckJointDef(call, def); !s.IsOk()) return s;
  glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
  if (auto s = CheckRotation(call, "target rotation", def.targetRotation, target); !s.IsOk()) {
    return s;
  }
  const float axisLength = glm::length(def.axis);
  const glm::vec3 x = axisLength > 1e-6f ? def.axis / axisLength : glm::vec3(0.0f);
  // Removes the part of the secondary axis that lies along x, leaving a perpendicular: x = (1, 0,
  // 0) with secondary (1, 1, 0) gives (0, 1, 0). Parallel axes leave almost nothing, which the
  // next test refuses.
  const glm::vec3 y0 = def.secondaryAxis - x * glm::dot(x, def.secondaryAxis);
  // Written as "not greater" so that a NaN length is refused too.
  if (!(axisLength > 1e-6f) || !(glm::length(y0) > 1e-6f)) {
    return Refuse(PhysicsError::InvalidValue, call,
                  "axis and secondary axis must be non-zero and not parallel");
  }
  const glm::vec3 y = glm::normalize(y0);
  const glm::vec3 z = glm::cross(x, y);

  JointRecord rec;
  rec.def = def;
  // The checked quaternion replaces the one passed in, so the constraint and TargetRotation use
  // the same value.
  rec.def.targetRotation = target;
  rec.body = def.body.index;
  rec.connected = b ? def.connectedBody.index : kNoSlot;
  rec.bodyId = def.body;
  rec.connectedId = b ? def.connectedBody : BodyId{};
  // btMatrix3x3 takes its numbers row by row, so x, y and z end up as columns and the joint's
  // first axis maps to x in body space.
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  rec.frameInBody = btTransform(basis, ToBt(def.anchor));
  // The connected frame coincides with the body's at creation: that pose is the origin of
  // joint space.
  const btTransform world = impl_->BodyTransform(*a) * rec.frameInBody;
  // With unrotated bodies at x = 2 and x = 5 and the anchor at the first one's origin, the
  // connected frame lies at x = -3 in the second. Joined to the world, it is the world pose
  // itself.
  rec.frameInConnected = b ? impl_->BodyTransform(*b).inverse() * world : world;
  // Only the origin is replaced; the axes keep their creation pose. If the given point is not
  // where the anchor is now, the joint starts with an offset between its two frames.
  if (def.connectedAnchor) rec.frameInConnected.setOrigin(ToBt(*def.connectedAnchor));

  btRigidBody& other = b ? *b->rigid : btTypedConstraint::getFixedBody();
  // The identity frames are placeholders until ApplyJointFrames sets the real ones, before the
  // constraint can enter the world.
  rec.constraint = std::make_unique<ConfigurableConstraint>(*a->rigid, other, btTransform::getIdentity(),
                                                            btTransform::getIdentity());
  // Bullet keeps a bare pointer to the feedback, so the record owns it on the heap, where its
  // address survives moving the record into the pool.
  rec.feedback = std::make_unique<btJointFeedback>();
  // Bullet leaves these unset until the joint's first solve.
  const btVector3 zero(0, 0, 0);
  rec.feedback->m_appliedForceBodyA = rec.feedback->m_appliedForceBodyB = zero;
  rec.feedback->m_appliedTorqueBodyA = rec.feedback->m_appliedTorqueBodyB = zero;
  rec.constraint->setJointFeedback(rec.feedback.get());
  rec.constraint->enableFeedback(true);

  const auto [index, generation] = impl_->joints.Insert(std::move(rec));
  JointRecord& j = impl_->joints.At(index);
  impl_->ApplyJointFrames(j);
  impl_->ApplyJointSettings(j);
  impl_->bodies.At(j.body).joints.push_back(index);
  if (j.connected != kNoSlot) impl_->bodies.At(j.connected).joints.push_back(index);
  // Comes after the frames and settings, so the first solve already sees them. If a body is out of
  // the simulation, the constraint waits for a later refresh.
  impl_->RefreshJointMembership(index);
  // A sleeping body would otherwise not respond to its new joint.
  impl_->Wake(impl_->bodies.At(j.body));
  if (j.connected != kNoSlot) impl_->Wake(impl_->bodies.At(j.connected));
  return JointId{index, generation};
}

PhysicsResult<JointId> PhysicsWorld::CreateFixedJoint(const FixedJointDef& def) {
  JointDef d;
  d.body = def.body;
  d.connectedBody = def.connectedBody;
  d.angularMotion = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
  d.breakForce = def.breakForce;
  d.breakTorque = def.breakTorque;
  // Bullet must not drop the pair, because its contacts are still reported; fixedPairs is what
  // keeps them from being solved. It also makes SwitchesCollisionOff false both before and after
  // `fixed` is set below.
  d.enableCollision = true;
  d.userData = def.userData;
  // The anchor is the body's origin, so break torques are measured about it.
  PhysicsResult<JointId> joint = CreateJoint(d);
  if (joint.IsOk()) {
    physics_detail::JointRecord& j = impl_->joints.At(joint.Value().index);
    j.fixed = true;
    // CreateJoint ran its membership refresh while `fixed` was still false and so counted nothing;
    // the count is made up here. A joint not yet in the world is counted when
    // RefreshJointMembership adds it.
    if (j.inWorld) impl_->CountFixedPair(j, 1);
  }
  return joint;
}

PhysicsStatus PhysicsWorld::RemoveJoint(JointId id) {
  // Find compares the generation as well as the index, so an old handle cannot remove a newer
  // joint in the same slot.
  if (!impl_->Find(id)) return InvalidHandle("RemoveJoint");
  impl_->DestroyJoint(id.index);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->Find(id) != nullptr; }

// --- Properties ----------------------------------------------------------------------------------

BodyId PhysicsWorld::JointBody(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->bodyId : BodyId{};
}

BodyId PhysicsWorld::ConnectedBody(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  // An unset id means either a joint to the world or an invalid handle; IsValid tells them apart.
  return j ? j->connectedId : BodyId{};
}

glm::vec3 PhysicsWorld::TargetPosition(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.targetPosition : glm::vec3(0.0f);
}

// Like the other target and drive setters, this writes the value twice: the definition serves the
// getter and the constraint serves the solver. The body is then woken, since a sleeping one would
// not follow the new target.
PhysicsStatus PhysicsWorld::SetTargetPosition(JointId id, glm::vec3 position) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetTargetPosition");
  if (auto s = CheckFinite("SetTargetPosition", "target position", position); !s.IsOk()) return s;
  j->def.targetPosition = position;
  j->constraint->SetTargetPosition(ToBt(position));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::TargetVelocity(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.targetVelocity : glm::vec3(0.0f);
}

PhysicsStatus PhysicsWorld::SetTargetVelocity(JointId id, glm::vec3 velocity) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetTargetVelocity");
  if (auto s = CheckFinite("SetTargetVelocity", "target velocity", velocity); !s.IsOk()) return s;
  j->def.targetVelocity = velocity;
  j->constraint->SetTargetVelocity(ToBt(velocity));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

glm::quat PhysicsWorld::TargetRotation(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.targetRotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

PhysicsStatus PhysicsWorld::SetTargetRotation(JointId id, glm::quat rotation) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetTargetRotation");
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  if (auto s = CheckRotation("SetTargetRotation", "target rotation", rotation, q); !s.IsOk()) {
    return s;
  }
  // Stores the quaternion CheckRotation produced, so the getter may return something other than
  // the exact numbers passed in.
  j->def.targetRotation = q;
  j->constraint->SetTargetRotation(ToBt(q));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::TargetAngularVelocity(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.targetAngularVelocity : glm::vec3(0.0f);
}

PhysicsStatus PhysicsWorld::SetTargetAngularVelocity(JointId id, glm::vec3 angularVelocity) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetTargetAngularVelocity");
  if (auto s = CheckFinite("SetTargetAngularVelocity", "target angular velocity", angularVelocity);
      !s.IsOk()) {
    return s;
  }
  j->def.targetAngularVelocity = angularVelocity;
  j->constraint->SetTargetAngularVelocity(ToBt(angularVelocity));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

JointDrive PhysicsWorld::LinearDrive(JointId id, int axis) const {
  const JointRecord* j = impl_->Find(id);
  // An axis outside 0 to 2 gives a default drive, the same answer as an invalid handle.
  return j && axis >= 0 && axis < 3 ? j->def.linearDrive[static_cast<size_t>(axis)] : JointDrive{};
}

PhysicsStatus PhysicsWorld::SetLinearDrive(JointId id, int axis, const JointDrive& drive) {
  constexpr const char* call = "SetLinearDrive";
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle(call);
  if (axis < 0 || axis > 2) {
    return Refuse(PhysicsError::InvalidValue, call, "axis " + std::to_string(axis) + " is not 0..2");
  }
  // Checked before anything is written, so a refused drive leaves the old one working.
  if (auto s = CheckDrive(call, drive); !s.IsOk()) return s;
  j->def.linearDrive[static_cast<size_t>(axis)] = drive;
  j->constraint->SetLinearDrive(axis, ToParams(drive));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

JointDrive PhysicsWorld::SlerpDrive(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.slerpDrive : JointDrive{};
}

PhysicsStatus PhysicsWorld::SetSlerpDrive(JointId id, const JointDrive& drive) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetSlerpDrive");
  if (auto s = CheckDrive("SetSlerpDrive", drive); !s.IsOk()) return s;
  j->def.slerpDrive = drive;
  j->constraint->SetSlerpDrive(ToParams(drive));
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetLinearMotion(JointId id, int axis, JointMotion motion, float lower,
                                            float upper) {
  constexpr const char* call = "SetLinearMotion";
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle(call);
  if (axis < 0 || axis > 2) {
    return Refuse(PhysicsError::InvalidValue, call, "axis " + std::to_string(axis) + " is not 0..2");
  }
  if (auto s = CheckMotion(call, false, axis, motion, lower, upper); !s.IsOk()) return s;
  j->def.linearMotion[static_cast<size_t>(axis)] = motion;
  // The limits are kept even when the motion is Free or Locked, though ApplyLimit then ignores
  // them.
  j->def.linearLowerLimit[axis] = lower;
  j->def.linearUpperLimit[axis] = upper;
  ApplyLimit(*j->constraint, axis, motion, lower, upper);
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetAngularMotion(JointId id, int axis, JointMotion motion, float lower,
                                             float upper) {
  constexpr const char* call = "SetAngularMotion";
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle(call);
  if (axis < 0 || axis > 2) {
    return Refuse(PhysicsError::InvalidValue, call, "axis " + std::to_string(axis) + " is not 0..2");
  }
  if (auto s = CheckMotion(call, true, axis, motion, lower, upper); !s.IsOk()) return s;
  j->def.angularMotion[static_cast<size_t>(axis)] = motion;
  j->def.angularLowerLimit[axis] = lower;
  j->def.angularUpperLimit[axis] = upper;
  // The definition keeps degrees and only Bullet gets radians: -30 to 30 on axis 1 becomes about
  // -0.524 to 0.524 at index 4.
  ApplyLimit(*j->constraint, axis + 3, motion, lower * kDegrees, upper * kDegrees);
  impl_->Wake(impl_->bodies.At(j->body));
  return PhysicsStatus::Ok();
}

float PhysicsWorld::BreakForce(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  // Infinity is returned for an invalid handle too, so it does not prove that the joint exists.
  return j ? j->def.breakForce : kPhysicsInfinity;
}

PhysicsStatus PhysicsWorld::SetBreakForce(JointId id, float force) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetBreakForce");
  if (auto s = CheckLimit("SetBreakForce", "break force", force); !s.IsOk()) return s;
  j->def.breakForce = force;
  // A finite limit turns projection off. Setting it back to infinity turns it on again only if the
  // break torque is infinite as well and the joint is not a grip.
  j->constraint->SetProjectable(Projectable(j->def));
  return PhysicsStatus::Ok();
}

float PhysicsWorld::BreakTorque(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.breakTorque : kPhysicsInfinity;
}

PhysicsStatus PhysicsWorld::SetBreakTorque(JointId id, float torque) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetBreakTorque");
  if (auto s = CheckLimit("SetBreakTorque", "break torque", torque); !s.IsOk()) return s;
  j->def.breakTorque = torque;
  j->constraint->SetProjectable(Projectable(j->def));
  return PhysicsStatus::Ok();
}

glm::vec3 PhysicsWorld::CurrentForce(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  // Out of the simulation the feedback would still hold the forces of the last solve, so zero is
  // returned instead.
  return j && j->inWorld ? impl_->JointForce(*j) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::CurrentTorque(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j && j->inWorld ? impl_->JointTorque(*j) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::AnchorPosition(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  if (!j) return glm::vec3(0.0f);
  // BodyTransform gives the body's own frame, not Bullet's centre-of-mass frame, which is what
  // frameInBody is measured in.
  return ToGlm((impl_->BodyTransform(impl_->bodies.At(j->body)) * j->frameInBody).getOrigin());
}

glm::vec3 PhysicsWorld::ConnectedAnchorPosition(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  if (!j) return glm::vec3(0.0f);
  // For a joint to the world this frame is already in world space. Otherwise it follows the
  // connected body, and its distance from AnchorPosition shows how far apart the two anchors are.
  if (j->connected == kNoSlot) return ToGlm(j->frameInConnected.getOrigin());
  return ToGlm(
      (impl_->BodyTransform(impl_->bodies.At(j->connected)) * j->frameInConnected).getOrigin());
}

uint64_t PhysicsWorld::UserData(JointId id) const {
  const JointRecord* j = impl_->Find(id);
  return j ? j->def.userData : 0;
}

PhysicsStatus PhysicsWorld::SetUserData(JointId id, uint64_t userData) {
  JointRecord* j = impl_->Find(id);
  if (!j) return InvalidHandle("SetUserData");
  j->def.userData = userData;
  return PhysicsStatus::Ok();
}

}  // namespace rb
