/*
 * Copies the bodies, break limits and user data packed from this component into a definition, then
 * returns the world's result, errors included.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/ComponentUserData.h"
#include "platform/physics/PhysicsWorld.h"

namespace rb {

PhysicsResult<JointId> FixedJoint::Create(PhysicsWorld& world, BodyId body, BodyId connected) {
  FixedJointDef def;
  def.body = body;
  def.connectedBody = connected;
  def.breakForce = breakForce;
  def.breakTorque = breakTorque;
  def.userData = PackUserData(*this);
  return world.CreateFixedJoint(def);
}

}  // namespace rb
