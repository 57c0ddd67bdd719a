/*
 * Turns a speed value into a sine swing of the object about its local z axis. SetFloat stores the
 * value, and OnFrame advances the phase by it and writes the angle.
 */
#include "fighter/LegSwing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"

namespace rb {

bool LegSwing::SetFloat(std::string_view name, float value) {
  // A NaN let in here would stay in phase_, since each phase is computed from the last.
  if (name != "LegAnimator" || !std::isfinite(value)) return false;
  legAnimator = value;
  return true;
}

float LegSwing::GetFloat(std::string_view name) const { return name == "LegAnimator" ? legAnimator : 0.0f; }

void LegSwing::OnFrame() {
  const float dt = engine().time().DeltaTime();
  const float pace = std::max(0.0f, legAnimator);
  // Wrapping at a full turn keeps the phase small, so float precision does not fade over a long
  // match.
  phase_ = std::fmod(phase_ + 2.0f * std::numbers::pi_v<float> * cyclesPerUnit * pace * dt,
                     2.0f * std::numbers::pi_v<float>);
  // With the defaults, a pace of 0.25 gives half the reach, 3.5 degrees. A fullSwingAt of 0 or
  // less means full reach and avoids the division.
  const float reach = fullSwingAt > 0.0f ? std::min(1.0f, pace / fullSwingAt) : 1.0f;
  transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, amplitude * reach * std::sin(phase_)));
}

void LegSwing::Reflect(Fields<LegSwing>& f) {
  f("legAnimator", &LegSwing::legAnimator)("amplitude", &LegSwing::amplitude)("cyclesPerUnit", &LegSwing::cyclesPerUnit)(
      "fullSwingAt", &LegSwing::fullSwingAt);
}

}  // namespace rb
