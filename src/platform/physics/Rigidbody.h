#pragma once
// A rigid body on a scene object. The body's frame is the object's world pose (position and
// rotation); after each step a dynamic body writes its pose back into the transform, and a
// transform the game moved between steps teleports the body (keeping its velocity). Its shape is
// its colliders and those of its children down to the next Rigidbody.
//
// Every field is data and may be changed at any time; the next step applies what changed.
// `velocity` and `angularVelocity` mirror the simulation: read them for the state after the last
// step, write them (or call SetVelocity) to change it. Units: kg, m, s, rad/s, world axes.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"

namespace rb {

class PhysicsSystem;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";

  float mass = 1.0f;          ///< kg, > 0 (a bad value is refused with an error naming the object)
  float drag = 0.0f;          ///< each step v *= max(0, 1 - drag·dt)
  float angularDrag = 0.05f;  ///< each step ω *= max(0, 1 - angularDrag·dt)
  bool isKinematic = false;   ///< moved only by the game; pushes dynamic bodies when moved with MovePosition
  bool useGravity = true;
  bool freezeRotationX = false;  ///< rotation locks about the world axes
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  /// False keeps the body awake forever (fighters' bodies).
  bool canSleep = true;
  /// True: the centre of mass comes from the colliders; false: `centerOfMass` (local) holds.
  bool automaticCenterOfMass = true;
  Vec3 centerOfMass{0.0f};
  /// A kinematic body marked static is baked into the navigation mesh like a static collider.
  bool navigationStatic = false;
  Vec3 velocity{0.0f};         ///< m/s of the centre of mass (mirrors the simulation)
  Vec3 angularVelocity{0.0f};  ///< rad/s (mirrors the simulation)

  // ---- Motion ----
  /// Sets the velocity now (the field too). No effect on kinematic bodies.
  void SetVelocity(const Vec3& v);
  void SetAngularVelocity(const Vec3& w);
  /// Velocity of the body's material at a world point (m/s).
  Vec3 PointVelocity(const Vec3& point) const;
  /// Forces act in the next step: Force Δv = F·dt/m, Impulse Δv = J/m, Acceleration Δv = a·dt,
  /// VelocityChange Δv = v; torques likewise through the inertia. Velocities show the change
  /// after that step. No effect on kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// The force at the centre of mass plus its torque about it, both in `mode`.
  void AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
  /// Radial push of strength·(1 - d/radius) from `center` toward the centre of mass, d the
  /// distance to the body's colliders; nothing beyond a positive radius.
  void AddExplosionForce(float strength, const Vec3& center, float radius, ForceMode mode = ForceMode::Force);
  /// Moves at the next step: a dynamic body is placed there keeping its velocity; a kinematic
  /// body travels there over the step with the implied velocity, pushing what it meets.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // ---- State ----
  /// Sets the mass now, rescaling the inertia; false (with an error) for a non-positive value.
  bool SetMass(float kg);
  /// World pose of the body (its object's pose as of the last step).
  Vec3 Position() const;
  Quat Rotation() const;
  /// Centre of mass in world space.
  Vec3 WorldCenterOfMass() const;
  /// Principal moments of inertia (kg·m²).
  Vec3 InertiaTensor() const;
  bool IsSleeping() const;
  void WakeUp();
  /// The world's handle (unset while not in the simulation).
  BodyId Id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Rigidbody>& f) {
    // A body of 1e30 kg sinks through the floor, and drag beyond the step's reach stops nothing more.
    f("mass", &Rigidbody::mass).Bounds(kMinMass, kMaxMass)("drag", &Rigidbody::drag).Bounds(0, kMaxDrag)(
        "angularDrag", &Rigidbody::angularDrag).Bounds(0, kMaxDrag)(
        "isKinematic", &Rigidbody::isKinematic)("useGravity", &Rigidbody::useGravity)(
        "freezeRotationX", &Rigidbody::freezeRotationX)("freezeRotationY", &Rigidbody::freezeRotationY)(
        "freezeRotationZ", &Rigidbody::freezeRotationZ)("canSleep", &Rigidbody::canSleep)(
        "automaticCenterOfMass", &Rigidbody::automaticCenterOfMass)("centerOfMass", &Rigidbody::centerOfMass)(
        "navigationStatic", &Rigidbody::navigationStatic)("velocity", &Rigidbody::velocity)(
        "angularVelocity", &Rigidbody::angularVelocity);
    f.Op("WakeUp", &Rigidbody::WakeUp);
  }

 private:
  friend class PhysicsSystem;
  /// The world, created on demand so calls made right after AddComponent act; null without a
  /// physics system.
  PhysicsWorld* LiveWorld() const;

  PhysicsSystem* system_ = nullptr;
  BodyId id_;
  int depth_ = 0;
  /// What the world holds, to see what the game changed since.
  struct Shadow {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    glm::bvec3 locks{false};
    bool canSleep = true;
    bool automaticCenterOfMass = true;
    Vec3 centerOfMass{0.0f};
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
  } shadow_;
};

}  // namespace rb
