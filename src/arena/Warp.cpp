/*
 * The frame update lifts the object and draws new random offsets, and the trigger callbacks use
 * them. Bodies handled between two frames therefore share the same `warpAmt` and `noiseAmt`.
 */
#include "arena/Warp.h"

#include "arena/ArenaFighters.h"
#include "arena/HazardRules.h"
#include "fighter/RagdollPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"

namespace rb {

void Warp::OnFrame() {
  transform().Translate(Vec3(0.0f, static_cast<float>(riseAmt) * engine().time().DeltaTime(), 0.0f));
  Random& random = GlobalRandom();
  warpAmt = random.Range(-warpMin, -warpMax);
  noiseAmt = random.Range(-upDownNoise, upDownNoise);
}

// Trigger stays arrive once per physics step for each collider inside.
void Warp::OnTriggerStay(Collider& other) {
  GameObject& own = other.gameObject();
  Rigidbody* body = own.GetComponent<Rigidbody>();
  if (!body || own.CompareTag("Broken")) return;
  // The pull comes before the fighter checks, so sleeping fighters are still dragged along.
  body->AddForce(hazard::WarpPull(other.transform().Position(), transform().Position(), transform().Up(), noiseAmt, warpAmt));
  if (!own.CompareTag(RagdollPlayer::kTag)) return;
  // Stays repeat while the fighter is inside; the sleeping check keeps one already down from being
  // knocked out again each time.
  if (RagdollPlayer* fighter = own.Root().GetComponent<RagdollPlayer>(); fighter && !fighter->isSleeping)
    KnockOutBy(*fighter, kTypeName);
}

}  // namespace rb
