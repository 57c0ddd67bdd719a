#pragma once
// Small value types shared by the navigation mesh and its crowd of agents. Positions are world
// space (x right, y up, z forward) in metres; speeds in metres per second.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace rb {

/// A source of uniform random numbers in [0, 1). Values outside are clamped into it.
using NavRandom = std::function<float()>;

/// Reference to an agent: slot index plus the slot's generation, so a removed agent's id goes stale
/// instead of naming whatever reuses the slot. A default id names nothing.
struct NavAgentId {
  uint32_t index = 0;       ///< slot
  uint32_t generation = 0;  ///< the slot's generation when issued; 0 for an unset id
  /// True when the id was ever issued (it may still be stale; ask the crowd).
  bool IsSet() const { return generation != 0; }
  friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

/// Reference to an obstacle, with the same stale-id rule as NavAgentId.
struct NavObstacleId {
  uint32_t index = 0;       ///< slot
  uint32_t generation = 0;  ///< the slot's generation when issued; 0 for an unset id
  /// True when the id was ever issued (it may still be stale; ask the mesh).
  bool IsSet() const { return generation != 0; }
  friend bool operator==(const NavObstacleId&, const NavObstacleId&) = default;
};

/// Steering limits and body of one agent.
struct NavAgentParams {
  /// Top speed (m/s, >= 0). An agent of speed 0 stays put but keeps planning its path.
  float speed = 3.5f;
  /// Largest change of velocity per second (m/s², >= 0).
  float acceleration = 8.0f;
  /// Body radius for avoidance between agents (m, > 0). The mesh itself is baked for one radius.
  float radius = 1.0f;
  /// Body height (m, > 0).
  float height = 2.0f;
  /// The agent stops once the rest of its path is this short (m, >= 0).
  float stoppingDistance = 0.0f;
  /// Steers around and keeps apart from other agents. Without it the agent passes through them
  /// (other agents that do avoid still steer around it).
  bool avoidAgents = true;
};

/// Shape of a dynamic obstacle.
enum class NavObstacleShape {
  Box,       ///< a box turned about +y only
  Cylinder,  ///< an upright cylinder
};

/// A dynamic obstacle. While enabled it carves its footprint, grown by the baked agent radius, out
/// of the mesh under and below it down to one agent height (after the next NavMesh::Update).
struct NavObstacleDef {
  NavObstacleShape shape = NavObstacleShape::Box;
  /// Centre of the box, or the middle of the cylinder's axis (world space).
  glm::vec3 centre{0.0f};
  /// Box half extents along its own axes (m, > 0).
  glm::vec3 halfExtents{0.5f};
  /// Box turn about +y in degrees (positive takes +z toward +x).
  float yawDegrees = 0.0f;
  /// Cylinder radius (m, > 0).
  float radius = 0.5f;
  /// Cylinder full height (m, > 0).
  float height = 1.0f;
  /// Whether it carves.
  bool enabled = true;
};

/// The mesh as triangles: three indices into `vertices` per triangle, each wound so that
/// (b - a) x (c - a) points up.
struct NavTriangulation {
  /// World-space positions; tiles do not share vertices.
  std::vector<glm::vec3> vertices;
  /// Three per triangle.
  std::vector<uint32_t> indices;
};

/// Result of a walkability line cast along the mesh surface.
struct NavRaycastHit {
  /// True when a mesh edge blocks the line before its end (or the start is off the mesh).
  bool hit = false;
  /// Where the line stops: the blocking point, or the end when nothing blocks.
  glm::vec3 point{0.0f};
  /// Horizontal normal of the blocking edge; zero when nothing blocks.
  glm::vec3 normal{0.0f};
  /// Distance from the start (snapped to the mesh) to `point` (m).
  float distance = 0.0f;
};

/// One agent as debug drawing sees it.
struct NavDebugAgent {
  NavAgentId id;             ///< which agent
  glm::vec3 position{0.0f};  ///< world space (m)
  glm::vec3 velocity{0.0f};  ///< m/s
  float radius = 0.0f;       ///< body radius (m)
  float height = 0.0f;       ///< body height (m)
  bool onNavMesh = false;    ///< as NavCrowd::IsOnNavMesh
  /// Remaining path corners from the agent's position to its path end; empty without a path.
  std::vector<glm::vec3> path;
};

/// Everything debug drawing needs, as plain data.
struct NavDebugData {
  /// The mesh as currently carved.
  NavTriangulation mesh;
  /// Every live agent, in slot order.
  std::vector<NavDebugAgent> agents;
  /// Enabled obstacles as defined (not grown by the agent radius).
  std::vector<NavObstacleDef> obstacles;
};

}  // namespace rb
