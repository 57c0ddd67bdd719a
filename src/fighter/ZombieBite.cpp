/*
 * Hangs the volume under its body part on the first frame, then filters each trigger contact and
 * shows a splash where the volume is. Contacts are ignored while rp is empty.
 */
#include "fighter/ZombieBite.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "state/GameData.h"

namespace rb {

void ZombieBite::OnFirstFrame() {
  rp = gameObject().Root().GetComponent<RagdollPlayer>();
  GameObject* parent = gameObject().Parent();
  if (!parent) return;
  for (GameObject* sibling : parent->Children()) {
    if (sibling != &gameObject() && sibling->Name() == part) {
      // Read before the move and written back after it, so the same numbers now count from the
      // part instead of the old parent.
      const Vec3 offset = gameObject().transform().LocalPosition();
      gameObject().SetParent(sibling, false);
      gameObject().transform().SetLocalPosition(offset);
      break;
    }
  }
}

void ZombieBite::OnTriggerEnter(Collider& other) {
  const RagdollPlayer* zombie = rp.Get();
  if (!zombie) return;
  const GameObject* state = world().FindWithTag(GameData::kTag);
  const GameData* data = state ? state->GetComponent<GameData>() : nullptr;
  if (!data || data->bloodSetting != 0) return;
  GameObject& touched = other.gameObject();
  // The tag is checked on the touched object itself, but the fighter is taken from its root.
  const RagdollPlayer* bitten = touched.CompareTag(RagdollPlayer::kTag) ? touched.Root().GetComponent<RagdollPlayer>() : nullptr;
  if (!bitten || bitten == zombie || zombie->isDead || bitten->team == zombie->team || bitten->isSleeping ||
      bitten->isDead)
    return;
  const Vec3 at = transform().Position();
  // Switched off before it moves, so a splash still showing from the last bite is enabled afresh
  // at the new place.
  if (GameObject* shown = splash.Get()) {
    shown->SetActive(false);
    shown->transform().SetPosition(at);
    shown->SetActive(true);
    return;
  }
  if (const GameObject* prototype = data->bloodSplash.Get())
    splash = &world().Copy(*prototype, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace rb
