#pragma once
// A glowing hand of some skins, beside the hand's RagdollHand. While it holds something it turns
// its arm weightless and itself heavily damped, so what it holds floats steadily in front of the
// fighter; its glow (the hand's first child) shows while it punches or holds.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rb {

class RagdollHand;
class RagdollPlayer;

class MagicHand : public Component {
 public:
  static constexpr const char* kTypeName = "MagicHand";

  /// The hand's drag while it holds something, and the arm's mass meanwhile (kg).
  static constexpr float kHoldingDrag = 10.0f;
  static constexpr float kHoldingArmMass = 1.0f;

 private:
  Ref<RagdollPlayer> rp;
  Ref<RagdollHand> rh;
  Ref<Rigidbody> rb;
  Ref<GameObject> effect;
  Ref<Rigidbody> connectedBody;  ///< what the hand's own configurable joint hangs from
  float defMass = 0.0f;

 public:
  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<MagicHand>& f);
};

}  // namespace rb
