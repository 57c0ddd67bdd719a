/*
 * Feeds lists of frame durations to FrameTimes and checks the count, mean, maximum and percentiles
 * it reports. Percentiles are read from bins, so they may be rounded up to a bin's top, while the
 * mean and the maximum keep the exact values. A table of cases drives the percentile test, and
 * each case's sentence also becomes its test name.
 */
#include "diagnostics/FrameTimes.h"

#include <gtest/gtest.h>

#include <cctype>

#include <limits>
#include <string>
#include <vector>

namespace rb {
namespace {

struct PercentileCase {
  const char* what;
  std::vector<double> frames;
  double fraction;
  double expectedMs;
};

class FrameTimesPercentile : public ::testing::TestWithParam<PercentileCase> {};

// The rank is the fraction times the count, rounded up. For twenty frames 0.95 gives the 19th:
// still 10 ms with one slow frame, 50 ms with two.
TEST_P(FrameTimesPercentile, NearestRankAtBinResolution) {
  const PercentileCase& c = GetParam();
  FrameTimes t;
  for (const double ms : c.frames) t.Add(ms);
  EXPECT_NEAR(t.PercentileMs(c.fraction), c.expectedMs, 1e-9) << c.what;
}

std::vector<double> OneToHundred() {
  std::vector<double> v;
  for (int i = 1; i <= 100; ++i) v.push_back(static_cast<double>(i));
  return v;
}

// A bin's top is capped by the slowest frame: 3.21 alone reads 3.21, but with a 9 ms frame above
// it the same value reads 3.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimesPercentile,
    ::testing::Values(
        PercentileCase{"95th of 1..100 ms is the 95th frame", OneToHundred(), 0.95, 95.0},
        PercentileCase{"the median of an even count is the lower middle", OneToHundred(), 0.5, 50.0},
        PercentileCase{"one slow frame in twenty is the 95th percentile", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                                                        10, 10, 10, 10, 10, 10, 10, 10, 10, 50},
                       0.95, 10.0},
        PercentileCase{"two slow frames in twenty reach it", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                                             10, 10, 10, 10, 10, 10, 10, 10, 50, 50},
                       0.95, 50.0},
        PercentileCase{"a value between bin tops reads as its bin's top", {3.21}, 0.95, 3.21},
        PercentileCase{"a value between bin tops reads as its bin's top, below the slowest", {3.21, 3.21, 9.0}, 0.5, 3.25},
        PercentileCase{"past the last bin the slowest frame is read", {5.0, 2500.0, 4000.0}, 0.95, 4000.0}),
    [](const ::testing::TestParamInfo<PercentileCase>& info) {
      // The sentence in camel case: "the median of..." names TheMedianOf...
      std::string name;
      // Starts true so that the first letter is raised too.
      bool upper = true;
      for (const char c : std::string(info.param.what)) {
        // GoogleTest wants unique names of letters and digits, so the rest is dropped: "1..100"
        // becomes "1100". Sentences that differ in punctuation alone would collide. The cast is
        // needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
          upper = upper || c == ' ';
          continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
      }
      return name;
    });

// None of the three short frames need lie on a bin's top, and 1200 ms is far above them, so a mean
// rebuilt from bins would miss 1206.06 / 4 = 301.515.
TEST(FrameTimes, MeanIsExactAndEmptyReadsZero) {
  FrameTimes t;
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.MeanMs(), 0.0);
  EXPECT_EQ(t.PercentileMs(0.95), 0.0);
  for (const double ms : {1.01, 2.02, 3.03, 1200.0}) t.Add(ms);
  EXPECT_EQ(t.Count(), 4);
  EXPECT_NEAR(t.MeanMs(), (1.01 + 2.02 + 3.03 + 1200.0) / 4.0, 1e-9);
  EXPECT_EQ(t.MaxMs(), 1200.0);
}

TEST(FrameTimes, NegativeAndNonFiniteFramesCountAsZero) {
  FrameTimes t;
  for (const double ms : {-1.0, std::numeric_limits<double>::quiet_NaN(), 2.0}) t.Add(ms);
  EXPECT_EQ(t.Count(), 3);
  // The two bad values still count as frames: (0 + 0 + 2) / 3. The median is the second of three,
  // a zero, and reads as the top of its bin.
  EXPECT_NEAR(t.MeanMs(), 2.0 / 3.0, 1e-9);
  EXPECT_NEAR(t.PercentileMs(0.5), FrameTimes::kBinMs, 1e-9);  // the first bin
}

}  // namespace
}  // namespace rb
