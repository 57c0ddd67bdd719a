/*
 * Judges a long match minute by minute. MedianCounts reduces a minute's samples to one set of
 * counts, the caller puts that into a sample, and Add compares it with the stored history before
 * appending it. The comparisons read that history, so samples must arrive in order, one per
 * minute.
 */
#include "diagnostics/FreeForAllLedger.h"

#include <algorithm>
#include <cstdio>

namespace rb {
namespace {

struct CountField {
  const char* name;
  std::size_t FreeForAllCounts::*field;
};
constexpr CountField kCountFields[] = {
    {"scene objects", &FreeForAllCounts::objects},     {"components", &FreeForAllCounts::components},
    {"routines", &FreeForAllCounts::routines},         {"physics colliders", &FreeForAllCounts::colliders},
    {"physics joints", &FreeForAllCounts::joints},     {"navigation agents", &FreeForAllCounts::agents},
};

}  // namespace

// Each count is taken on its own, so the result may match no single sample. An even number of
// samples gives the upper middle: 3, 5, 8, 9 gives 8.
FreeForAllCounts MedianCounts(const std::vector<FreeForAllCounts>& samples) {
  FreeForAllCounts median;
  if (samples.empty()) return median;
  std::vector<std::size_t> values;
  for (const CountField& c : kCountFields) {
    values.clear();
    for (const FreeForAllCounts& s : samples) values.push_back(s.*c.field);
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    median.*c.field = *middle;
  }
  return median;
}

std::vector<std::string> FreeForAllLedger::Add(const FreeForAllSample& sample) {
  std::vector<std::string> broken;
  char line[200];
  if (sample.fighters != fighters_) {
    std::snprintf(line, sizeof line, "fighters: %d in the match, not %d", sample.fighters, fighters_);
    broken.emplace_back(line);
  }
  if (!samples_.empty()) {
    const FreeForAllSample& first = samples_.front();
    const FreeForAllSample& last = samples_.back();
    // Kills are a running total, so an equal figure means none this minute.
    if (sample.kills <= last.kills) {
      std::snprintf(line, sizeof line, "no kill in minute %d", sample.minute);
      broken.emplace_back(line);
    }
    for (const CountField& c : kCountFields) {
      const std::size_t base = first.counts.*c.field;
      const std::size_t now = sample.counts.*c.field;
      // With 10 fighters and a base of 40 the limit is 54, so 55 is reported.
      if (static_cast<double>(now) > static_cast<double>(base) * (1.0 + kCountGrowth) + fighters_) {
        std::snprintf(line, sizeof line, "%s grew from %zu (minute 1) to %zu", c.name, base, now);
        broken.emplace_back(line);
      }
    }
  }
  // The minute comes from the samples stored, not from sample.minute.
  const int minute = static_cast<int>(samples_.size()) + 1;
  if (minute <= kWarmUpMinutes) {
    warmMB_ = std::max(warmMB_, sample.residentMB);
  } else if (sample.residentMB > warmMB_ * (1.0 + kMemoryGrowth)) {
    std::snprintf(line, sizeof line, "resident memory grew from %.0f MB (first %d minutes) to %.0f MB", warmMB_,
                  kWarmUpMinutes, sample.residentMB);
    broken.emplace_back(line);
  }
  samples_.push_back(sample);
  return broken;
}

}  // namespace rb
