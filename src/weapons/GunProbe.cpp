/*
 * Copies the state of each watched fighter's gun into parallel arrays every frame, one slot per
 * shooter.
 */
#include "weapons/GunProbe.h"

#include "weapons/SpawnBullet.h"

namespace rb {

void GunProbe::OnFrame() {
  const size_t n = shooters.size();
  // New slots start at zero, while readings already taken survive the resize.
  fired.resize(n, 0);
  flying.resize(n, 0);
  firing.resize(n, 0);
  mostFlying.resize(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const RagdollPlayer* rp = shooters[i].Get();
    const GameObject* weapon = rp ? rp->WeaponRight() : nullptr;
    const SpawnBullet* gun = weapon ? weapon->GetComponent<SpawnBullet>() : nullptr;
    // Without a gun the slot keeps its last readings instead of dropping to zero.
    if (!gun) continue;
    int live = 0;
    for (const Ref<GameObject>& b : gun->bullets) live += b && b->ActiveSelf() ? 1 : 0;
    fired[i] = gun->shotsFired;
    flying[i] = live;
    firing[i] = gun->spawningBullet ? 1 : 0;
    mostFlying[i] = std::max(mostFlying[i], live);
  }
}

}  // namespace rb
