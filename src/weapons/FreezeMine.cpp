/*
 * Runs the arming clock each frame; stay contacts take the same path as enter contacts, so a
 * fighter already standing in the sensor when the clock runs out still sets the mine off.
 */
#include "weapons/FreezeMine.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "weapons/ItemParts.h"
#include "weapons/TouchedFighter.h"

namespace rb {

void FreezeMine::OnFrame() {
  isArmed = ArmWhenLetGo(gameObject(), engine().time().DeltaTime(), armDelay, timer);
}

void FreezeMine::OnTriggerEnter(Collider& other) {
  if (!isArmed || spent) return;
  RagdollPlayer* stepper = TouchedFighter(other);
  if (!stepper || stepper->isDead) return;
  // Set before anything is frozen, so a further contact cannot set the mine off again.
  spent = true;
  const Vec3 here = transform().Position();
  stepper->ForceEffect("freeze");
  // A mine goes off once: looking over every fighter then costs less than keeping a list.
  for (RagdollPlayer* p : world().FindComponents<RagdollPlayer>()) {
    const Vec3 d = p->transform().Position() - here;
    // Height is ignored: an offset of (1.5, 9, 2) measures 2.5 and is still within the default
    // radius.
    if (p != stepper && !p->isDead && glm::length(Vec2(d.x, d.z)) <= radius) p->ForceEffect("freeze");
  }
  if (GameObject* b = burst.Get()) ReleaseEffect(*b, here);
  burst = nullptr;
  world().Destroy(gameObject());
}

}  // namespace rb
