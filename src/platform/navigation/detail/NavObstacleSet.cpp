/*
 * Keeps obstacles in reusable slots and turns edits to them into tile-cache requests. The editing
 * calls touch only the slots and raise a shared pending flag, so the mesh stays as it was until
 * Apply runs. Apply alternates between submitting a small batch and updating the cache until it
 * reports itself current. A slot's ref links it to what the cache holds, and comparing that ref
 * with the enabled and dirty flags decides which requests are due.
 */
#include "platform/navigation/detail/NavObstacleSet.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace rb::nav_detail {

namespace {

// An obstacle touches at most DT_MAX_TOUCHED_TILES (8) tiles and the tile cache queues at most 64
// tile rebuilds at once, silently dropping the rest; 8 requests per batch can never overflow it.
constexpr int kRequestsPerBatch = 8;
// Both caps keep Apply finite. One call sends at most 4096 * 8 = 32768 requests, and whatever is
// left stays pending for the next call.
constexpr int kMaxBatches = 4096;
constexpr int kMaxTileRebuilds = 4096;

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsPositive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

NavObstacleSet::NavObstacleSet(int maxObstacles, float agentRadius, float agentHeight)
    : maxObstacles_(maxObstacles), agentRadius_(agentRadius), agentHeight_(agentHeight) {}

// Only the sizes of the chosen shape are checked: a cylinder passes whatever its half extents and
// yaw hold.
bool NavObstacleSet::IsValid(const NavObstacleDef& def) {
  if (!IsFinite(def.centre)) return false;
  if (def.shape == NavObstacleShape::Box)
    return IsPositive(def.halfExtents.x) && IsPositive(def.halfExtents.y) && IsPositive(def.halfExtents.z) &&
           std::isfinite(def.yawDegrees);
  return IsPositive(def.radius) && IsPositive(def.height);
}

NavObstacleId NavObstacleSet::Add(const NavObstacleDef& def) {
  if (!IsValid(def) || alive_ >= maxObstacles_) return {};
  uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // Every reuse raises the generation, so ids of the previous occupant stop matching. On
  // wrap-around 0xFFFFFFFF goes to 1, as a live slot never has generation 0.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.alive = true;
  s.dirty = false;
  s.def = def;
  s.ref = 0;
  ++alive_;
  pending_ = true;
  return {index, s.generation};
}

bool NavObstacleSet::Remove(NavObstacleId id) {
  Slot* s = Find(id);
  if (!s) return false;
  // The ref moves to its own list because the slot may be reused before the cache has been told to
  // drop the old shape.
  if (s->ref) removed_.push_back(s->ref);
  s->alive = false;
  s->ref = 0;
  freeSlots_.push_back(id.index);
  --alive_;
  pending_ = true;
  return true;
}

bool NavObstacleSet::Set(NavObstacleId id, const NavObstacleDef& def) {
  Slot* s = Find(id);
  if (!s || !IsValid(def)) return false;
  s->def = def;
  s->dirty = true;
  pending_ = true;
  return true;
}

bool NavObstacleSet::SetEnabled(NavObstacleId id, bool enabled) {
  Slot* s = Find(id);
  if (!s) return false;
  // Setting the same state again leaves the pending flag alone and so costs no cache work.
  if (s->def.enabled != enabled) {
    s->def.enabled = enabled;
    pending_ = true;
  }
  return true;
}

std::optional<NavObstacleDef> NavObstacleSet::Get(NavObstacleId id) const {
  const Slot* s = Find(id);
  if (!s) return std::nullopt;
  return s->def;
}

void NavObstacleSet::AppendEnabled(std::vector<NavObstacleDef>& out) const {
  for (const Slot& s : slots_)
    if (s.alive && s.def.enabled) out.push_back(s.def);
}

bool NavObstacleSet::Apply(dtTileCache& cache, dtNavMesh& mesh) {
  // Read before the loop, which normally clears the flag.
  const bool changes = pending_;
  for (int batch = 0; pending_ && batch < kMaxBatches; ++batch) {
    pending_ = Submit(cache, kRequestsPerBatch);
    bool upToDate = false;
    // The cache is brought up to date before the next batch, so its queues are empty again when
    // new requests arrive.
    for (int i = 0; i < kMaxTileRebuilds && !upToDate; ++i)
      if (dtStatusFailed(cache.update(0.0f, &mesh, &upToDate))) break;
  }
  return changes;
}

NavObstacleSet::Slot* NavObstacleSet::Find(NavObstacleId id) {
  if (id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const NavObstacleSet::Slot* NavObstacleSet::Find(NavObstacleId id) const {
  return const_cast<NavObstacleSet*>(this)->Find(id);
}

// Resumable: progress lives in the slots and the removal list, so a later call rescans and sends
// only what is still due.
bool NavObstacleSet::Submit(dtTileCache& cache, int budget) {
  while (!removed_.empty()) {
    if (budget == 0) return true;
    if (dtStatusDetail(cache.removeObstacle(removed_.back()), DT_BUFFER_TOO_SMALL)) return true;
    removed_.pop_back();
    --budget;
  }
  for (Slot& s : slots_) {
    if (!s.alive) continue;
    const bool wanted = s.def.enabled;
    // A changed shape takes two requests. With a budget of 1 the removal goes out and the add
    // waits; the next batch finds ref 0 and only adds.
    if (s.ref && (!wanted || s.dirty)) {
      if (budget == 0 || dtStatusDetail(cache.removeObstacle(s.ref), DT_BUFFER_TOO_SMALL)) return true;
      s.ref = 0;
      --budget;
    }
    if (wanted && !s.ref) {
      if (budget == 0) return true;
      dtObstacleRef ref = 0;
      const dtStatus status = AddToCache(cache, s.def, ref);
      if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return true;
      // Any other failure (no free obstacle record) leaves it uncarved; it is tried again on the
      // next change rather than every frame.
      if (dtStatusSucceed(status)) s.ref = ref;
      --budget;
    }
    // Reached only once nothing is waiting for this slot. A disabled obstacle may drop the mark
    // too, since enabling it adds the current definition anyway.
    s.dirty = false;
  }
  return false;
}

dtStatus NavObstacleSet::AddToCache(dtTileCache& cache, const NavObstacleDef& def, dtObstacleRef& ref) const {
  // Grown sideways by the agent radius and downward by the agent height: no agent centre may come
  // within its radius of the obstacle, nor stand where the obstacle hangs lower than its head.
  if (def.shape == NavObstacleShape::Cylinder) {
    // Detour places a cylinder by the centre of its base. With centre y 1, height 2 and agent
    // height 1.8 the base is at -1.8 and the height 3.8, so the top stays at 2.
    const float pos[3] = {def.centre.x, def.centre.y - 0.5f * def.height - agentHeight_, def.centre.z};
    return cache.addObstacle(pos, def.radius + agentRadius_, def.height + agentHeight_, &ref);
  }
  // Half the agent height goes into the centre and half into the extent, so only the bottom moves:
  // centre y 1, half 1 and agent height 2 turn the span 0..2 into -2..2.
  const float centre[3] = {def.centre.x, def.centre.y - 0.5f * agentHeight_, def.centre.z};
  const float half[3] = {def.halfExtents.x + agentRadius_, def.halfExtents.y + 0.5f * agentHeight_,
                         def.halfExtents.z + agentRadius_};
  // Whole turns reduce to exactly 0 and take the axis-aligned box below; 370 degrees becomes 10.
  const float yaw = glm::radians(std::fmod(def.yawDegrees, 360.0f));
  if (yaw == 0.0f) {
    const float bmin[3] = {centre[0] - half[0], centre[1] - half[1], centre[2] - half[2]};
    const float bmax[3] = {centre[0] + half[0], centre[1] + half[1], centre[2] + half[2]};
    return cache.addBoxObstacle(bmin, bmax, &ref);
  }
  // Detour's oriented box turns by the same right-hand rule about +y as our rotations.
  return cache.addBoxObstacle(centre, half, yaw, &ref);
}

}  // namespace rb::nav_detail
