/*
 * Finds the particle effect once, then polls it each frame until it is no longer alive.
 */
#include "arena/AutoDisable.h"

#include "platform/core/GameObject.h"

namespace rb {

void AutoDisable::OnFirstFrame() { ps.Reset(gameObject().GetComponent<ParticleSystem>()); }

void AutoDisable::OnFrame() {
  const ParticleSystem* p = ps.Get();
  if (p && !p->IsAlive()) gameObject().SetActive(false);
}

}  // namespace rb
