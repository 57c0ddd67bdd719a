#pragma once
// Wall milliseconds per frame over a run, for the report: the mean and a high percentile. Kept as
// a histogram of fixed bins so an hours-long session costs no more memory than a short one.
#include <array>
#include <cstdint>

namespace rb {

class FrameTimes {
 public:
  /// Width of one bin (ms): the resolution of the percentiles.
  static constexpr double kBinMs = 0.05;
  /// Frames slower than this land in one last bin, read back as the slowest frame seen (ms).
  static constexpr double kLastBinMs = 1000.0;

  /// Counts one frame of `ms` wall milliseconds (negative or non-finite values count as 0).
  void Add(double ms);
  /// Frames counted so far.
  [[nodiscard]] int64_t Count() const { return count_; }
  /// Mean of the counted frames (ms); 0 without any.
  [[nodiscard]] double MeanMs() const;
  /// The smallest bin top at or under which a `fraction` (0..1) of the frames fall, by nearest
  /// rank (ms); 0 without any frame. Frames in the last bin read as the slowest frame seen.
  [[nodiscard]] double PercentileMs(double fraction) const;
  /// The slowest frame counted (ms); 0 without any.
  [[nodiscard]] double MaxMs() const { return maxMs_; }

 private:
  static constexpr int kBins = static_cast<int>(kLastBinMs / kBinMs) + 1;
  std::array<uint32_t, kBins> bins_{};
  int64_t count_ = 0;
  double sumMs_ = 0.0;
  double maxMs_ = 0.0;
};

}  // namespace rb
