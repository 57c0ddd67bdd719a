/*
 * Keeps game-side agents in generation-checked slots and drives a Detour crowd from them. An id
 * resolves to a slot, the slot holds the wanted parameters and destination, and its crowdIndex
 * leads to the Detour agent that holds position, velocity and path. A change goes into the slot
 * first and is then pushed to the crowd, so the crowd's agents can be rebuilt from the slots when
 * it grows or an agent warps. Setting a destination only files a request: planning and movement
 * happen in Step, which first decides who must brake for the stopping distance.
 */
#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <DetourCommon.h>
#include <glm/geometric.hpp>

#include "platform/navigation/detail/NavCrowdImpl.h"

namespace rb {

namespace {

// Corners fetched for a full remaining path; longer paths are cut here (Detour's own paths end at
// 256 polygons, which rarely needs more turning points than this).
constexpr int kMaxPathCorners = 256;
constexpr int kQueryNodes = 2048;

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Infinities and NaN fail every check. Speed, acceleration and stopping distance may be 0, but
// radius and height must be above 0.
bool IsValidParams(const NavAgentParams& p) {
  const auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
  const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  return nonNegative(p.speed) && nonNegative(p.acceleration) && positive(p.radius) && positive(p.height) &&
         nonNegative(p.stoppingDistance);
}

// These are the states between a move request and a usable path. A failed plan is in neither this
// group nor the valid state, so such an agent has no path and none pending.
bool IsPlanning(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// ---- Impl ----

std::unique_ptr<NavCrowd::Impl> NavCrowd::Impl::Create(dtNavMesh& mesh, int room, int mostAgents,
                                                       float maxAgentRadius, const glm::vec3& targetExtents,
                                                       std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->crowd.reset(dtAllocCrowd());
  impl->query.reset(dtAllocNavMeshQuery());
  // The short-circuit order matters: both allocations are checked before either object is
  // initialised.
  if (!impl->crowd || !impl->query || !impl->crowd->init(room, maxAgentRadius, &mesh) ||
      dtStatusFailed(impl->query->init(&mesh, kQueryNodes))) {
    error = "cannot create the crowd for " + std::to_string(room) + " agents";
    return nullptr;
  }
  // The crowd's default avoidance samples 7 directions over 2 rings at depth 5: smooth steering
  // around other fighters for a few tens of agents.
  dtObstacleAvoidanceParams avoidance = *impl->crowd->getObstacleAvoidanceParams(0);
  // Avoidance set 0 is the one CrowdParams selects for each agent, so this bias applies to all of
  // them.
  avoidance.velBias = 0.5f;
  impl->crowd->setObstacleAvoidanceParams(0, &avoidance);
  impl->targetExtents = targetExtents;
  // Read after init, because the crowd works out its placement box from maxAgentRadius there.
  impl->placementExtents = ToVec(impl->crowd->getQueryHalfExtents());
  // The mesh is not owned here and must outlive this state. It is kept, along with the radius,
  // because Grow has to initialise another crowd with the same values.
  impl->mesh = &mesh;
  impl->maxAgentRadius = maxAgentRadius;
  impl->room = room;
  impl->mostAgents = mostAgents;
  return impl;
}

// A Detour crowd has a fixed capacity, so growing means filling a second crowd and swapping it in.
// Until the swap nothing in the slots or the old crowd changes, so a false return leaves the
// agents as they were. Agent ids survive, while pointers to Detour agents do not.
bool NavCrowd::Impl::Grow(int newRoom) {
  nav_detail::DetourPtr<dtCrowd> bigger(dtAllocCrowd());
  if (!bigger || !bigger->init(newRoom, maxAgentRadius, mesh)) return false;
  bigger->setObstacleAvoidanceParams(0, crowd->getObstacleAvoidanceParams(0));
  // Runs parallel to slots. The new crowd indices wait here, since the slots must keep pointing
  // into the old crowd until every agent has been carried over.
  std::vector<int> indices(slots.size(), -1);
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    if (!s.alive) continue;
    const dtCrowdAgent* old = Agent(s);
    const dtCrowdAgentParams cp = CrowdParams(s);
    indices[i] = bigger->addAgent(old->npos, &cp);
    if (indices[i] < 0) return false;
    dtCrowdAgent* moved = bigger->getEditableAgent(indices[i]);
    // A newly added agent starts at rest, so velocities and desired speed are copied to keep it
    // moving through the swap.
    dtVcopy(moved->vel, old->vel);
    dtVcopy(moved->dvel, old->dvel);
    dtVcopy(moved->nvel, old->nvel);
    moved->desiredSpeed = old->desiredSpeed;
  }
  // The swap must come before the loop below, because RequestDestination works on the current
  // crowd through the slot's new index.
  crowd = std::move(bigger);
  room = newRoom;
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    if (!s.alive) continue;
    s.crowdIndex = indices[i];
    // Paths are not copied. Each agent with a destination plans again and has no path until a
    // later update.
    if (s.destination) RequestDestination(s);
  }
  return true;
}

// Turns an id into its slot, or nullptr when stale. If slot 3 is removed and reused, its
// generation goes from 1 to 2 and the old id {3, 1} no longer matches. The pointer holds only
// until AddAgent appends a slot.
NavCrowd::Impl::Slot* NavCrowd::Impl::Find(NavAgentId id) {
  if (id.index >= slots.size()) return nullptr;
  Slot& s = slots[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const NavCrowd::Impl::Slot* NavCrowd::Impl::Find(NavAgentId id) const {
  if (id.index >= slots.size()) return nullptr;
  const Slot& s = slots[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const dtCrowdAgent* NavCrowd::Impl::Agent(const Slot& slot) const { return crowd->getAgent(slot.crowdIndex); }

// The one place where a slot becomes Detour parameters. Every change to the slot's parameters or
// halted flag has to be sent through here to reach the crowd.
dtCrowdAgentParams NavCrowd::Impl::CrowdParams(const Slot& slot) const {
  dtCrowdAgentParams p{};
  p.radius = slot.params.radius;
  p.height = slot.params.height;
  p.maxAcceleration = slot.params.acceleration;
  // A halted agent gets speed 0 in the crowd only; the slot keeps the requested speed, which
  // Params still reports and which returns when the halt ends.
  p.maxSpeed = slot.halted ? 0.0f : slot.params.speed;
  p.pathOptimizationRange = slot.params.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (slot.params.avoidAgents) {
    // The neighbour search scales with the agent: a radius of 0.5 looks 6 m around.
    p.collisionQueryRange = slot.params.radius * 12.0f;
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  } else {
    // The crowd pushes apart every pair of overlapping neighbours whatever the flags say; an agent
    // that finds no neighbours is pushed by none. Walls still hold it: it moves along the mesh.
    p.collisionQueryRange = 0.0f;
  }
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Snaps the stored destination to the mesh and asks the crowd for a path. With no polygon in reach
// it clears the crowd's target, which also drops an earlier path, and returns false. That test
// comes before the off-mesh one, so an agent off the mesh still learns that its destination is
// unreachable by snapping.
bool NavCrowd::Impl::RequestDestination(Slot& slot) {
  if (!slot.destination) return false;
  dtPolyRef ref = 0;
  float snapped[3] = {0.0f, 0.0f, 0.0f};
  const glm::vec3 d = *slot.destination;
  const float centre[3] = {d.x, d.y, d.z};
  const float extents[3] = {targetExtents.x, targetExtents.y, targetExtents.z};
  // The status is not needed: ref starts at 0 and stays 0 when nothing is found.
  query->findNearestPoly(centre, extents, &filter, &ref, snapped);
  if (!ref) {
    crowd->resetMoveTarget(slot.crowdIndex);
    return false;
  }
  if (Agent(slot)->state == DT_CROWDAGENT_STATE_INVALID) return true;  // planned after a warp
  return crowd->requestMoveTarget(slot.crowdIndex, ref, snapped);
}

// ---- NavCrowd ----

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
  if (!IsFinite(position) || !IsValidParams(params) || impl_->alive >= impl_->mostAgents) return {};
  // Room doubles up to the cap: starting at 16 with a most of 50, it goes to 32 and then 50.
  if (impl_->alive >= impl_->room && !impl_->Grow(std::min(2 * impl_->room, impl_->mostAgents))) return {};
  uint32_t index = 0;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->slots.size());
    impl_->slots.emplace_back();
  }
  // Taken only after emplace_back, which may move the slots.
  Impl::Slot& s = impl_->slots[index];
  // Each reuse changes the generation, which makes ids of the slot's earlier agents stale. An
  // increment that comes out as 0 is replaced by 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.params = params;
  // RemoveAgent leaves the old destination in the slot; without this reset, Grow or Warp would
  // send the new agent there.
  s.destination.reset();
  s.halted = false;
  const dtCrowdAgentParams cp = impl_->CrowdParams(s);
  const float pos[3] = {position.x, position.y, position.z};
  s.crowdIndex = impl_->crowd->addAgent(pos, &cp);
  if (s.crowdIndex < 0) {
    impl_->freeSlots.push_back(index);
    return {};
  }
  s.alive = true;
  ++impl_->alive;
  return {index, s.generation};
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
  Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  impl_->crowd->removeAgent(s->crowdIndex);
  s->alive = false;
  s->crowdIndex = -1;
  impl_->freeSlots.push_back(id.index);
  --impl_->alive;
  return true;
}

bool NavCrowd::IsValid(NavAgentId id) const { return impl_->Find(id) != nullptr; }

int NavCrowd::AgentCount() const { return impl_->alive; }

glm::vec3 NavCrowd::PlacementExtents() const { return impl_->placementExtents; }

std::optional<NavAgentParams> NavCrowd::Params(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return s->params;
}

bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || !IsValidParams(params)) return false;
  s->params = params;
  const dtCrowdAgentParams cp = impl_->CrowdParams(*s);
  impl_->crowd->updateAgentParameters(s->crowdIndex, &cp);
  return true;
}

// On a halted agent the new speed is stored, but the crowd keeps 0 until Step lifts the halt.
bool NavCrowd::SetSpeed(NavAgentId id, float speed) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || !std::isfinite(speed) || speed < 0.0f) return false;
  if (s->params.speed == speed) return true;
  s->params.speed = speed;
  const dtCrowdAgentParams cp = impl_->CrowdParams(*s);
  impl_->crowd->updateAgentParameters(s->crowdIndex, &cp);
  return true;
}

std::optional<glm::vec3> NavCrowd::Position(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return ToVec(impl_->Agent(*s)->npos);
}

std::optional<glm::vec3> NavCrowd::Velocity(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return ToVec(impl_->Agent(*s)->vel);
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && impl_->Agent(*s)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || !IsFinite(position)) return false;
  // The crowd has no teleport: re-adding places the agent afresh, with a clean corridor.
  impl_->crowd->removeAgent(s->crowdIndex);
  // Cleared before CrowdParams is called, or the agent would be re-added with speed 0.
  s->halted = false;
  const dtCrowdAgentParams cp = impl_->CrowdParams(*s);
  const float pos[3] = {position.x, position.y, position.z};
  s->crowdIndex = impl_->crowd->addAgent(pos, &cp);  // the slot just freed is free again
  const bool onMesh = impl_->Agent(*s)->state != DT_CROWDAGENT_STATE_INVALID;
  // The result reports the landing alone, so a destination that cannot be snapped does not turn it
  // false.
  if (onMesh && s->destination) impl_->RequestDestination(*s);
  return onMesh;
}

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& destination) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || !IsFinite(destination)) return false;
  s->destination = destination;
  return impl_->RequestDestination(*s);
}

std::optional<glm::vec3> NavCrowd::Destination(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return s->destination;
}

bool NavCrowd::ResetPath(NavAgentId id) {
  Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  s->destination.reset();
  // The halt belonged to the path being dropped, so the normal top speed goes back to the crowd.
  if (s->halted) {
    s->halted = false;
    const dtCrowdAgentParams cp = impl_->CrowdParams(*s);
    impl_->crowd->updateAgentParameters(s->crowdIndex, &cp);
  }
  impl_->crowd->resetMoveTarget(s->crowdIndex);
  return true;
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  const dtCrowdAgent* ag = impl_->Agent(*s);
  return ag->state != DT_CROWDAGENT_STATE_INVALID && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::PathPending(NavAgentId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  const dtCrowdAgent* ag = impl_->Agent(*s);
  return ag->state != DT_CROWDAGENT_STATE_INVALID && IsPlanning(ag->targetState);
}

NavPathStatus NavCrowd::PathStatus(NavAgentId id) const {
  if (!HasPath(id)) return NavPathStatus::Invalid;
  // HasPath has already shown the id to be live, so Find cannot return nullptr here.
  return impl_->Agent(*impl_->Find(id))->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Adds up the straight pieces between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. A single
// corner gives 0.
std::optional<float> NavCrowd::RemainingDistance(NavAgentId id) const {
  std::vector<glm::vec3> corners;
  if (!PathCorners(id, corners)) return std::nullopt;
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

bool NavCrowd::PathCorners(NavAgentId id, std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!HasPath(id)) return false;
  const dtCrowdAgent* ag = impl_->Agent(*impl_->Find(id));
  std::array<float, kMaxPathCorners * 3> verts;  // filled by Detour up to count
  int count = 0;
  const dtStatus status = impl_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                         ag->corridor.getPathCount(), verts.data(), nullptr, nullptr,
                                                         &count, kMaxPathCorners);
  // Filling the buffer is not a failure in Detour, so an overlong path passes this test with its
  // first kMaxPathCorners corners.
  if (dtStatusFailed(status) || count == 0) return false;
  corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners.push_back(ToVec(&verts[static_cast<size_t>(3 * i)]));
  return true;
}

std::vector<NavAgentId> NavCrowd::Agents() const {
  std::vector<NavAgentId> ids;
  ids.reserve(static_cast<size_t>(impl_->alive));
  for (uint32_t i = 0; i < impl_->slots.size(); ++i)
    if (impl_->slots[i].alive) ids.push_back({i, impl_->slots[i].generation});
  return ids;
}

void NavCrowd::Step(float dt) {
  // Stopping distance: the crowd only knows arriving at the end, so an agent whose remaining path
  // is short enough is given speed 0 and brakes with its own acceleration.
  for (Impl::Slot& s : impl_->slots) {
    if (!s.alive) continue;
    const dtCrowdAgent* ag = impl_->Agent(s);
    // Decided anew each step, so a new destination, a lost path or a smaller stopping distance
    // releases the agent without extra bookkeeping.
    bool halt = false;
    if (s.params.stoppingDistance > 0.0f && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      // The corners reach the end, so their polyline is the exact remaining length.
      float left = dtVdist(ag->npos, &ag->cornerVerts[0]);
      // With the first corner 1 m away and the last 0.4 m beyond it, 1.4 m are left, and a
      // stopping distance of 1.5 halts the agent.
      for (int i = 1; i < ag->ncorners; ++i) left += dtVdist(&ag->cornerVerts[3 * (i - 1)], &ag->cornerVerts[3 * i]);
      halt = left <= s.params.stoppingDistance;
    }
    // The crowd is told only when the state flips, not on every step.
    if (halt != s.halted) {
      s.halted = halt;
      const dtCrowdAgentParams cp = impl_->CrowdParams(s);
      impl_->crowd->updateAgentParameters(s.crowdIndex, &cp);
    }
  }
  // Runs last so that the halts decided above already apply to this step's movement.
  impl_->crowd->update(dt, nullptr);
}

}  // namespace rb
