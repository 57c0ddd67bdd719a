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

  /// A crowd for up to `maxAgents` agents on `mesh`; `maxAgentRadius` sets the placement box and
  /// `targetExtents` the box destinations are snapped in. Null with a message on failure.
  static std::unique_ptr<Impl> Create(dtNavMesh& mesh, int maxAgents, float maxAgentRadius,
                                      const glm::vec3& targetExtents, std::string& error);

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
  int maxAgents = 0;
  int alive = 0;
};

}  // namespace rb
