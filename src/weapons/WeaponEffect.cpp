/*
 * Finds the parts of two effects on the first frame, then drives them separately. OnFrame switches
 * the swing effect on and off as the state changes, while OnCollisionBegin starts the heavy-hit
 * effect on a single hard contact. Both play through the one source in `au`, each with a slightly
 * random pitch.
 */
#include "weapons/WeaponEffect.h"

#include "fighter/RagdollPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/system/Random.h"
#include "state/WeaponMainInfo.h"
#include "weapons/WeaponOwner.h"

namespace rb {

void WeaponEffect::OnFirstFrame() {
  rb = gameObject().GetComponentInParent<Rigidbody>();
  weaponMainInfo = gameObject().Root().GetComponent<WeaponMainInfo>();
  // A source is made here when there is a sound to play and data has not already set `au`.
  if ((normalSound || strongSound) && !au) {
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.volume = 0.5f;
    au = &source;
  }
  if (const GameObject* e = normalEffect.Get()) {
    normalEffectPar = e->GetComponentInChildren<ParticleSystem>(true);
    normalEffectTrail = e->GetComponentInChildren<TrailRenderer>(true);
  }
  if (const GameObject* e = strongEffect.Get()) {
    strongEffectPar = e->GetComponentInChildren<ParticleSystem>(true);
    strongEffectTrail = e->GetComponentInChildren<TrailRenderer>(true);
  }
}

void WeaponEffect::OnFrame() {
  GameObject* effect = normalEffect.Get();
  const WeaponMainInfo* info = weaponMainInfo.Get();
  if (!effect || !info) return;
  const Rigidbody* body = rb.Get();
  const RagdollPlayer* owner = OwnerOf(info);
  const bool fast = body && glm::length(body->velocity) > kSwingSpeed;
  if (fast || (useAttacking && owner && owner->isAttacking)) {
    // An effect already on ends the call, so the sound gets one chance per swing and not one per
    // frame.
    if (effect->ActiveSelf()) return;
    effect->SetActive(true);
    Random& random = GlobalRandom();
    if (AudioSource* source = au.Get(); source && normalSound && random.Chance(2)) {
      source->pitch = random.Range(0.8f, 1.2f);
      source->PlayOneShot(normalSound);
    }
  } else if (effect->ActiveSelf()) {
    effect->SetActive(false);
  }
}

void WeaponEffect::OnCollisionBegin(const Collision& c) {
  GameObject* effect = strongEffect.Get();
  // Written as a negated `>` so that a speed that is not a number is turned away too. At exactly
  // 40 nothing shows.
  if (!effect || !weaponMainInfo || !(glm::length(c.relativeVelocity) > kStrongHitSpeed)) return;
  effect->SetActive(true);
  if (ParticleSystem* par = strongEffectPar.Get()) par->Play();
  // While the source is still playing, a second blow shows its effect without another sound.
  if (AudioSource* source = au.Get(); source && strongSound && !source->IsPlaying()) {
    source->pitch = GlobalRandom().Range(0.8f, 1.2f);
    source->PlayOneShot(strongSound);
  }
}

}  // namespace rb
