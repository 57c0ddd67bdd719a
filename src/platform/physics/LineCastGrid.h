#pragma once
// Platform-private: a flat grid over the ground plane (x, z) of the broad phase's boxes, for line
// casts. The broad phase keeps no tree for them (see PhysicsWorld.cpp), and testing every box
// made each cast cost in proportion to the objects in the world, so a crowd's casts grew with
// its square. The grid is rebuilt from the boxes on the first cast after any of them changed
// (a step moves them all, so at most once a step while nothing teleports between casts); a cast
// walks only the cells under its segment, nearest first, and stops once the next cell starts
// beyond the nearest hit so far.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace rb::physics_detail {

class LineCastGrid {
 public:
  /// Something the grid was built from changed: the next cast rebuilds it.
  void MarkStale() { stale_ = true; }

  /// What a cast does with each object offered: tests it and returns the fraction of the
  /// segment to the nearest hit so far (1 without one).
  class Tester {
   public:
    virtual btScalar Test(btCollisionObject& object) = 0;

   protected:
    ~Tester() = default;
  };

  /// Offers `tester` every object in `objects` whose box may meet the segment from `from` to
  /// `to`, each at most once: the ones too large to list per cell first, then cell by cell along
  /// the segment; cells wholly beyond the nearest hit so far are left out.
  void Cast(const btCollisionObjectArray& objects, const btVector3& from, const btVector3& to,
            Tester& tester);

 private:
  struct Entry {
    btVector3 lo, hi;
    btCollisionObject* object;
  };
  void Rebuild(const btCollisionObjectArray& objects);
  int CellX(btScalar x) const;
  int CellZ(btScalar z) const;
  void TestCell(int x, int z, Tester& tester, btScalar& nearest);
  bool Fresh(uint32_t entry) {
    if (stamps_[entry] == cast_) return false;
    stamps_[entry] = cast_;
    return true;
  }

  bool stale_ = true;
  std::vector<Entry> entries_;
  std::vector<uint32_t> large_;      // entries over too many cells to list in each
  std::vector<uint32_t> cellStart_;  // per cell, into cellItems_; one more at the end
  std::vector<uint32_t> cellItems_;
  std::vector<uint32_t> fill_;    // where each cell's next item goes, while rebuilding
  std::vector<uint32_t> stamps_;  // the last cast that tested each entry
  uint32_t cast_ = 0;
  btScalar minX_ = 0, minZ_ = 0, cellSize_ = 1;
  int cellsX_ = 0, cellsZ_ = 0;
};

}  // namespace rb::physics_detail
