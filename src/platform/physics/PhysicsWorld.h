#pragma once
// The engine's rigid-body simulation: bodies, colliders, joints, per-step events and queries.
// All poses and vectors are in world space unless a name says "local"; units are kg, m, s, and
// radians per second for angular velocities. Handles read as invalid once their target is
// removed. Getters on an invalid handle return zero / identity / false; setters and creators
// validate their input and return why they refused it, leaving the world unchanged.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsDebugData.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsStatus.h"

namespace rb {

class PhysicsWorld {
 public:
  /// The fixed step the game runs at (s).
  static constexpr float kDefaultStep = 0.02f;

  /// An empty world. A non-finite gravity falls back to (0, -9.81, 0), iterations below 1 to 10.
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  /// Moving keeps every handle valid in the new owner; the moved-from world may only be
  /// destroyed or assigned to.
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

  // --- Simulation ---------------------------------------------------------------------------

  /// Simulates exactly one step of `dt` seconds (> 0, finite): pending moves, forces, gravity
  /// and drag, then Bullet's collision detection and solver, then joint breaks, the finite-state
  /// guard and the step's events. Events of the previous step are discarded first.
  PhysicsStatus Step(float dt = kDefaultStep);
  /// Number of steps simulated so far.
  uint64_t StepCount() const;
  /// Wall seconds spent so far inside Bullet's own step (collision detection and the solver):
  /// the floor that the rest of a frame's work is measured against.
  double LibraryStepSeconds() const;
  PhysicsStatus SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;

  /// Whether colliders on layers a and b (0..31) touch; all pairs do by default.
  PhysicsStatus SetLayerCollision(uint32_t a, uint32_t b, bool collide);
  bool LayersCollide(uint32_t a, uint32_t b) const;

  // --- Bodies -------------------------------------------------------------------------------

  PhysicsResult<BodyId> CreateBody(const BodyDef& def);
  /// Removes the body and its joints (without break events); its colliders stay where they
  /// are as static colliders.
  PhysicsStatus RemoveBody(BodyId body);
  bool IsValid(BodyId body) const;

  /// Pose of the body's own frame (not its centre of mass).
  glm::vec3 Position(BodyId body) const;
  glm::quat Rotation(BodyId body) const;
  /// Teleports the body now, keeping its velocity (a kinematic body gains none from it).
  PhysicsStatus SetPosition(BodyId body, glm::vec3 position);
  PhysicsStatus SetRotation(BodyId body, glm::quat rotation);
  /// Kinematic moves, applied at the start of the next step. A dynamic body is placed at the
  /// pose keeping its velocity (contacts then push it out of overlaps); a kinematic body
  /// travels there over the step with the implied velocity, pushing dynamic bodies.
  PhysicsStatus MovePosition(BodyId body, glm::vec3 position);
  PhysicsStatus MoveRotation(BodyId body, glm::quat rotation);

  /// Velocity of the centre of mass (m/s) and angular velocity (rad/s). Setting them on a
  /// kinematic body has no effect.
  glm::vec3 Velocity(BodyId body) const;
  PhysicsStatus SetVelocity(BodyId body, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId body) const;
  PhysicsStatus SetAngularVelocity(BodyId body, glm::vec3 angularVelocity);
  /// Velocity of the body's material at a world point.
  glm::vec3 PointVelocity(BodyId body, glm::vec3 point) const;
  /// Pose and velocities at once (one lookup and one transform, for reading every body after
  /// every step); all zero / identity for an invalid handle, as the single calls.
  BodyState State(BodyId body) const;

  float Mass(BodyId body) const;
  /// Mass in kg (> 0); the inertia tensor is rescaled with it.
  PhysicsStatus SetMass(BodyId body, float mass);
  /// Principal moments of inertia (kg·m²).
  glm::vec3 InertiaTensor(BodyId body) const;
  /// Centre of mass in the body's frame, and in world space.
  glm::vec3 CenterOfMass(BodyId body) const;
  glm::vec3 WorldCenterOfMass(BodyId body) const;
  /// Fixes the local centre of mass; ResetCenterOfMass returns to the colliders' centre.
  PhysicsStatus SetCenterOfMass(BodyId body, glm::vec3 localCenter);
  PhysicsStatus ResetCenterOfMass(BodyId body);

  float Drag(BodyId body) const;
  PhysicsStatus SetDrag(BodyId body, float drag);
  float AngularDrag(BodyId body) const;
  PhysicsStatus SetAngularDrag(BodyId body, float angularDrag);
  bool IsKinematic(BodyId body) const;
  PhysicsStatus SetKinematic(BodyId body, bool kinematic);
  bool UsesGravity(BodyId body) const;
  PhysicsStatus SetUseGravity(BodyId body, bool useGravity);
  glm::bvec3 RotationLocks(BodyId body) const;
  /// Freezes rotation about world x, y, z.
  PhysicsStatus SetRotationLocks(BodyId body, glm::bvec3 locks);

  bool CanSleep(BodyId body) const;
  PhysicsStatus SetCanSleep(BodyId body, bool canSleep);
  bool IsSleeping(BodyId body) const;
  PhysicsStatus WakeUp(BodyId body);

  /// A disabled body, with its colliders and joints, is out of the simulation until enabled.
  bool IsEnabled(BodyId body) const;
  PhysicsStatus SetEnabled(BodyId body, bool enabled);

  uint64_t UserData(BodyId body) const;
  PhysicsStatus SetUserData(BodyId body, uint64_t userData);

  /// Adds to what the next step applies; see ForceMode. No effect on kinematic bodies.
  PhysicsStatus AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  PhysicsStatus AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  /// Force at a world point: the force at the centre of mass plus the torque about it, both
  /// in `mode`.
  PhysicsStatus AddForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 point,
                                   ForceMode mode = ForceMode::Force);
  /// Radial push: with d the distance from `center` to the closest point of the body's solid
  /// colliders (0 inside them, the centre of mass when it has none), nothing when radius > 0
  /// and d > radius; else strength · (1 - d / radius) (all of it when radius is 0) along
  /// center → centre of mass (straight up when they coincide), at the centre of mass.
  PhysicsStatus AddExplosionForce(BodyId body, float strength, glm::vec3 center, float radius,
                                  ForceMode mode = ForceMode::Force);

  // --- Colliders ----------------------------------------------------------------------------

  PhysicsResult<ColliderId> CreateCollider(const ColliderDef& def);
  PhysicsStatus RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;

  /// The body the collider belongs to (unset for a static collider).
  BodyId ColliderBody(ColliderId collider) const;
  ColliderShape Shape(ColliderId collider) const;
  bool IsEnabled(ColliderId collider) const;
  PhysicsStatus SetEnabled(ColliderId collider, bool enabled);
  bool IsTrigger(ColliderId collider) const;
  PhysicsStatus SetTrigger(ColliderId collider, bool isTrigger);
  uint32_t Layer(ColliderId collider) const;
  PhysicsStatus SetLayer(ColliderId collider, uint32_t layer);
  PhysicsMaterial Material(ColliderId collider) const;
  PhysicsStatus SetMaterial(ColliderId collider, const PhysicsMaterial& material);
  /// Local pose on its body, or the world pose of a static collider.
  PhysicsStatus SetLocalPose(ColliderId collider, glm::vec3 center, glm::quat rotation);
  PhysicsStatus SetScale(ColliderId collider, glm::vec3 scale);
  /// Replaces the primitive's dimensions (box size, sphere / capsule radius, capsule height and
  /// axis) from `def`; the shape kind, pose and flags are kept.
  PhysicsStatus SetDimensions(ColliderId collider, const ColliderDef& def);
  /// World pose of the collider's centre.
  glm::vec3 WorldPosition(ColliderId collider) const;
  glm::quat WorldRotation(ColliderId collider) const;
  /// World-space bounding box (empty box at the origin for an invalid handle).
  Aabb Bounds(ColliderId collider) const;
  uint64_t UserData(ColliderId collider) const;
  PhysicsStatus SetUserData(ColliderId collider, uint64_t userData);

  // --- Joints -------------------------------------------------------------------------------

  PhysicsResult<JointId> CreateJoint(const JointDef& def);
  PhysicsResult<JointId> CreateFixedJoint(const FixedJointDef& def);
  PhysicsStatus RemoveJoint(JointId joint);
  bool IsValid(JointId joint) const;

  BodyId JointBody(JointId joint) const;
  BodyId ConnectedBody(JointId joint) const;
  glm::vec3 TargetPosition(JointId joint) const;
  PhysicsStatus SetTargetPosition(JointId joint, glm::vec3 position);
  glm::vec3 TargetVelocity(JointId joint) const;
  PhysicsStatus SetTargetVelocity(JointId joint, glm::vec3 velocity);
  glm::quat TargetRotation(JointId joint) const;
  PhysicsStatus SetTargetRotation(JointId joint, glm::quat rotation);
  glm::vec3 TargetAngularVelocity(JointId joint) const;
  PhysicsStatus SetTargetAngularVelocity(JointId joint, glm::vec3 angularVelocity);
  /// Drive along joint axis 0..2.
  JointDrive LinearDrive(JointId joint, int axis) const;
  PhysicsStatus SetLinearDrive(JointId joint, int axis, const JointDrive& drive);
  JointDrive SlerpDrive(JointId joint) const;
  PhysicsStatus SetSlerpDrive(JointId joint, const JointDrive& drive);
  /// Motion and limits of joint axis 0..2 (limits in m, or degrees for angular axes).
  PhysicsStatus SetLinearMotion(JointId joint, int axis, JointMotion motion, float lower = 0,
                                float upper = 0);
  PhysicsStatus SetAngularMotion(JointId joint, int axis, JointMotion motion, float lower = 0,
                                 float upper = 0);
  float BreakForce(JointId joint) const;
  PhysicsStatus SetBreakForce(JointId joint, float force);
  float BreakTorque(JointId joint) const;
  PhysicsStatus SetBreakTorque(JointId joint, float torque);
  /// Force (N) the joint applied to its body in the last step, world space.
  glm::vec3 CurrentForce(JointId joint) const;
  /// Torque (N·m) the joint applied to its body in the last step, about the anchor.
  glm::vec3 CurrentTorque(JointId joint) const;
  /// World positions of the two anchors (they part only as far as the solver lets them).
  glm::vec3 AnchorPosition(JointId joint) const;
  glm::vec3 ConnectedAnchorPosition(JointId joint) const;
  uint64_t UserData(JointId joint) const;
  PhysicsStatus SetUserData(JointId joint, uint64_t userData);

  // --- Events of the last step ----------------------------------------------------------------

  const std::vector<ContactEvent>& ContactEvents() const;
  const std::vector<TriggerEvent>& TriggerEvents() const;
  const std::vector<JointBreakEvent>& JointBreakEvents() const;
  const std::vector<BodyResetEvent>& BodyResetEvents() const;
  const std::vector<BodyFallEvent>& BodyFallEvents() const;

  // --- Queries ------------------------------------------------------------------------------

  /// First solid (non-trigger) collider on a layer in `layerMask` crossed by the segment from
  /// `from` to `to`; empty when there is none or an input is not finite.
  std::optional<LineHit> LineCast(glm::vec3 from, glm::vec3 to,
                                  uint32_t layerMask = kAllLayers) const;
  /// Colliders on layers in `layerMask` that touch or lie inside the sphere, each once, in
  /// handle order; triggers only when asked. Empty for non-finite input or a negative radius.
  std::vector<ColliderId> OverlapSphere(glm::vec3 center, float radius,
                                        uint32_t layerMask = kAllLayers,
                                        bool includeTriggers = false) const;

  // --- Debug drawing --------------------------------------------------------------------------

  /// Fills `out` (cleared first) with the enabled colliders, last step's contacts and joints.
  void CollectDebugData(PhysicsDebugData& out) const;

  /// The Bullet-side state (PhysicsWorldImpl.h, platform-private).
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
