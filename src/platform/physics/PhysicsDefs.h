#pragma once
// Plain definitions of what the physics world creates. Units: kilograms, metres, seconds,
// degrees for joint limits; poses are in world space unless a field says "local".
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsIds.h"

namespace rb {

// What data may give a body and a collider (kg, per second, metres): the solver's arithmetic
// holds well inside these, and content beyond them is refused at load.
inline constexpr double kMinMass = 0.001;
inline constexpr double kMaxMass = 100000.0;
inline constexpr double kMaxDrag = 1000.0;
inline constexpr double kMaxColliderSize = 1000.0;

inline constexpr float kPhysicsInfinity = std::numeric_limits<float>::infinity();

/// How AddForce and friends change velocity over one step of length dt.
enum class ForceMode {
  Force,           // Δv = F·dt/m (torques: Δω = I⁻¹·τ·dt)
  Impulse,         // Δv = J/m
  Acceleration,    // Δv = a·dt, whatever the mass
  VelocityChange,  // Δv = v, whatever the mass
};

struct BodyDef {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};         // m/s
  glm::vec3 angularVelocity{0.0f};  // rad/s, world axes
  float mass = 1.0f;                // kg, > 0
  float drag = 0.0f;                // per step: v *= max(0, 1 - drag·dt)
  float angularDrag = 0.05f;        // per step: ω *= max(0, 1 - angularDrag·dt)
  bool isKinematic = false;         // moved only by poses and moves, pushes dynamic bodies
  bool useGravity = true;
  glm::bvec3 lockRotation{false};   // freeze rotation about world x, y, z
  bool canSleep = true;             // false keeps the body awake forever (fighters)
  bool enabled = true;              // false: exists but takes no part in the simulation
  /// Local centre of mass; unset = the volume-weighted centre of the body's solid colliders.
  std::optional<glm::vec3> centerOfMass;
  uint64_t userData = 0;
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

/// Friction is combined by averaging the two colliders' values (static while the surfaces
/// stick, dynamic while they slide); bounciness likewise by average.
struct PhysicsMaterial {
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  float bounciness = 0.0f;  // 0..1
};

struct ColliderDef {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 size{1.0f};  // box: full extents, local axes
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule: tip to tip, including both caps
  Axis axis = Axis::Y;   // capsule: the local axis it lies along
  /// Triangle mesh (only without a body, or on a kinematic one): vertices in local space and
  /// three indices per triangle. Degenerate triangles are dropped; none left is an error.
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  /// With a body: pose relative to the body. Without one: the world pose of a static collider.
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // the owning object's scale; only its magnitude matters for spheres
  BodyId body;            // unset = static collider
  bool enabled = true;
  bool isTrigger = false;  // no contact response, reports trigger events only
  uint32_t layer = 0;      // 0..31, see PhysicsWorld::SetLayerCollision
  PhysicsMaterial material;
  uint64_t userData = 0;
};

enum class JointMotion { Free, Limited, Locked };

/// A spring-damper drive, solved implicitly (stable for any stiffness at any step).
struct JointDrive {
  float spring = 0.0f;                  // N/m, or N·m/rad for the slerp drive
  float damper = 0.0f;                  // N·s/m, or N·m·s/rad
  float maximumForce = kPhysicsInfinity;  // N, or N·m
};

/// A joint of six configurable axes. Joint space is the body's joint frame (axis = x,
/// secondaryAxis = y, z = x × y, at the anchor) and describes where the connected body's frame
/// is as seen from the body, measured from the pose at creation: there the relative position
/// is zero and the relative rotation identity. So a target rotation of -90° about x turns the
/// body +90° about its joint x relative to the connected body, and a target position of
/// (0, 5, 0) asks the body to sit 5 m below the connected anchor along the joint's y.
struct JointDef {
  BodyId body;           // required
  BodyId connectedBody;  // unset = the world
  glm::vec3 anchor{0.0f};  // local to the body
  /// Local to the connected body (world space for the world); unset = where the anchor is.
  std::optional<glm::vec3> connectedAnchor;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};           // local to the body
  glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};  // local to the body

  std::array<JointMotion, 3> linearMotion{JointMotion::Locked, JointMotion::Locked,
                                          JointMotion::Locked};
  glm::vec3 linearLowerLimit{0.0f};  // m, per joint axis, for Limited axes
  glm::vec3 linearUpperLimit{0.0f};
  std::array<JointMotion, 3> angularMotion{JointMotion::Free, JointMotion::Free,
                                           JointMotion::Free};
  /// Degrees, per joint axis, for Limited axes. Angles are the x-y-z Euler decomposition of the
  /// relative rotation, so a limited y range must stay inside (-90, 90).
  glm::vec3 angularLowerLimit{0.0f};
  glm::vec3 angularUpperLimit{0.0f};

  std::array<JointDrive, 3> linearDrive{};  // per joint axis, toward targetPosition
  glm::vec3 targetPosition{0.0f};           // m, joint space
  glm::vec3 targetVelocity{0.0f};           // m/s, joint space
  JointDrive slerpDrive{};                  // toward targetRotation
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};  // joint space
  glm::vec3 targetAngularVelocity{0.0f};             // rad/s, joint space

  float breakForce = kPhysicsInfinity;   // N; 0 breaks in the next step
  float breakTorque = kPhysicsInfinity;  // N·m
  /// Configurable joints stop their two bodies colliding; set true to keep the contacts.
  bool enableCollision = false;
  uint64_t userData = 0;
};

/// A joint that locks all six axes in the relative pose at creation. Its bodies keep
/// colliding with each other (a hand keeps touching what it holds).
struct FixedJointDef {
  BodyId body;
  BodyId connectedBody;  // unset = the world
  float breakForce = kPhysicsInfinity;
  float breakTorque = kPhysicsInfinity;
  uint64_t userData = 0;
};

/// World settings.
struct WorldDef {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 10;  // contacts and everything else
  /// Joint rows get more: chains of light limbs under heavy trunks converge slowly, and a
  /// standing ragdoll's knees part by a centimetre at 10.
  int jointSolverIterations = 20;
  /// Passes of the position projection run after each step over joints whose linear axes are
  /// all locked (grips and breakable joints excepted): it moves their bodies so that anchors
  /// more than 3 mm apart meet, velocities untouched; 0 is none. With one pass 10 joint
  /// iterations keep a shoved ragdoll's joints closer than 20 without it, in less time, but the
  /// fights move differently (README in this folder), so it is off by default.
  int jointPositionPasses = 0;
  /// Bodies plus colliders the world holds at once; past it CreateBody and CreateCollider
  /// refuse. The broad phase keeps a handle for each (about 100 bytes), and adding or removing
  /// one costs time in proportion to the objects already there.
  uint32_t maxObjects = 4096;
  /// A free body (dynamic and in no joint) whose centre of mass sinks this far (m) below the
  /// bottom of the lowest static solid collider has left the world: it is taken out of the
  /// simulation and reported once (BodyFallEvent). Infinity turns the guard off; a world without
  /// static colliders has no bottom.
  float fallDepth = 5.0f;
};

/// An axis-aligned box in world space.
/// What PhysicsWorld::State reads of a body.
struct BodyState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
};

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

}  // namespace rb
