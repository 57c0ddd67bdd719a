#pragma once
// Counts, for the match report, the fighters a moving prop (a train car, a sweeper's arm) knocks
// out or kills. Those hits reach the fighter through its ordinary hit rules, which know nothing of
// hazards, so the prop looks at each fighter it touched once that fighter has dealt with the hit.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class RagdollPlayer;

class HazardHits : public Component {
 public:
  static constexpr const char* kTypeName = "HazardHits";

  /// The kind of hazard the counts go to ("Train", "Spinner").
  std::string hazard;

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionBegin(const Collision& c) override;

  static void Reflect(Fields<HazardHits>& f) { f("hazard", &HazardHits::hazard); }

 private:
  void Touched(const Collider& body);
  /// Counts `fighter` when it is knocked out or dead once its next frames have run.
  Routine Judge(Ref<RagdollPlayer> fighter);
};

}  // namespace rb
