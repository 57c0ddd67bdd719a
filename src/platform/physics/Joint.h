#pragma once
// What every joint component shares: the Rigidbody on its own object joined to `connectedBody`
// (empty: the world), break limits, and the force it applied. A joint whose force or torque in a
// step passes its limit breaks: the simulation drops it, every enabled component of its object
// gets OnJointBreak(force) after the step's collision calls, and the joint component is destroyed.
// Disabling the component or deactivating the object removes the joint; enabling makes it anew
// from the pose at that moment.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsStatus.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

class PhysicsSystem;
class PhysicsWorld;

class Joint : public Component {
 public:
  /// The other body (empty: the world). Changing it at run time re-makes the joint.
  Ref<Rigidbody> connectedBody;
  /// N and N·m; infinity never breaks, 0 breaks in the next step.
  float breakForce = kPhysicsInfinity;
  float breakTorque = kPhysicsInfinity;

  /// Force (N, world space) the joint applied to its body in the last step; zero when not simulated.
  Vec3 CurrentForce() const;
  /// Torque (N·m) the joint applied to its body about the anchor in the last step.
  Vec3 CurrentTorque() const;
  /// True while the joint is part of the simulation.
  bool IsJoined() const;
  /// The world's handle (unset while not in the simulation).
  JointId Id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Joint>& f) {
    f("connectedBody", &Joint::connectedBody)("breakForce", &Joint::breakForce)("breakTorque", &Joint::breakTorque);
  }

 protected:
  /// Makes the world joint between `body` and `connected` (unset: the world); the error names
  /// what was wrong.
  virtual PhysicsResult<JointId> Create(PhysicsWorld& world, BodyId body, BodyId connected) = 0;
  /// Pushes fields changed since the last step into the world joint.
  virtual void Push(PhysicsWorld& world);

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  JointId id_;
  Ref<Rigidbody> createdConnected_;
  bool connectedWasSet_ = false;
  float shadowBreakForce_ = kPhysicsInfinity;
  float shadowBreakTorque_ = kPhysicsInfinity;
  bool reportedError_ = false;
};

}  // namespace rb
