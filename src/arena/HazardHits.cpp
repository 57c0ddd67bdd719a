#include "arena/HazardHits.h"

#include "arena/ArenaFighters.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace rb {

namespace {
// A pending hit is dealt with on the fighter's next frame; the second leaves room for the order in
// which the frame calls run.
constexpr int kFramesToJudge = 2;
}  // namespace

void HazardHits::OnTriggerEnter(Collider& other) { Touched(other); }

void HazardHits::OnCollisionBegin(const Collision& c) {
  if (const Collider* other = c.collider.Get()) Touched(*other);
}

void HazardHits::Touched(const Collider& body) {
  RagdollPlayer* fighter = FighterOfBody(body);
  if (!fighter || fighter->isSleeping || fighter->isDead || hazard.empty()) return;
  StartRoutine(Judge(fighter));
}

Routine HazardHits::Judge(Ref<RagdollPlayer> fighter) {
  for (int i = 0; i < kFramesToJudge; ++i) co_await NextFrame{};
  const RagdollPlayer* f = fighter.Get();
  if (!f) co_return;
  if (f->isDead) HazardTally::Get().Death(hazard);
  else if (f->isSleeping) HazardTally::Get().KnockOut(hazard);
}

}  // namespace rb
