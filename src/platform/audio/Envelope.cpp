/*
 * Evaluates an envelope directly from the time, keeping no state between calls. HeldLevel covers
 * the held part, and EnvelopeLevel scales its value at the gate down through the release.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

double HeldLevel(const EnvelopeRecipe& e, double t) {
  if (t < 0.0) return 0.0;
  if (t < e.attack) return t / e.attack;
  const double s = std::clamp(static_cast<double>(e.sustain), 0.0, 1.0);
  const double intoDecay = t - e.attack;
  if (intoDecay < e.decay) {
    const double remaining = 1.0 - intoDecay / e.decay;
    return s + (1.0 - s) * std::pow(remaining, static_cast<double>(e.curve));
  }
  return s;
}

}  // namespace

float EnvelopeLevel(const EnvelopeRecipe& envelope, double time, double gate) {
  if (time < 0.0) return 0.0f;
  if (time < gate) return static_cast<float>(HeldLevel(envelope, time));
  // A gate inside the attack releases from the level reached: attack 0.2 and gate 0.1 start the
  // release at 0.5.
  const double atGate = HeldLevel(envelope, gate);
  if (envelope.release <= 0.0f) return 0.0f;
  const double intoRelease = (time - gate) / envelope.release;
  if (intoRelease >= 1.0) return 0.0f;
  return static_cast<float>(atGate * std::pow(1.0 - intoRelease, static_cast<double>(envelope.curve)));
}

}  // namespace rb
