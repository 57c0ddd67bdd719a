/*
 * Turns the component's public fields into a joint in the physics world and keeps that joint in
 * step with later edits. Create parses the motion texts, fills a definition and, on success,
 * records the values sent in a shadow copy. Push then compares the fields with that copy and sends
 * only what differs, so it relies on Create having filled the shadow first. Motions and limits
 * travel together, while drives and targets are sent one by one.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ComponentUserData.h"
#include "platform/physics/PhysicsWorld.h"

namespace rb {

// The match is exact and case-sensitive: "locked" is refused. On failure `out` keeps its old
// value.
bool ParseJointMotion(const std::string& text, JointMotion& out) {
  if (text == "Free") out = JointMotion::Free;
  else if (text == "Limited") out = JointMotion::Limited;
  else if (text == "Locked") out = JointMotion::Locked;
  else return false;
  return true;
}

namespace {

JointDrive ToDrive(const JointDriveSpec& d) { return JointDrive{d.spring, d.damper, d.maximumForce}; }

// The parsed motions, indexed x, y, z in each array.
struct Motions {
  std::array<JointMotion, 3> linear{};
  std::array<JointMotion, 3> angular{};
};

// Parses the six motion texts; the message names the first bad field.
bool ReadMotions(const ConfigurableJoint& j, Motions& m, std::string& error) {
  // Texts and names must stay in the same order, linear before angular: index 4 is angularYMotion
  // and lands in angular[1].
  const std::array<const std::string*, 6> texts = {&j.xMotion, &j.yMotion, &j.zMotion,
                                                   &j.angularXMotion, &j.angularYMotion, &j.angularZMotion};
  static constexpr std::array<const char*, 6> kNames = {"xMotion", "yMotion", "zMotion",
                                                        "angularXMotion", "angularYMotion", "angularZMotion"};
  for (size_t i = 0; i < 6; ++i) {
    JointMotion& out = i < 3 ? m.linear[i] : m.angular[i - 3];
    if (!ParseJointMotion(*texts[i], out)) {
      error = std::string(kNames[i]) + " \"" + *texts[i] + "\" is not Free, Limited or Locked";
      return false;
    }
  }
  return true;
}

}  // namespace

PhysicsResult<JointId> ConfigurableJoint::Create(PhysicsWorld& world, BodyId body, BodyId connected) {
  Motions m;
  std::string error;
  // A bad motion text ends the call before the world is touched, so no half-configured joint is
  // left behind.
  if (!ReadMotions(*this, m, error)) return PhysicsStatus(PhysicsError::InvalidValue, error);
  JointDef def;
  def.body = body;
  def.connectedBody = connected;
  // The anchor is scaled per axis: 0.5 along x on an object scaled by 2 becomes 1.
  def.anchor = anchor * transform().LossyScale();
  // When the anchor is to be configured automatically, the definition's field keeps its default
  // and the component's value is ignored.
  if (!autoConfigureConnectedAnchor) def.connectedAnchor = connectedAnchor;
  def.axis = axis;
  def.secondaryAxis = secondaryAxis;
  def.linearMotion = m.linear;
  def.angularMotion = m.angular;
  // One limit serves all three axes symmetrically: 0.1 allows -0.1 to 0.1 on each.
  def.linearLowerLimit = glm::vec3(-linearLimit);
  def.linearUpperLimit = glm::vec3(linearLimit);
  // Only the x rotation has separate low and high limits. Y and z mirror one value, so 20 means
  // -20 to 20.
  def.angularLowerLimit = glm::vec3(lowAngularXLimit, -angularYLimit, -angularZLimit);
  def.angularUpperLimit = glm::vec3(highAngularXLimit, angularYLimit, angularZLimit);
  def.linearDrive = {ToDrive(xDrive), ToDrive(yDrive), ToDrive(zDrive)};
  def.targetPosition = targetPosition;
  def.targetVelocity = targetVelocity;
  def.slerpDrive = ToDrive(slerpDrive);
  def.targetRotation = targetRotation;
  def.targetAngularVelocity = targetAngularVelocity;
  def.breakForce = breakForce;
  def.breakTorque = breakTorque;
  def.enableCollision = enableCollision;
  def.userData = PackUserData(*this);
  PhysicsResult<JointId> made = world.CreateJoint(def);
  // The shadow is written only for a joint that exists, and must hold exactly what the definition
  // carried; otherwise Push would miss a change or send a needless one.
  if (made.IsOk()) {
    shadow_.drives = {xDrive, yDrive, zDrive};
    shadow_.slerp = slerpDrive;
    shadow_.targetPosition = targetPosition;
    shadow_.targetVelocity = targetVelocity;
    shadow_.targetRotation = targetRotation;
    shadow_.targetAngularVelocity = targetAngularVelocity;
    shadow_.motions = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
    shadow_.limits = {linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit};
  }
  return made;
}

void ConfigurableJoint::Push(PhysicsWorld& world) {
  Joint::Push(world);
  const JointId j = Id();
  // A refused change is logged and the remaining ones are still tried.
  const auto report = [this](const PhysicsStatus& s) {
    if (!s.IsOk()) LogError("physics", ObjectPathName(gameObject()) + ": ConfigurableJoint: " + s.Message());
  };
  const std::array<const JointDriveSpec*, 3> drives = {&xDrive, &yDrive, &zDrive};
  for (int a = 0; a < 3; ++a) {
    if (*drives[static_cast<size_t>(a)] == shadow_.drives[static_cast<size_t>(a)]) continue;
    // The shadow is updated before the call, even if the world refuses the value. A bad value is
    // thus logged once and not tried again until the field changes.
    shadow_.drives[static_cast<size_t>(a)] = *drives[static_cast<size_t>(a)];
    report(world.SetLinearDrive(j, a, ToDrive(*drives[static_cast<size_t>(a)])));
  }
  if (!(slerpDrive == shadow_.slerp)) {
    shadow_.slerp = slerpDrive;
    report(world.SetSlerpDrive(j, ToDrive(slerpDrive)));
  }
  if (targetPosition != shadow_.targetPosition) {
    shadow_.targetPosition = targetPosition;
    report(world.SetTargetPosition(j, targetPosition));
  }
  if (targetVelocity != shadow_.targetVelocity) {
    shadow_.targetVelocity = targetVelocity;
    report(world.SetTargetVelocity(j, targetVelocity));
  }
  if (targetRotation != shadow_.targetRotation) {
    shadow_.targetRotation = targetRotation;
    report(world.SetTargetRotation(j, targetRotation));
  }
  if (targetAngularVelocity != shadow_.targetAngularVelocity) {
    shadow_.targetAngularVelocity = targetAngularVelocity;
    report(world.SetTargetAngularVelocity(j, targetAngularVelocity));
  }
  // The order must match the list stored in Create, since the two arrays are compared as a whole.
  const std::array<float, 5> limits = {linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit};
  const bool motionsChanged = shadow_.motions[0] != xMotion || shadow_.motions[1] != yMotion ||
                              shadow_.motions[2] != zMotion || shadow_.motions[3] != angularXMotion ||
                              shadow_.motions[4] != angularYMotion || shadow_.motions[5] != angularZMotion;
  // Everything below runs only after a motion or limit change, so a check for any other field
  // belongs above this line.
  if (!motionsChanged && limits == shadow_.limits) return;
  Motions m;
  std::string error;
  // Stored before parsing, so a misspelt motion is reported once instead of on each push.
  shadow_.motions = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
  shadow_.limits = limits;
  // One bad text holds back all six motions and any new limits, until a motion or limit is edited
  // again and the texts all parse.
  if (!ReadMotions(*this, m, error)) {
    LogError("physics", ObjectPathName(gameObject()) + ": ConfigurableJoint: " + error + "; the joint keeps its motions");
    return;
  }
  // All six axes are sent again even if one changed, each motion with its limits, using the same
  // signs as in Create.
  for (int a = 0; a < 3; ++a) report(world.SetLinearMotion(j, a, m.linear[static_cast<size_t>(a)], -linearLimit, linearLimit));
  report(world.SetAngularMotion(j, 0, m.angular[0], lowAngularXLimit, highAngularXLimit));
  report(world.SetAngularMotion(j, 1, m.angular[1], -angularYLimit, angularYLimit));
  report(world.SetAngularMotion(j, 2, m.angular[2], -angularZLimit, angularZLimit));
}

}  // namespace rb
