#pragma once
// What happened during a step, collected by PhysicsWorld::Step and readable until the next one.
// Every event carries the user data of what it names, so it stays meaningful after removal.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsIds.h"

namespace rb {

enum class ContactPhase { Begin, Continue, End };
enum class TriggerPhase { Enter, Stay, Exit };

/// One contact point, world space; `normal` points from collider B toward collider A.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0.0f;  // m, negative while penetrating
};

/// A side of a contact or trigger pair.
struct PairSide {
  ColliderId collider;
  BodyId body;  // unset for a static collider
  uint64_t colliderUserData = 0;
  uint64_t bodyUserData = 0;
};

/// Contact between two solid colliders, at least one on a dynamic body. Points within 1 cm
/// count as touching. A resting pair whose bodies all sleep reports no Continue until one wakes
/// (it does not End either).
struct ContactEvent {
  static constexpr int kMaxPoints = 4;

  ContactPhase phase = ContactPhase::Begin;
  PairSide a;
  PairSide b;
  int pointCount = 0;  // 0 for End
  std::array<ContactPoint, kMaxPoints> points{};
  /// Velocity of A relative to B at the first point, taken before the step's solver ran, so
  /// at Begin it is the approach velocity (m/s). Its length is the collision's relative speed.
  glm::vec3 relativeVelocity{0.0f};
  /// Sum of the normal impulses the solver applied to A in this step (N·s).
  glm::vec3 impulse{0.0f};
};

/// A trigger collider overlapping another collider, at least one of them on a body.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  PairSide trigger;  // a trigger collider
  PairSide other;    // any collider (another trigger too)
};

/// A joint removed because the force or torque it applied in the step passed its limit.
struct JointBreakEvent {
  JointId joint;
  BodyId body;
  BodyId connectedBody;
  uint64_t userData = 0;
  glm::vec3 force{0.0f};   // N, on the body, world space
  glm::vec3 torque{0.0f};  // N·m, about the anchor
};

/// A body whose state stopped being finite during a step; it was put back at its pose before
/// that step with zero velocity. Reported once per run of consecutive resets.
struct BodyResetEvent {
  BodyId body;
  uint64_t userData = 0;
};

/// A free body that fell WorldDef::fallDepth below the lowest static collider: it was disabled
/// where it fell (SetEnabled(body, true) puts it back into the simulation).
struct BodyFallEvent {
  BodyId body;
  uint64_t userData = 0;
  glm::vec3 position{0.0f};  // the body's own frame, where it was disabled
};

}  // namespace rb
