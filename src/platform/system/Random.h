#pragma once
// The game's random draws: one process-wide generator that a match can be replayed from.
//
// The generator is xoshiro256** seeded through splitmix64, and every draw below is built from its
// raw 64-bit outputs with integer arithmetic and exactly rounded float operations only, so one
// seed gives the same draws on every platform and standard library.
// Not thread-safe: draw from the game's main thread (or give a thread its own Random).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rb {

class Random {
 public:
  /// The generator's whole state; equal states give equal futures.
  using State = std::array<uint64_t, 4>;

  /// A generator seeded with 0.
  Random() { Seed(0); }
  explicit Random(uint64_t seed) { Seed(seed); }

  /// Restarts the sequence: the same seed always gives the same draws.
  void Seed(uint64_t seed);
  /// The state, to resume from later with SetState.
  State GetState() const { return state_; }
  /// Resumes from a state taken with GetState. An all-zero state (which would only ever draw 0)
  /// is replaced by the state of Seed(0).
  void SetState(const State& state);

  /// The next raw 64-bit output.
  uint64_t NextU64();

  /// An integer "between" `first` and `second`: `first` is included and `second` excluded. When
  /// `first` is the larger, the results run from `first` down to `second` + 1. Equal bounds give
  /// `first` without drawing.
  int Range(int first, int second);
  /// An integer from `a` to `b` with both ends possible, in either order.
  int RangeInclusive(int a, int b);
  /// A real from `a` to `b`, both ends possible, in either order. A non-finite bound gives the other
  /// bound when that one is finite, else 0.
  float Range(float a, float b);
  /// "A chance of 1 in n": a draw among the n integers 0 ... n - 1 equals 1, that is Range(0, n) == 1.
  /// So n <= 1 is never true (n == 1 draws 0 only; n <= 0 has no such draw).
  bool Chance(int n);

  /// A real in [0, 1], both ends possible (24-bit steps, like a float's mantissa).
  float Value01();
  /// A point inside or on the unit sphere, uniform by volume.
  glm::vec3 InsideUnitSphere();
  /// A point on the unit sphere (length 1 within float rounding), uniform by area.
  glm::vec3 OnUnitSphere();
  /// A point inside or on the unit circle, uniform by area.
  glm::vec2 InsideUnitCircle();

  /// An integer in [0, bound), free of modulo bias; 0 for bound 0.
  uint64_t Below(uint64_t bound);

  /// Puts `items` in a uniformly random order (Fisher-Yates, drawing from the last item down).
  template <typename T>
  void Shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = static_cast<std::size_t>(Below(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  State state_{};
};

/// The process-wide generator the game draws from. Seeded from the system's entropy at first use,
/// so sessions differ unless the game seeds it.
Random& GlobalRandom();

}  // namespace rb
