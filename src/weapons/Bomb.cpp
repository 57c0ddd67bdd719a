/*
 * Runs one showing of a blast, from enabling to switching itself off. Enabling restarts the clock
 * and may shake the camera, frames count the time, and the trigger knocks fighters out and pushes
 * them.
 */
#include "weapons/Bomb.h"

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/WeaponMainInfo.h"
#include "weapons/WeaponOwner.h"

namespace rb {

void Bomb::OnEnable() {
  shown_ = 0.0f;
  if (shakeRadius <= 0.0f) return;
  GameObject* director = world().FindWithTag("_MainScript");
  MainScript* m = director ? director->GetComponent<MainScript>() : nullptr;
  const GameObject* watched = m ? m->camTarget.Get() : nullptr;
  if (watched && glm::length(watched->transform().Position() - transform().Position()) <= shakeRadius)
    m->StartRoutine(m->ShakeCamera());
}

void Bomb::OnFrame() {
  if (lastsSeconds <= 0.0f) return;
  shown_ += engine().time().DeltaTime();
  // Deactivated, not destroyed, so the same object can be enabled for another blast.
  if (shown_ >= lastsSeconds) gameObject().SetActive(false);
}

void Bomb::OnTriggerEnter(Collider& other) {
  GameObject& struck = other.gameObject();
  if (!struck.CompareTag(RagdollPlayer::kTag)) return;
  RagdollPlayer* fighter = struck.GetComponent<RagdollPlayer>();
  if (!fighter) return;
  if (const WeaponMainInfo* info = gameObject().Root().GetComponent<WeaponMainInfo>()) {
    const RagdollPlayer* owner = OwnerOf(info);
    // This also spares the owner. With no known owner, the team test is skipped and any fighter is
    // affected.
    if (owner && owner->team == fighter->team) return;
  }
  if (!fighter->isSleeping) fighter->ForceSleep();
  // With explodeForce 50, a fighter 2 m away gets an impulse of 100, and one at 0.5 m gets 25.
  if (Rigidbody* body = fighter->rb.Get())
    body->AddForce((struck.transform().Position() - transform().Position()) * explodeForce, ForceMode::Impulse);
}

}  // namespace rb
