#include "fighter/SideRing.h"

#include "fighter/OffscreenIndicatorRules.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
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
  // The match's own game state, as the label reads it; a scene without a director has only the tag.
  const GameObject* director = world().FindWithTag(MainScript::kTag);
  const MainScript* m = director ? director->GetComponent<MainScript>() : nullptr;
  const GameData* data = m ? m->gameData.Get() : nullptr;
  if (!data) {
    if (const GameObject* state = world().FindWithTag(GameData::kTag)) data = state->GetComponent<GameData>();
  }
  const FighterSide side{data && data->selectedMode == kDeathMatch, fighter->isPlayer, fighter->team, fighter->usernumber};
  const Color c = SideColor(side);
  // The template's alpha stands: the disc tints the ground under the feet rather than hiding it.
  r->color = Color(c.r, c.g, c.b, r->color.a);
  r->emission = Color(c.r * emission, c.g * emission, c.b * emission, 1.0f);
  if (fighter->isPlayer) {
    const Vec3 s = r->transform().LocalScale();
    r->transform().SetLocalScale(Vec3(s.x * userScale, s.y, s.z * userScale));
    if (GameObject* mark = userMark.Get()) mark->SetActive(true);
  }
}

void SideRing::OnLateFrame() {
  const RagdollPlayer* fighter = rp.Get();
  MeshRenderer* r = ring.Get();
  if (!fighter || !r) return;
  GameObject* mark = userMark.Get();
  if (fighter->isDead) {
    if (r->gameObject().ActiveSelf()) r->gameObject().SetActive(false);
    if (mark && mark->ActiveSelf()) mark->SetActive(false);
    return;
  }
  // Flat on the ground straight under the root, however the root leans (it does, while walking
  // and fighting); the mark straight over it, pointing down.
  const Vec3 root = fighter->transform().Position();
  const float scale = fighter->transform().LocalScale().y;
  r->transform().SetPosition(root - Vec3(0.0f, feetBelowRoot * scale, 0.0f));
  r->transform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (mark && mark->ActiveSelf()) {
    mark->transform().SetPosition(root + Vec3(0.0f, markAboveRoot * scale, 0.0f));
    mark->transform().SetRotation(Quat(0.0f, 1.0f, 0.0f, 0.0f));
  }
}

void SideRing::Reflect(Fields<SideRing>& f) {
  f("rp", &SideRing::rp)("ring", &SideRing::ring)("userMark", &SideRing::userMark)("userScale", &SideRing::userScale)(
      "emission", &SideRing::emission)("feetBelowRoot", &SideRing::feetBelowRoot)("markAboveRoot", &SideRing::markAboveRoot);
}

}  // namespace rb
