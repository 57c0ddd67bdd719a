/*
 * Computes second-order filter coefficients and runs samples through them one at a time. Process
 * carries two delay values between calls, so each signal needs its own Biquad and its samples in
 * order.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rb {

void Biquad::Set(FilterType type, double cutoff, double q, double sampleRate) {
  // At 48000 Hz a cutoff of 30000 becomes 21600, which keeps w0 below pi.
  const double f = std::clamp(cutoff, 10.0, sampleRate * 0.45);
  const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * std::clamp(q, 0.1, 30.0));
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (type) {
    case FilterType::LowPass:
      b0 = (1.0 - cosw) / 2.0;
      b1 = 1.0 - cosw;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0 + cosw) / 2.0;
      b1 = -(1.0 + cosw);
      b2 = b0;
      break;
    case FilterType::BandPass:  // 0 dB at the centre, so formants keep their level
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float in) {
  const double x = in;
  const double y = b0_ * x + z1_;
  // Reads the old z2_, so it must run before z2_ is replaced.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

}  // namespace rb
