/*
 * Counts up to `delay`, then moves the effect out before destroying the whole hierarchy this
 * object belongs to.
 */
#include "weapons/ItemRelease.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "weapons/ItemParts.h"

namespace rb {

void ItemRelease::OnFrame() {
  timer += engine().time().DeltaTime();
  if (timer < delay) return;
  if (GameObject* e = effect.Get()) ReleaseEffect(*e, transform().Position());
  effect = nullptr;
  world().Destroy(gameObject().Root());
}

}  // namespace rb
