#pragma once
// The coloured disc on the ground under a fighter, so the sides read at a glance from any camera:
// the user's blue, allies green, enemies red, each death-match bot a hue of its own (colours in
// OffscreenIndicatorRules). It hangs from the fighter's root at the feet, stays level while the
// body tumbles, and goes with the fighter's death.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MeshRenderer;
class RagdollPlayer;

class SideRing : public Component {
 public:
  static constexpr const char* kTypeName = "SideRing";

  Ref<RagdollPlayer> rp;       ///< the fighter (set in the fighter template)
  Ref<MeshRenderer> ring;      ///< the ring's renderer
  float userScale = 1.25f;     ///< the user's own ring is this much wider
  float emission = 0.8f;       ///< how much the colour glows, so shade never hides it

  void OnFirstFrame() override;
  void OnLateFrame() override;

  static void Reflect(Fields<SideRing>& f);
};

}  // namespace rb
