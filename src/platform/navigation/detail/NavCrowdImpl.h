#pragma once
// The crowd's state behind NavCrowd: the Detour crowd plus our agent slots, which outlive the
// crowd's own indices (a warp re-adds the agent under a possibly different index).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/detail/DetourPtr.h"

namespace rb {

struct NavCrowd::Impl {
  struct Slot {
    uint32_t generation = 0;
    bool alive = false;
    int crowdIndex = -1;
    NavAgentParams params;
    std::optional<glm::vec3> destination;
    bool halted = false;  // within its stopping distance: the crowd sees speed 0
  };

  /// A crowd with room for `room` agents on `mesh`, growing up to `mostAgents`; `maxAgentRadius`
  /// sets the placement box and `targetExtents` the box destinations are snapped in. Null with a
  /// message on failure.
  static std::unique_ptr<Impl> Create(dtNavMesh& mesh, int room, int mostAgents, float maxAgentRadius,
                                      const glm::vec3& targetExtents, std::string& error);
  /// Moves every agent into a new Detour crowd with room for `room` (Detour's crowds have a fixed
  /// size): position, velocity and parameters carry over and destinations are planned again.
  /// False, changing nothing, when the crowd cannot be made.
  bool Grow(int room);

  /// The live slot an id names, or null.
  Slot* Find(NavAgentId id);
  const Slot* Find(NavAgentId id) const;
  /// The crowd's agent for a slot that is in the crowd.
  const dtCrowdAgent* Agent(const Slot& slot) const;
  /// The slot's parameters as the crowd takes them (speed 0 while halted).
  dtCrowdAgentParams CrowdParams(const Slot& slot) const;
  /// Asks the crowd to plan to the slot's destination; false when it has no mesh near it.
  bool RequestDestination(Slot& slot);

  nav_detail::DetourPtr<dtCrowd> crowd;
  nav_detail::DetourPtr<dtNavMeshQuery> query;  // for destination snapping and full-path corners
  dtQueryFilter filter;
  glm::vec3 targetExtents{0.0f};
  glm::vec3 placementExtents{0.0f};
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  dtNavMesh* mesh = nullptr;
  float maxAgentRadius = 0.0f;
  int room = 0;        // what the Detour crowd holds
  int mostAgents = 0;  // what it may grow to
  int alive = 0;
};

}  // namespace rb
