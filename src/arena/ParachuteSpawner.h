#pragma once
// Drops crates on parachutes at random points of its own collider's box and at random intervals;
// each crate turns into one of the items the user may find (see ParachuteItem).
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GameData;

class ParachuteSpawner : public Component {
 public:
  static constexpr const char* kTypeName = "ParachuteSpawner";
  /// While this many of its items lie unused in the arena, the spawner skips its drops, so a long
  /// match does not fill up with items nobody takes.
  static constexpr int kMaxLying = 4;

  Ref<GameData> gameData;
  Ref<GameObject> parachuteTrap;
  std::vector<Ref<GameObject>> traps;
  std::vector<Ref<GameObject>> defTrap;
  Ref<Collider> col;

  void OnFirstFrame() override;
  /// A point drawn uniformly in the axis-aligned box of `col` (the spawner's place without one).
  Vec3 GetRandomPointInCollider() const;
  /// Called by a crate of this spawner when it has turned into `item`.
  void NoteLanded(GameObject& item) { lying_.push_back(&item); }

  static void Reflect(Fields<ParachuteSpawner>& f) {
    f("gameData", &ParachuteSpawner::gameData)("parachuteTrap", &ParachuteSpawner::parachuteTrap)(
        "traps", &ParachuteSpawner::traps)("defTrap", &ParachuteSpawner::defTrap)("col", &ParachuteSpawner::col);
  }

 private:
  Routine SpawnParachute();
  /// Makes one drop; nothing when the pool it would draw from is empty.
  void DropOne();
  std::vector<Ref<GameObject>> lying_;  // items its crates became, until they are gone
};

}  // namespace rb
