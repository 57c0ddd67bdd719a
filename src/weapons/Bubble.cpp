/*
 * Moves a bubble through growth, holding and bursting. Growth times the scaling and ends a bubble
 * that has no target, while the physics step carries the rise and ends one that has a target. Both
 * go through Burst, whose flag keeps Destroy to a single call and stops later steps.
 */
#include "weapons/Bubble.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"

namespace rb {

namespace {
// An integer pull between the two negated bounds, the first included and the second not.
float DrawPull(const Bubble& b) { return static_cast<float>(GlobalRandom().Range(-b.warpMin, -b.warpMax)); }
}  // namespace

void Bubble::OnFirstFrame() {
  rb = gameObject().GetComponent<Rigidbody>();
  riseAmt = GlobalRandom().Range(0.25f, 1.0f);
  StartRoutine(Growth());
}

Routine Bubble::Growth() {
  Random& random = GlobalRandom();
  scaleUp = true;
  co_await WaitSeconds{random.Range(0.15f, 0.2f)};
  scaleUp = false;
  co_await WaitSeconds{random.Range(1.0f, 2.0f)};
  if (!target) Burst();
}

void Bubble::Burst() {
  if (released_) return;
  released_ = true;
  world().Destroy(gameObject());
}

void Bubble::Hold(RagdollPlayer& fighter, const Vec3& centre) {
  if (!fighter.isSleeping) fighter.ForceSleep();
  // DrawPull is negative for positive bounds, which turns the outward offset into a pull: 0.5 m
  // off centre with a draw of -60 gives a force of 30 towards the centre.
  if (Rigidbody* body = fighter.rb.Get())
    body->AddForce((fighter.transform().Position() - centre) * DrawPull(*this), ForceMode::Force);
  const Vec3 over = fighter.transform().Position();
  // Follows the fighter sideways but keeps its own height, so the rise is not undone.
  transform().SetPosition(Vec3(over.x, centre.y, over.z));
  if (const GameObject* skin = fighter.activeSkin.Get()) {
    for (const GameObject* part : skin->Children()) {
      if (Rigidbody* body = part->GetComponent<Rigidbody>())
        body->AddForce((part->transform().Position() - centre) * DrawPull(*this), ForceMode::Force);
    }
  }
}

void Bubble::OnPhysicsStep() {
  if (released_) return;
  const float step = engine().time().FixedDeltaTime();
  if (target) {
    RagdollPlayer* fighter = target.Get();
    // The fighter is let go when its bubbled time is over, it dies, or the bubble has held long enough.
    heldFor_ += step;
    // A fighter not marked as bubbled is tolerated for the first 0.5 s, while death or a lost
    // reference ends the hold at once.
    if (!fighter || fighter->isDead || (!fighter->isBubbled && heldFor_ > 0.5f) || heldFor_ >= holdSeconds) {
      Burst();
      return;
    }
    Hold(*fighter, transform().Position());
  }
  // Growth is per physics step: eight steps add 1.6 to the scale on each axis.
  if (scaleUp) transform().SetLocalScale(transform().LocalScale() + Vec3(0.2f));
  transform().SetPosition(transform().Position() + transform().Up() * (riseAmt * step));
}

}  // namespace rb
