#include "platform/navigation/detail/RandomScope.h"

#include <cmath>

namespace rb::nav_detail {

namespace {

thread_local const NavRandom* gCurrent = nullptr;

// The largest float below 1: Detour indexes with the draw, so 1 itself could run past the end.
constexpr float kBelowOne = 0x1.fffffep-1f;

}  // namespace

RandomScope::RandomScope(const NavRandom& random) : previous_(gCurrent) { gCurrent = &random; }

RandomScope::~RandomScope() { gCurrent = previous_; }

float RandomScope::Draw() {
  if (!gCurrent || !*gCurrent) return 0.0f;
  const float v = (*gCurrent)();
  if (!(v > 0.0f)) return 0.0f;  // also NaN
  return v < kBelowOne ? v : kBelowOne;
}

}  // namespace rb::nav_detail
