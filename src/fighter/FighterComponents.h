#pragma once
// Registers the fighter's component types (and the match records it reads) by name for data.

namespace rb {

/// Makes RagdollPlayer, RagdollPart, RagdollLeg, RagdollHand, LegSwing, SkinTint, SkinFitter, TestArenaCamera, FighterProbe,
/// OffscreenIndicator, PlayerTxt, SideRing,
/// MainScript and GameCanvas known to scenes and templates. Safe to call more than once.
void RegisterFighterComponents();

}  // namespace rb
