#pragma once
// Detour draws random numbers through a plain function pointer; this routes those draws to the
// caller's generator for the duration of one query.
#include "platform/navigation/NavTypes.h"

namespace rb::nav_detail {

class RandomScope {
 public:
  /// Routes Draw() to `random` until destroyed (scopes nest).
  explicit RandomScope(const NavRandom& random);
  ~RandomScope();
  RandomScope(const RandomScope&) = delete;
  RandomScope& operator=(const RandomScope&) = delete;

  /// Detour-compatible draw: the current generator's value clamped into [0, 1) (0 for NaN).
  static float Draw();

 private:
  const NavRandom* previous_ = nullptr;
};

}  // namespace rb::nav_detail
