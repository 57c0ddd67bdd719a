/*
 * Measures bots from outside by comparing each physics step with the one before, remembered per
 * target in watches_. OnPhysicsStep reads the fighters without changing them, and the public
 * results accumulate until Reset clears them together with that memory.
 */
#include "fighter/BotNavProbe.h"

#include <algorithm>

#include "fighter/BotNavRules.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"

namespace rb {

void BotNavProbe::Reset() {
  seconds = 0.0f;
  longestStuck = 0.0f;
  stuckEpisodes = 0;
  walked = 0.0f;
  lowestRoot = 0.0f;
  watches_.clear();
  haveLowest_ = false;
}

void BotNavProbe::OnPhysicsStep() {
  const float dt = engine().time().DeltaTime();
  // The memory is matched to targets by index, so reordering targets between resets would mix up
  // their positions and stretches.
  watches_.resize(targets.size());
  bool any = false;
  for (size_t i = 0; i < targets.size(); ++i) {
    const RagdollPlayer* rp = targets[i].Get();
    if (!rp || !rp->isReady) continue;
    Watch& w = watches_[i];
    const Vec3 p = rp->transform().Position();
    if (w.seen) walked += GroundDistance(w.last, p);
    w.last = p;
    w.seen = true;
    lowestRoot = haveLowest_ ? std::min(lowestRoot, p.y) : p.y;
    haveLowest_ = true;
    any = true;

    const MainScript* m = rp->mainScript.Get();
    const BotWalkState s{m && m->startGame, rp->isDead, rp->isSleeping, rp->isFrozen, rp->isIdling, rp->isSpinning,
                         rp->navDistance};
    // One step above the speed limit, or one without the wish to walk, ends the stretch;
    // longestStuck keeps the peak.
    w.stretch = BotWantsToWalk(s) && rp->velocity <= kStuckVelocity ? w.stretch + dt : 0.0f;
    longestStuck = std::max(longestStuck, w.stretch);
    if (rp->stuckMode && !w.wasStuck) ++stuckEpisodes;
    w.wasStuck = rp->stuckMode;
  }
  if (any) seconds += dt;
}

void BotNavProbe::Reflect(Fields<BotNavProbe>& f) {
  using P = BotNavProbe;
  f("targets", &P::targets)("seconds", &P::seconds)("longestStuck", &P::longestStuck)("stuckEpisodes", &P::stuckEpisodes)(
      "walked", &P::walked)("lowestRoot", &P::lowestRoot);
  f.Op("Reset", &P::Reset);
}

}  // namespace rb
