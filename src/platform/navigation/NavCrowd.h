#pragma once
// The agents walking one navigation mesh. Each agent follows its path with local avoidance of the
// others; NavMesh::Update advances them all. Positions are world space (m), velocities m/s.
// Calls on a stale id do nothing and return false or none.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavTypes.h"

namespace rb {

class NavMesh;

class NavCrowd {
 public:
  // ---- Agents ----

  /// Adds an agent at the mesh point nearest `position` within PlacementExtents(); with no mesh
  /// point there the agent is off the mesh (IsOnNavMesh false) until warped onto it. A full crowd
  /// makes room (see NavMeshOptions::maxAgents). Unset id for bad parameters or a crowd at its most.
  [[nodiscard]] NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params = {});
  /// Removes an agent; false for a stale id.
  bool RemoveAgent(NavAgentId id);
  /// True while the id names a live agent.
  bool IsValid(NavAgentId id) const;
  /// Number of live agents.
  int AgentCount() const;
  /// Half extents (m) of the box around a requested position in which an agent is placed on the
  /// mesh: 2R horizontally and 1.5R vertically, R the larger of the baked agent radius and half the
  /// baked agent height (2 m and 1.5 m by default). The same box re-places an agent whose polygon
  /// an obstacle carves away; with no mesh in it the agent goes off the mesh.
  glm::vec3 PlacementExtents() const;

  // ---- Parameters ----

  /// The agent's parameters, or none for a stale id.
  std::optional<NavAgentParams> Params(NavAgentId id) const;
  /// Replaces all parameters; false for a stale id or a non-finite or out-of-range value.
  bool SetParams(NavAgentId id, const NavAgentParams& params);
  /// Sets the top speed (m/s, >= 0) alone; the cheap per-frame call.
  bool SetSpeed(NavAgentId id, float speed);

  // ---- State ----

  /// Current position on the mesh (or where it was left when off the mesh).
  std::optional<glm::vec3> Position(NavAgentId id) const;
  /// Current velocity.
  std::optional<glm::vec3> Velocity(NavAgentId id) const;
  /// True when the agent stands on a mesh polygon (false for a stale id).
  bool IsOnNavMesh(NavAgentId id) const;
  /// Moves the agent to the mesh point nearest `position` within PlacementExtents(), stopping it
  /// and re-planning to its destination; true when it landed on the mesh.
  bool Warp(NavAgentId id, const glm::vec3& position);

  // ---- Destination and path ----

  /// Sets the destination and starts planning a path to it (the path is ready after a later
  /// Update; PathPending tells). False for a stale id, a non-finite point, or a point with no mesh
  /// within NavMesh::QueryExtents(), in which case the agent stops but keeps the destination.
  /// An agent off the mesh keeps the destination and plans once warped onto the mesh.
  bool SetDestination(NavAgentId id, const glm::vec3& destination);
  /// The destination as last set (not snapped to the mesh), or none when there is none.
  std::optional<glm::vec3> Destination(NavAgentId id) const;
  /// Drops the destination and the path; the agent slows to a stop.
  bool ResetPath(NavAgentId id);
  /// True when the agent has a planned path (complete or partial) to follow.
  bool HasPath(NavAgentId id) const;
  /// True while the path to a newly set destination is still being planned.
  bool PathPending(NavAgentId id) const;
  /// Complete or Partial for a planned path; Invalid when there is none or planning failed.
  NavPathStatus PathStatus(NavAgentId id) const;
  /// Length (m) of the rest of the path from the agent to the path's end; none without a path.
  std::optional<float> RemainingDistance(NavAgentId id) const;
  /// Fills `corners` with the rest of the path: the agent's position, then each turning point to
  /// the path's end. Empty (and false) without a path.
  bool PathCorners(NavAgentId id, std::vector<glm::vec3>& corners) const;

  /// Every live agent's id, in slot order.
  std::vector<NavAgentId> Agents() const;

  /// The crowd's state; defined inside the navigation module, so only a NavMesh makes crowds.
  struct Impl;
  /// Takes over a crowd state (used by NavMesh::Build).
  explicit NavCrowd(std::unique_ptr<Impl> impl);
  /// Frees every agent.
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

 private:
  friend class NavMesh;
  /// Advances every agent by dt seconds (dt > 0).
  void Step(float dt);

  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
