/*
 * Keeps the blade's collider, teeth and motor sound in step with the holder's attack. Running is
 * asked again in each frame's Drive, so dropping the weapon or ending the attack stops them on the
 * next frame.
 */
#include "weapons/ChainsawChain.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"

namespace rb {

void ChainsawChain::OnFirstFrame() {
  weaponMainInfo = gameObject().Root().GetComponent<WeaponMainInfo>();
  if (Collider* blade = col.Get()) {
    au = blade->gameObject().GetComponent<AudioSource>();
    // The blade starts harmless until Drive first finds the chainsaw running.
    blade->SetEnabled(false);
  }
}

bool ChainsawChain::Running() const {
  const WeaponMainInfo* weapon = weaponMainInfo.Get();
  const GameObject* owner = weapon ? weapon->ownedBy.Get() : nullptr;
  const RagdollPlayer* holder = owner ? owner->GetComponent<RagdollPlayer>() : nullptr;
  // A non-null holder implies a non-null weapon, so `weapon` may be dereferenced here.
  return holder && weapon->isHolding && holder->isAttacking;
}

void ChainsawChain::OnFrame() {
  Drive();
  const AudioSource* motor = au.Get();
  motorOn = motor && motor->IsPlaying();
}

void ChainsawChain::Drive() {
  Collider* blade = col.Get();
  AudioSource* motor = au.Get();
  if (Running()) {
    // Tested first so that a sound already playing is not started again every frame.
    if (motor && !motor->IsPlaying()) motor->Play();
    if (blade && !blade->Enabled()) blade->SetEnabled(true);
    if (blade) {
      // A frame of 0.02 s turns a tooth by 30 degrees.
      const float degrees = engine().time().DeltaTime() * kTeethDegreesPerSecond;
      for (GameObject* tooth : blade->gameObject().Children()) {
        Transform& t = tooth->transform();
        t.SetLocalRotation(t.LocalRotation() * AngleAxis(degrees, Vec3(0.0f, 0.0f, 1.0f)));
      }
    }
    return;
  }
  if (motor && motor->IsPlaying()) motor->Stop();
  if (blade && blade->Enabled()) blade->SetEnabled(false);
}

}  // namespace rb
