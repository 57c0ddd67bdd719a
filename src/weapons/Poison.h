#pragma once
// The poison on a poisoned fighter: from its first frame it drains 10 health at once and then
// again every 0.5 to 2 s, crediting `ownedBy` (when set) with each tick, until the fighter dies or
// the object goes or is put away (its template decides when). Shown again, it starts afresh.
#include "fighter/RagdollPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {



class Poison : public Component {
 public:
  static constexpr const char* kTypeName = "Poison";
  static constexpr int kTickDamage = 10;
  static constexpr float kTickSecondsMin = 0.5f;
  static constexpr float kTickSecondsMax = 2.0f;

  Ref<RagdollPlayer> target;
  Ref<RagdollPlayer> ownedBy;

  void OnFirstFrame() override;
  void OnEnable() override;

  static void Reflect(Fields<Poison>& f) { f("target", &Poison::target)("ownedBy", &Poison::ownedBy); }

 private:
  Routine Ticks();
  bool started = false;
};

}  // namespace rb
