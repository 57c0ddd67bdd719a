#include "fighter/SideRing.h"

#include "fighter/OffscreenIndicatorRules.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameData.h"

namespace rb {

namespace {
constexpr int kDeathMatch = 2;
}

void SideRing::OnFirstFrame() {
  const RagdollPlayer* fighter = rp.Get();
  MeshRenderer* r = ring.Get();
  if (!fighter || !r) return;
  const GameObject* state = world().FindWithTag(GameData::kTag);
  const GameData* data = state ? state->GetComponent<GameData>() : nullptr;
  const FighterSide side{data && data->selectedMode == kDeathMatch, fighter->isPlayer, fighter->team, fighter->usernumber};
  const Color c = SideColor(side);
  // The template's alpha stands: the disc tints the ground under the feet rather than hiding it.
  r->color = Color(c.r, c.g, c.b, r->color.a);
  r->emission = Color(c.r * emission, c.g * emission, c.b * emission, 1.0f);
  if (fighter->isPlayer) {
    const Vec3 s = r->transform().LocalScale();
    r->transform().SetLocalScale(Vec3(s.x * userScale, s.y, s.z * userScale));
  }
}

void SideRing::OnLateFrame() {
  const RagdollPlayer* fighter = rp.Get();
  MeshRenderer* r = ring.Get();
  if (!fighter || !r) return;
  if (fighter->isDead) {
    if (r->gameObject().ActiveSelf()) r->gameObject().SetActive(false);
    return;
  }
  // Flat on the ground under the root, however the root leans.
  const Quat level(1.0f, 0.0f, 0.0f, 0.0f);
  if (r->transform().Rotation() != level) r->transform().SetRotation(level);
}

void SideRing::Reflect(Fields<SideRing>& f) {
  f("rp", &SideRing::rp)("ring", &SideRing::ring)("userScale", &SideRing::userScale)("emission", &SideRing::emission);
}

}  // namespace rb
