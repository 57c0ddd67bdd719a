#pragma once
// A walker on the navigation mesh. Its object follows the agent each frame (after the per-frame
// calls); moving the object from code warps the agent there. Setting `destination` (the field or
// SetDestination) plans a path to it. The status fields mirror the agent after each frame.
#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavTypes.h"

namespace rb {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";

  float speed = 3.5f;            ///< top speed, m/s
  float acceleration = 8.0f;     ///< m/s²
  float radius = 1.0f;           ///< for avoidance between agents, m
  float height = 2.0f;           ///< m
  float stoppingDistance = 0.0f; ///< stops once the rest of the path is this short, m
  bool avoidAgents = true;       ///< steers around and keeps apart from other agents
  bool updatePosition = true;    ///< the object follows the agent
  bool updateRotation = true;    ///< the object faces where it walks
  /// Where it walks to (world space); writing it plans a path.
  Vec3 destination{0.0f};

  // Mirrored after each frame (read only).
  bool isOnNavMesh = false;
  bool pathPending = false;
  bool hasPath = false;
  float remainingDistance = 0.0f;  ///< m along the path; 0 without one
  Vec3 velocity{0.0f};             ///< m/s

  /// Plans a path to `point`; false when the point has no mesh nearby or the agent is not placed.
  bool SetDestination(const Vec3& point);
  /// Moves the agent (and its object) to the mesh point nearest `position`; true when on the mesh.
  bool Warp(const Vec3& position);
  /// Drops the destination; the agent slows to a stop.
  void ResetPath();
  /// Computes a path from the agent to `point` without following it; true unless Invalid.
  bool CalculatePath(const Vec3& point, NavPath& path) const;
  /// The status CalculatePath would give for `point`, without the path (see NavMesh::PathStatus).
  NavPathStatus PathStatus(const Vec3& point) const;
  /// The agent's handle in the crowd (unset while not on a mesh's crowd).
  NavAgentId Id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<NavMeshAgent>& f) {
    using A = NavMeshAgent;
    f("speed", &A::speed)("acceleration", &A::acceleration)("radius", &A::radius)("height", &A::height)(
        "stoppingDistance", &A::stoppingDistance)("avoidAgents", &A::avoidAgents)("updatePosition", &A::updatePosition)(
        "updateRotation", &A::updateRotation)("destination", &A::destination)("isOnNavMesh", &A::isOnNavMesh)(
        "pathPending", &A::pathPending)("hasPath", &A::hasPath)("remainingDistance", &A::remainingDistance)(
        "velocity", &A::velocity);
    f.Op("ResetPath", &A::ResetPath);
  }

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  NavAgentId id_;
  NavAgentParams shadowParams_;
  Vec3 shadowDestination_{0.0f};
  bool hasDestination_ = false;
  Vec3 placedAt_{0.0f};
};

}  // namespace rb
