/*
 * Pushes fighters for as long as they stay in the trigger, while the sound is started only on
 * entry and never restarted while it still plays.
 */
#include "arena/Jumper.h"

#include "arena/ArenaFighters.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"

namespace rb {

void Jumper::OnTriggerEnter(Collider& other) {
  if (!FighterAtRoot(other)) return;
  if (AudioSource* a = au.Get(); a && !a->IsPlaying()) a->Play();
}

void Jumper::OnTriggerStay(Collider& other) {
  if (!FighterAtRoot(other)) return;
  Rigidbody* body = other.gameObject().GetComponent<Rigidbody>();
  if (!body) return;
  // The upper bound is exclusive, so the push is a whole number from 10 to 49.
  const float n = static_cast<float>(GlobalRandom().Range(10, 50));
  body->AddForce(transform().Up() * n, ForceMode::Acceleration);
}

}  // namespace rb
