#pragma once
// The executable's --bots: a death match with more bots than the director's nine. Once the
// director has spawned its own, the rest join one every 0.1 s of game time, as its own do, each
// drawn by the same rules (a team of its own, an unlocked skin and weapon, a drawn rank, a name)
// and each at a free spawn point, waiting while none is free. Other modes are left as they are.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MainScript;

class DeathMatchCrowd : public Component {
 public:
  static constexpr const char* kTypeName = "DeathMatchCrowd";
  /// The bots the director's death match spawns by itself.
  static constexpr int kDirectorBots = 9;
  /// Game seconds between two joining bots.
  static constexpr float kJoinSeconds = 0.1f;

  int bots = kDirectorBots;  ///< death-match bots wanted in all
  int joined = 0;            ///< bots this crowd added to the current match

  void OnFrame() override;
  static void Reflect(Fields<DeathMatchCrowd>& f) {
    f("bots", &DeathMatchCrowd::bots)("joined", &DeathMatchCrowd::joined);
  }

 private:
  /// Adds bot number `k` (counting the director's from 0) at a free spawn point; false when no
  /// spawn point is free or the fighter template is missing.
  bool Join(MainScript& m, int k);

  Ref<MainScript> director_;
  float timer_ = 0.0f;
};

}  // namespace rb
