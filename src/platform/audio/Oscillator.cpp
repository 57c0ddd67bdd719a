#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rb {
namespace {

// Smooths the jump of a saw or square edge over one sample, which removes most aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, float duty, double phase, uint32_t seed)
    : waveform_(waveform),
      duty_(std::clamp(static_cast<double>(duty), 0.01, 0.99)),
      phase_(phase - std::floor(phase)),
      noise_(seed == 0 ? 0x9E3779B9u : seed) {}

float Oscillator::White() {
  // xorshift32: tiny, fast and the same everywhere.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(static_cast<double>(noise_) / 2147483648.0 - 1.0);
}

float Oscillator::Next(double frequency, double sampleRate) {
  const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
  const double t = phase_;
  double out = 0.0;
  switch (waveform_) {
    case Waveform::Sine:
      out = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Waveform::Saw:
      out = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Waveform::Square: {
      out = t < duty_ ? 1.0 : -1.0;
      out += PolyBlep(t, dt);
      double falling = t + 1.0 - duty_;
      falling -= std::floor(falling);
      out -= PolyBlep(falling, dt);
      break;
    }
    case Waveform::Triangle: {
      double u = t + 0.25;  // starts at 0, rising, like the sine
      u -= std::floor(u);
      out = 1.0 - 4.0 * std::abs(u - 0.5);
      break;
    }
    case Waveform::NoiseWhite:
      return White();
    case Waveform::NoisePink: {
      // Paul Kellet's filter: white noise through seven one-pole stages gives a -3 dB/octave slope.
      const double w = White();
      std::array<double, 7>& b = pink_;
      b[0] = 0.99886 * b[0] + w * 0.0555179;
      b[1] = 0.99332 * b[1] + w * 0.0750759;
      b[2] = 0.96900 * b[2] + w * 0.1538520;
      b[3] = 0.86650 * b[3] + w * 0.3104856;
      b[4] = 0.55000 * b[4] + w * 0.5329522;
      b[5] = -0.7616 * b[5] - w * 0.0168980;
      const double pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
      b[6] = w * 0.115926;
      return static_cast<float>(pink * 0.2);
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return static_cast<float>(out);
}

}  // namespace rb
