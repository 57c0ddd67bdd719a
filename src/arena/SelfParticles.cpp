/*
 * The first frame stores the parent in `owner` before detaching, since later frames have only that
 * reference to follow.
 */
#include "arena/SelfParticles.h"

namespace rb {

void SelfParticles::OnFirstFrame() {
  GameObject* parent = gameObject().Parent();
  if (!parent) return;
  owner = parent;
  gameObject().SetParent(nullptr, true);
}

void SelfParticles::OnFrame() {
  if (const GameObject* o = owner.Get()) transform().SetPosition(o->transform().Position());
}

}  // namespace rb
