/*
 * Ends a crate in one of two ways: the timer runs out, or the first contact swaps it for its item.
 * Both destroy the root object, so the parachute goes too.
 */
#include "arena/ParachuteItem.h"

#include "arena/ParachuteSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "state/GameData.h"

namespace rb {

void ParachuteItem::OnFrame() {
  timer += engine().time().DeltaTime();
  if (timer >= kLife) world().Destroy(gameObject().Root());
}

void ParachuteItem::OnCollisionContinue(const Collision&) {
  if (isActivated) return;
  // Set before Land because begin and continue contacts both arrive here, and a second pass would
  // make a second item.
  isActivated = true;
  Land();
}

void ParachuteItem::Land() {
  if (Collider* c = gameObject().GetComponent<Collider>()) c->SetEnabled(false);
  if (GameObject* p = parachute.Get()) p->SetActive(false);
  const Vec3 at = transform().Position();
  if (GameObject* item = trap.Get()) {
    GameObject& made = world().Copy(*item, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject* g = world().FindWithTag(GameData::kTag);
    const GameData* data = g ? g->GetComponent<GameData>() : nullptr;
    if (data && data->explosion) world().Copy(*data->explosion.Get(), &made);
    // This is how the item comes to count towards the spawner's limit.
    if (ParachuteSpawner* spawner = parachuteSpawner.Get()) spawner->NoteLanded(made);
  }
  world().Destroy(gameObject().Root());
}

}  // namespace rb
