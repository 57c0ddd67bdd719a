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

  Ref<GameData> gameData;
  Ref<GameObject> parachuteTrap;
  std::vector<Ref<GameObject>> traps;
  std::vector<Ref<GameObject>> defTrap;
  Ref<Collider> col;

  void OnFirstFrame() override;
  /// A point drawn uniformly in the axis-aligned box of `col` (the spawner's place without one).
  Vec3 GetRandomPointInCollider() const;

  static void Reflect(Fields<ParachuteSpawner>& f) {
    f("gameData", &ParachuteSpawner::gameData)("parachuteTrap", &ParachuteSpawner::parachuteTrap)(
        "traps", &ParachuteSpawner::traps)("defTrap", &ParachuteSpawner::defTrap)("col", &ParachuteSpawner::col);
  }

 private:
  Routine SpawnParachute();
  /// Makes one drop; nothing when the pool it would draw from is empty.
  void DropOne();
};

}  // namespace rb
