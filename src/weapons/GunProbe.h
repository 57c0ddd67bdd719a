#pragma once
// Watches the guns of a row of fighters for scenarios: per fighter, the shots its main gun has
// fired, the bullets in flight now, whether its firing loop runs, and the most bullets seen in
// flight at once.
#include <vector>

#include "fighter/RagdollPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GunProbe : public Component {
 public:
  static constexpr const char* kTypeName = "GunProbe";

  std::vector<Ref<RagdollPlayer>> shooters;
  std::vector<int> fired;
  std::vector<int> flying;
  std::vector<int> firing;  ///< 1 while the firing loop runs
  std::vector<int> mostFlying;

  void OnFrame() override;

  static void Reflect(Fields<GunProbe>& f) {
    f("shooters", &GunProbe::shooters)("fired", &GunProbe::fired)("flying", &GunProbe::flying)(
        "firing", &GunProbe::firing)("mostFlying", &GunProbe::mostFlying);
  }
};

}  // namespace rb
