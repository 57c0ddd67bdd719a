#pragma once
// A two-pole resonant filter (the usual cookbook low-, high- and band-pass), run in double
// precision so low cutoffs stay stable.
#include "platform/audio/SoundRecipe.h"

namespace rb {

class Biquad {
 public:
  /// Sets the response; `cutoff` Hz is clamped into the audible band below Nyquist, `q` to
  /// [0.1, 30]. Keeps the filter's state, so sweeping the cutoff does not click.
  void Set(FilterType type, double cutoff, double q, double sampleRate);
  /// Filters one sample.
  float Process(float in);

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace rb
