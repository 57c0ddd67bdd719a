#pragma once
// A humanoid ragdoll of 14 parts for the physics stand test and the step benchmark: plain data
// (so the benchmark can build the very same rig in raw Bullet) and a builder on PhysicsWorld.
// Standing pose, facing +z, feet just above y = 0 at the rig's origin. Every part is joined to
// its parent by a configurable joint with a slerp drive; the hip hangs from the world by a
// vertical position drive and cannot tip (rotation locked about x and z).
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace rb::ragdoll_rig {

enum Part : int {
  kHip, kMidBody, kUpperBody, kHead,
  kUpperArmL, kLowerArmL, kHandL, kUpperArmR, kLowerArmR, kHandR,
  kUpperLegL, kLowerLegL, kUpperLegR, kLowerLegR,
  kPartCount
};

struct PartDef {
  ColliderShape shape = ColliderShape::Capsule;
  glm::vec3 size{0.0f};  // box
  float radius = 0.0f;   // sphere, capsule
  float height = 0.0f;   // capsule along y, tip to tip
  float mass = 1.0f;
  glm::vec3 position{0.0f};  // rig space
};

/// A joint of `part` to `parent` at `anchor` (rig space), with its slerp drive.
struct JointSpec {
  Part part = kHip;
  Part parent = kHip;
  glm::vec3 anchor{0.0f};
  float limit = 60.0f;  // degrees either way about the joint's x and z; y is ±30
  float spring = 0.0f;
  float damper = 0.0f;
};

inline constexpr float kLegLength = 0.45f;

inline const std::array<PartDef, kPartCount> kParts = {{
    {ColliderShape::Box, {0.32f, 0.16f, 0.20f}, 0, 0, 10.0f, {0, 0.985f, 0}},  // hip
    {ColliderShape::Box, {0.30f, 0.18f, 0.18f}, 0, 0, 8.0f, {0, 1.155f, 0}},   // mid body
    {ColliderShape::Box, {0.36f, 0.22f, 0.20f}, 0, 0, 10.0f, {0, 1.355f, 0}},  // upper body
    {ColliderShape::Sphere, {}, 0.11f, 0, 4.0f, {0, 1.605f, 0}},               // head
    {ColliderShape::Capsule, {}, 0.05f, 0.32f, 2.0f, {-0.24f, 1.27f, 0}},      // upper arm L
    {ColliderShape::Capsule, {}, 0.045f, 0.30f, 1.5f, {-0.24f, 0.96f, 0}},     // lower arm L
    {ColliderShape::Sphere, {}, 0.05f, 0, 0.5f, {-0.24f, 0.76f, 0}},           // hand L
    {ColliderShape::Capsule, {}, 0.05f, 0.32f, 2.0f, {0.24f, 1.27f, 0}},       // upper arm R
    {ColliderShape::Capsule, {}, 0.045f, 0.30f, 1.5f, {0.24f, 0.96f, 0}},      // lower arm R
    {ColliderShape::Sphere, {}, 0.05f, 0, 0.5f, {0.24f, 0.76f, 0}},            // hand R
    {ColliderShape::Capsule, {}, 0.07f, kLegLength, 5.0f, {-0.1f, 0.68f, 0}},  // upper leg L
    {ColliderShape::Capsule, {}, 0.06f, kLegLength, 3.0f, {-0.1f, 0.23f, 0}},  // lower leg L
    {ColliderShape::Capsule, {}, 0.07f, kLegLength, 5.0f, {0.1f, 0.68f, 0}},   // upper leg R
    {ColliderShape::Capsule, {}, 0.06f, kLegLength, 3.0f, {0.1f, 0.23f, 0}},   // lower leg R
}};

/// Slerp springs (N·m/rad) of the legs; the game switches them between 5000 (walking), 500
/// (idle) and 150 (in the air).
struct Stiffness {
  float legs = 5000.0f;
  float trunk = 3000.0f;
  float arms = 500.0f;
};

inline std::array<JointSpec, 13> JointSpecs(const Stiffness& s) {
  return {{
      {kMidBody, kHip, {0, 1.065f, 0}, 30, s.trunk, 50},
      {kUpperBody, kMidBody, {0, 1.245f, 0}, 30, s.trunk, 50},
      {kHead, kUpperBody, {0, 1.48f, 0}, 45, s.trunk * 0.3f, 20},
      {kUpperArmL, kUpperBody, {-0.24f, 1.43f, 0}, 80, s.arms, 10},
      {kLowerArmL, kUpperArmL, {-0.24f, 1.11f, 0}, 80, s.arms * 0.6f, 5},
      {kHandL, kLowerArmL, {-0.24f, 0.81f, 0}, 45, s.arms * 0.2f, 2},
      {kUpperArmR, kUpperBody, {0.24f, 1.43f, 0}, 80, s.arms, 10},
      {kLowerArmR, kUpperArmR, {0.24f, 1.11f, 0}, 80, s.arms * 0.6f, 5},
      {kHandR, kLowerArmR, {0.24f, 0.81f, 0}, 45, s.arms * 0.2f, 2},
      {kUpperLegL, kHip, {-0.1f, 0.905f, 0}, 80, s.legs, 50},
      {kLowerLegL, kUpperLegL, {-0.1f, 0.455f, 0}, 80, s.legs, 50},
      {kUpperLegR, kHip, {0.1f, 0.905f, 0}, 80, s.legs, 50},
      {kLowerLegR, kUpperLegR, {0.1f, 0.455f, 0}, 80, s.legs, 50},
  }};
}

/// The hip's vertical drive to the world: 500 standing, up to 10000 when the game stiffens it.
inline constexpr float kHipSpringStanding = 500.0f;
inline constexpr float kHipSpringStiff = 10000.0f;
inline constexpr float kHipDamper = 100.0f;

struct Ragdoll {
  std::array<BodyId, kPartCount> bodies{};
  std::array<JointId, 13> joints{};
  JointId hip;
};

/// Builds the rig at `origin` (where its feet stand); empty handles if the world refused.
inline Ragdoll Build(PhysicsWorld& world, glm::vec3 origin, const Stiffness& stiffness = {}) {
  Ragdoll r;
  for (size_t i = 0; i < kParts.size(); ++i) {
    const PartDef& p = kParts[i];
    BodyDef body;
    body.position = origin + p.position;
    body.mass = p.mass;
    body.canSleep = false;
    if (i == kHip) body.lockRotation = glm::bvec3(true, false, true);
    const PhysicsResult<BodyId> id = world.CreateBody(body);
    if (!id.IsOk()) return {};
    r.bodies[i] = id.Value();
    ColliderDef collider;
    collider.shape = p.shape;
    collider.size = p.size;
    collider.radius = p.radius;
    collider.height = p.height;
    collider.body = id.Value();
    if (!world.CreateCollider(collider).IsOk()) return {};
  }
  const auto specs = JointSpecs(stiffness);
  for (size_t i = 0; i < specs.size(); ++i) {
    const JointSpec& s = specs[i];
    JointDef joint;
    joint.body = r.bodies[static_cast<size_t>(s.part)];
    joint.connectedBody = r.bodies[static_cast<size_t>(s.parent)];
    joint.anchor = s.anchor - kParts[static_cast<size_t>(s.part)].position;
    joint.angularMotion = {JointMotion::Limited, JointMotion::Limited, JointMotion::Limited};
    joint.angularLowerLimit = glm::vec3(-s.limit, -30.0f, -s.limit);
    joint.angularUpperLimit = glm::vec3(s.limit, 30.0f, s.limit);
    joint.slerpDrive = JointDrive{s.spring, s.damper};
    const PhysicsResult<JointId> id = world.CreateJoint(joint);
    if (!id.IsOk()) return {};
    r.joints[i] = id.Value();
  }
  JointDef hip;
  hip.body = r.bodies[kHip];
  hip.linearMotion = {JointMotion::Locked, JointMotion::Free, JointMotion::Locked};
  hip.linearDrive[1] = JointDrive{kHipSpringStanding, kHipDamper};
  const PhysicsResult<JointId> id = world.CreateJoint(hip);
  if (!id.IsOk()) return {};
  r.hip = id.Value();
  return r;
}

/// A floor: a static box whose top is y = 0, `halfSize` wide each way.
inline ColliderId BuildFloor(PhysicsWorld& world, float halfSize) {
  ColliderDef floor;
  floor.shape = ColliderShape::Box;
  floor.size = glm::vec3(2.0f * halfSize, 1.0f, 2.0f * halfSize);
  floor.center = glm::vec3(0.0f, -0.5f, 0.0f);
  const PhysicsResult<ColliderId> id = world.CreateCollider(floor);
  return id.IsOk() ? id.Value() : ColliderId{};
}

}  // namespace rb::ragdoll_rig
