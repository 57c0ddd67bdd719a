#pragma once
// The coloured disc on the ground under a fighter, so the sides read at a glance from any camera:
// the user's blue, allies green, enemies red, each death-match bot a hue of its own (colours in
// OffscreenIndicatorRules). It hangs from the fighter's root at the feet, stays level while the
// body tumbles, and goes with the fighter's death. The user's own fighter also shows its mark over
// the head, so it stands out in a crowd of one skin.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MeshRenderer;
class RagdollPlayer;

class SideRing : public Component {
 public:
  static constexpr const char* kTypeName = "SideRing";

  Ref<RagdollPlayer> rp;       ///< the fighter (set in the fighter template)
  Ref<MeshRenderer> ring;      ///< the disc's renderer
  Ref<GameObject> userMark;    ///< shown over the user's own fighter only
  float userScale = 1.25f;     ///< the user's own ring is this much wider
  float emission = 0.8f;       ///< how much the colour glows, so shade never hides it
  /// Where the disc and the mark sit, metres below and above the root at skin scale 1.
  float feetBelowRoot = 1.38f;
  float markAboveRoot = 1.9f;

  void OnFirstFrame() override;
  void OnLateFrame() override;

  static void Reflect(Fields<SideRing>& f);
};

}  // namespace rb
