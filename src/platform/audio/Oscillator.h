#pragma once
// One band-limited oscillator or noise generator. Deterministic: the same seed gives the same
// noise on every machine.
#include <array>
#include <cstdint>

#include "platform/audio/SoundRecipe.h"

namespace rb {

class Oscillator {
 public:
  /// `phase` in [0, 1) is where the waveform starts; `seed` picks the noise sequence.
  Oscillator(Waveform waveform, float duty, double phase, uint32_t seed);
  /// The next sample, in [-1, 1] (noise: about ±1), at `frequency` Hz (ignored by noise).
  float Next(double frequency, double sampleRate);

 private:
  float White();

  Waveform waveform_ = Waveform::Sine;
  double duty_ = 0.5;
  double phase_ = 0.0;
  uint32_t noise_ = 1;
  std::array<double, 7> pink_{};
};

}  // namespace rb
