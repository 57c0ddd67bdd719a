#pragma once
// The part of a gun's firing record that the store and the bots read: the interval between shots
// and the bullet pool. The firing itself belongs to the firearms.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SpawnBullet : public Component {
 public:
  static constexpr const char* kTypeName = "SpawnBullet";

  /// Shortest interval before a shot, in seconds.
  float MinSpeed = 0.5f;
  /// Longest interval before a shot, in seconds.
  float MaxSpeed = 0.5f;
  /// The bullet pool: inactive bullet objects inside the gun's template.
  std::vector<Ref<GameObject>> bullets;

  static void Reflect(Fields<SpawnBullet>& f) {
    f("MinSpeed", &SpawnBullet::MinSpeed)("MaxSpeed", &SpawnBullet::MaxSpeed)("bullets", &SpawnBullet::bullets);
  }
};

}  // namespace rb
