/*
 * Samples one fighter after each physics step into public fields, which Reflect exposes by name to
 * data. Reset only marks the origin as unset; the next step with a ready fighter stores it, and
 * the distances and rise are measured from there.
 */
#include "fighter/FighterProbe.h"

#include <algorithm>
#include <cmath>

#include "fighter/RagdollPlayer.h"

namespace rb {
namespace {
// Recurses through the whole hierarchy and stops at the first transform that is not finite.
bool HierarchyFinite(const GameObject& o) {
  if (!IsFinite(o.transform().Position()) || !IsFinite(o.transform().Rotation())) return false;
  return std::all_of(o.Children().begin(), o.Children().end(), [](const GameObject* c) { return HierarchyFinite(*c); });
}
}  // namespace

void FighterProbe::Reset() {
  steps = 0;
  uprightSteps = 0;
  uprightRatio = 1.0f;
  distance = 0.0f;
  maxDistance = 0.0f;
  maxRise = 0.0f;
  finite = true;
  started_ = false;
}

void FighterProbe::OnPhysicsStep() {
  const RagdollPlayer* rp = target.Get();
  // Steps before the fighter is ready are not counted, and the origin is not taken from them.
  if (!rp || !rp->isReady) return;
  const Vec3 p = rp->transform().Position();
  if (!started_) {
    origin_ = p;
    started_ = true;
  }
  x = p.x;
  y = p.y;
  z = p.z;
  heading = QuatToEuler(rp->transform().Rotation()).y;
  distance = glm::length(Vec3(p.x - origin_.x, 0.0f, p.z - origin_.z));
  maxDistance = std::max(maxDistance, distance);
  maxRise = std::max(maxRise, p.y - origin_.y);
  if (const GameObject* upper = rp->UpperBod()) {
    // Rounding can push the y of a unit vector just past 1, where acos would return NaN.
    tilt = glm::degrees(std::acos(std::clamp(upper->transform().Up().y, -1.0f, 1.0f)));
    ++steps;
    uprightSteps += tilt <= 30.0f ? 1 : 0;
    uprightRatio = static_cast<float>(uprightSteps) / static_cast<float>(steps);
  }
  // Stays false until Reset once a bad transform is seen, and from then on the hierarchy is no
  // longer walked.
  finite = finite && HierarchyFinite(rp->gameObject());
}

void FighterProbe::Reflect(Fields<FighterProbe>& f) {
  using P = FighterProbe;
  f("target", &P::target)("steps", &P::steps)("uprightSteps", &P::uprightSteps)("uprightRatio", &P::uprightRatio)(
      "distance", &P::distance)("maxDistance", &P::maxDistance)("maxRise", &P::maxRise)("heading", &P::heading)(
      "tilt", &P::tilt)("x", &P::x)("y", &P::y)("z", &P::z)("finite", &P::finite);
  f.Op("Reset", &P::Reset);
}

}  // namespace rb
