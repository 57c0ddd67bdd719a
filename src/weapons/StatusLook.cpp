/*
 * Gives a fighter the look of a status for as long as it lasts. The first frame finds the fighter
 * above this object, may move the look to the hip, and tints the skin while saving each original
 * colour. Later frames watch the status and, once it ends or the fighter dies, restore the colours
 * and destroy the look.
 */
#include "weapons/StatusLook.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rb {

bool StatusLook::Holds(const RagdollPlayer& p) const {
  if (status == "poison") return p.isPoisoned;
  if (status == "bubble") return p.isBubbled;
  // Any status other than the two named above is treated as frozen.
  return p.isFrozen;
}

void StatusLook::OnFirstFrame() {
  fighter_ = gameObject().GetComponentInParent<RagdollPlayer>();
  const RagdollPlayer* p = fighter_.Get();
  if (GameObject* hip = p && onHip ? p->Hip() : nullptr) {
    gameObject().SetParent(hip, false);
    transform().SetLocalPosition(Vec3(0.0f));
    transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  const GameObject* skin = p ? p->activeSkin.Get() : nullptr;
  if (!skin || tintAmount <= 0.0f) return;
  for (MeshRenderer* r : skin->GetComponentsInChildren<MeshRenderer>(true)) {
    // The look may itself hang under the skin, and its own renderers keep their colours.
    if (r->gameObject().IsChildOf(gameObject())) continue;
    tinted_.push_back({r, r->color});
    const float a = r->color.a;
    r->color = glm::mix(r->color, tint, tintAmount);
    // The mix blends alpha too, so the old value goes back to keep the part's transparency.
    r->color.a = a;
  }
}

void StatusLook::OnFrame() {
  const RagdollPlayer* p = fighter_.Get();
  if (p && !p->isDead && Holds(*p)) return;
  Restore();
  world().Destroy(gameObject());
}

void StatusLook::Restore() {
  for (const Tinted& t : tinted_)
    if (MeshRenderer* r = t.renderer.Get()) r->color = t.original;
  // Emptied so that the second call, from OnDestroy, changes nothing.
  tinted_.clear();
}

void StatusLook::OnDestroy() { Restore(); }

}  // namespace rb
