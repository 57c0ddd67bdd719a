/*
 * Sorts the item catalogue into two pools once, on the first frame, then runs an endless routine
 * that drops a crate and waits. Landed crates report their items back through NoteLanded, and that
 * list decides whether the next drop is skipped.
 */
#include "arena/ParachuteSpawner.h"

#include "arena/HazardRules.h"
#include "arena/ParachuteItem.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/system/Random.h"
#include "state/GameData.h"

namespace rb {

void ParachuteSpawner::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  col = gameObject().GetComponent<Collider>();
  const GameData* g = gameData.Get();
  if (!g) return;
  // The pools hold indices into the catalogue, which the loops below turn into object references.
  const hazard::DropPools pools = hazard::BuildDropPools(static_cast<int>(g->item.size()), g->startupCount == 0,
                                                         g->itemUnlock, g->itemUnlockStage, g->tempRunningStage);
  for (int i : pools.stage) defTrap.push_back(g->item[i]);
  for (int i : pools.general) traps.push_back(g->item[i]);
  // In mode 0 the pools are filled but nothing is dropped.
  if (g->selectedMode != 0) StartRoutine(SpawnParachute());
}

Vec3 ParachuteSpawner::GetRandomPointInCollider() const {
  const Collider* c = col.Get();
  if (!c) return transform().Position();
  const Aabb box = c->Bounds();
  Random& random = GlobalRandom();
  return {random.Range(box.min.x, box.max.x), random.Range(box.min.y, box.max.y), random.Range(box.min.z, box.max.z)};
}

void ParachuteSpawner::DropOne() {
  // Items that are gone read as null and are cleared first, so only those still present count.
  // Crates in the air are not in this list.
  std::erase_if(lying_, [](const Ref<GameObject>& o) { return !o.Get(); });
  if (static_cast<int>(lying_.size()) >= kMaxLying) return;
  Random& random = GlobalRandom();
  const int c = random.Range(0, 2);
  // The draw is 0 or 1, so half the drops use the stage pool; when that is empty, the general pool
  // serves them all.
  const std::vector<Ref<GameObject>>& pool = c == 1 && !defTrap.empty() ? defTrap : traps;
  if (pool.empty() || !parachuteTrap) return;
  GameObject& drop = world().Copy(*parachuteTrap.Get(), GetRandomPointInCollider(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  GameObject* crate = drop.Child(0);
  ParachuteItem* item = crate ? crate->GetComponent<ParachuteItem>() : nullptr;
  if (!item) return;
  item->trap = pool[random.Range(0, static_cast<int>(pool.size()))];
  item->parachuteSpawner = this;
}

Routine ParachuteSpawner::SpawnParachute() {
  for (;;) {
    DropOne();
    const GameData* g = gameData.Get();
    const hazard::Interval wait = hazard::DropInterval(g && g->startupCount == 0);
    co_await WaitSeconds{GlobalRandom().Range(wait.min, wait.max)};
  }
}

}  // namespace rb
