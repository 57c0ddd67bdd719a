#include "diagnostics/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace rb {

void FrameTimes::Add(double ms) {
  if (!std::isfinite(ms) || ms < 0.0) ms = 0.0;
  // A frame exactly on a bin top belongs to that bin, so "at or under" holds for the percentile.
  const double bin = std::ceil(ms / kBinMs) - 1.0;
  const int i = bin < 0.0 ? 0 : bin >= kBins - 1 ? kBins - 1 : static_cast<int>(bin);
  bins_[static_cast<size_t>(i)] += 1;
  count_ += 1;
  sumMs_ += ms;
  maxMs_ = std::max(maxMs_, ms);
}

double FrameTimes::MeanMs() const { return count_ > 0 ? sumMs_ / static_cast<double>(count_) : 0.0; }

double FrameTimes::PercentileMs(double fraction) const {
  if (count_ == 0) return 0.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // The tolerance keeps a product such as 0.95 × 20 from rounding up to the next frame.
  const int64_t rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(fraction * static_cast<double>(count_) - 1e-9)));
  int64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<size_t>(i)];
    if (seen < rank) continue;
    if (i == kBins - 1) return maxMs_;
    // Never above the slowest frame itself: a bin's top can overshoot it by up to one bin.
    return std::min(static_cast<double>(i + 1) * kBinMs, maxMs_);
  }
  return maxMs_;
}

}  // namespace rb
