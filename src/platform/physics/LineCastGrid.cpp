#include "platform/physics/LineCastGrid.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace rb::physics_detail {

namespace {

// A fighter's part is well under this; a cast of a few metres crosses a handful of cells.
constexpr btScalar kCellSize = btScalar(2);
// A world spread far (a body flung kilometres away) gets coarser cells, not a huge grid.
constexpr int kMaxCellsPerAxis = 256;
// Boxes over more cells than this (floors, long walls) are tested by every cast instead.
constexpr int kLargeCells = 16;
// Boxes go into every cell within this of them, so rounding at a cell's edge loses none.
constexpr btScalar kPad = btScalar(0.001);

}  // namespace

int LineCastGrid::CellX(btScalar x) const {
  return std::clamp(static_cast<int>(std::floor((x - minX_) / cellSize_)), 0, cellsX_ - 1);
}

int LineCastGrid::CellZ(btScalar z) const {
  return std::clamp(static_cast<int>(std::floor((z - minZ_) / cellSize_)), 0, cellsZ_ - 1);
}

void LineCastGrid::Rebuild(const btCollisionObjectArray& objects) {
  stale_ = false;
  entries_.clear();
  large_.clear();
  btScalar maxX = -BT_LARGE_FLOAT, maxZ = -BT_LARGE_FLOAT;
  minX_ = minZ_ = BT_LARGE_FLOAT;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) continue;
    entries_.push_back(Entry{proxy->m_aabbMin, proxy->m_aabbMax, o});
    minX_ = std::min(minX_, proxy->m_aabbMin.x());
    minZ_ = std::min(minZ_, proxy->m_aabbMin.z());
    maxX = std::max(maxX, proxy->m_aabbMax.x());
    maxZ = std::max(maxZ, proxy->m_aabbMax.z());
  }
  stamps_.assign(entries_.size(), cast_);
  if (entries_.empty()) {
    cellsX_ = cellsZ_ = 0;
    return;
  }
  const btScalar span = std::max(maxX - minX_, maxZ - minZ_);
  cellSize_ = std::max(kCellSize, span / kMaxCellsPerAxis);
  cellsX_ = std::max(1, static_cast<int>(std::ceil((maxX - minX_) / cellSize_)));
  cellsZ_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ_) / cellSize_)));
  cellsX_ = std::min(cellsX_, kMaxCellsPerAxis);
  cellsZ_ = std::min(cellsZ_, kMaxCellsPerAxis);
  cellStart_.assign(static_cast<size_t>(cellsX_) * cellsZ_ + 1, 0);
  // Two passes over the entries: count per cell, then place (one array for every cell).
  auto range = [&](const Entry& e, int& x0, int& x1, int& z0, int& z1) {
    x0 = CellX(e.lo.x() - kPad), x1 = CellX(e.hi.x() + kPad);
    z0 = CellZ(e.lo.z() - kPad), z1 = CellZ(e.hi.z() + kPad);
    return (x1 - x0 + 1) * (z1 - z0 + 1) <= kLargeCells;
  };
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    int x0, x1, z0, z1;
    if (!range(entries_[i], x0, x1, z0, z1)) {
      large_.push_back(i);
      continue;
    }
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(z) * cellsX_ + x + 1];
    }
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(cellStart_.back());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    int x0, x1, z0, z1;
    if (!range(entries_[i], x0, x1, z0, z1)) continue;
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) cellItems_[fill_[static_cast<size_t>(z) * cellsX_ + x]++] = i;
    }
  }
}

void LineCastGrid::TestCell(int x, int z, Tester& tester, btScalar& nearest) {
  const size_t cell = static_cast<size_t>(z) * cellsX_ + x;
  for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
    const uint32_t i = cellItems_[k];
    if (Fresh(i)) nearest = tester.Test(*entries_[i].object);
  }
}

void LineCastGrid::Cast(const btCollisionObjectArray& objects, const btVector3& from,
                        const btVector3& to, Tester& tester) {
  if (stale_) Rebuild(objects);
  if (++cast_ == 0) {
    // The counter went round: no stamp may look like this cast's.
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    cast_ = 1;
  }
  btScalar nearest = 1;
  for (uint32_t i : large_) nearest = tester.Test(*entries_[i].object);
  if (cellsX_ == 0 || nearest <= 0) return;

  // The part of the segment over the grid's rectangle, as parameters [t0, t1] of from + t·d.
  const btVector3 d = to - from;
  btScalar t0 = 0, t1 = 1;
  const btScalar lo[2] = {minX_, minZ_};
  const btScalar hi[2] = {minX_ + cellsX_ * cellSize_, minZ_ + cellsZ_ * cellSize_};
  const btScalar p[2] = {from.x(), from.z()};
  const btScalar v[2] = {d.x(), d.z()};
  for (int a = 0; a < 2; ++a) {
    if (v[a] == 0) {
      if (p[a] < lo[a] - kPad || p[a] > hi[a] + kPad) return;
      continue;
    }
    btScalar ta = (lo[a] - p[a]) / v[a], tb = (hi[a] - p[a]) / v[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return;

  // Cell by cell along the segment (a digital differential analyser in x and z).
  const btVector3 start = from + d * t0;
  int x = CellX(start.x()), z = CellZ(start.z());
  const int stepX = v[0] > 0 ? 1 : -1, stepZ = v[1] > 0 ? 1 : -1;
  auto firstCrossing = [&](int cell, int step, btScalar origin, btScalar velocity, btScalar min) {
    if (velocity == 0) return btScalar(BT_LARGE_FLOAT);
    const btScalar edge = min + (cell + (step > 0 ? 1 : 0)) * cellSize_;
    return (edge - origin) / velocity;
  };
  btScalar nextX = firstCrossing(x, stepX, p[0], v[0], minX_);
  btScalar nextZ = firstCrossing(z, stepZ, p[1], v[1], minZ_);
  const btScalar deltaX = v[0] == 0 ? btScalar(BT_LARGE_FLOAT) : cellSize_ / std::fabs(v[0]);
  const btScalar deltaZ = v[1] == 0 ? btScalar(BT_LARGE_FLOAT) : cellSize_ / std::fabs(v[1]);
  btScalar entered = t0;
  while (entered <= t1 && entered <= nearest) {
    TestCell(x, z, tester, nearest);
    if (nextX < nextZ) {
      x += stepX;
      entered = nextX;
      nextX += deltaX;
      if (x < 0 || x >= cellsX_) break;
    } else {
      z += stepZ;
      entered = nextZ;
      nextZ += deltaZ;
      if (z < 0 || z >= cellsZ_) break;
    }
  }
}

}  // namespace rb::physics_detail
