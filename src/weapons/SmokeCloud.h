#pragma once
// A cloud of smoke that hides whoever stands in it from the bots: a bot whose target is inside
// loses it, every physics step, until the target steps out or the cloud is gone.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class RagdollPlayer;

class SmokeCloud : public Component {
 public:
  static constexpr const char* kTypeName = "SmokeCloud";

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<SmokeCloud>&) {}

 private:
  /// The fighters found inside during the last step (kept in place, so a match allocates nothing).
  std::vector<RagdollPlayer*> inside;
};

}  // namespace rb
