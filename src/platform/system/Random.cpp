#include "platform/system/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace rb {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  x += 0x9e3779b97f4a7c15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Each product and sum is its own statement: compilers may fuse a multiply and an add within one
// expression (always possible on CPUs with FMA), which changes the rounding and so the sequence.
float LengthSquared(float x, float y, float z) {
  const float xx = x * x;
  const float yy = y * y;
  const float zz = z * z;
  const float sum = xx + yy;
  return sum + zz;
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t EntropySeed() {
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<uint64_t>(device()) << 32) | device();
  } catch (...) {
    // No entropy source: the clock alone still makes sessions differ.
  }
  return seed;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

void Random::SetState(const State& state) {
  if (state == State{}) {
    Seed(0);
    return;
  }
  state_ = state;
}

uint64_t Random::NextU64() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  // Outputs below `threshold` would make the low residues more likely; draw again for those.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t x = NextU64();
    if (x >= threshold) return x % bound;
  }
}

int Random::Range(int first, int second) {
  if (first == second) return first;
  if (first < second) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(second) - first);
    return static_cast<int>(first + static_cast<int64_t>(Below(span)));
  }
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(first) - second);
  return static_cast<int>(static_cast<int64_t>(second) + 1 + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
  const int64_t low = a < b ? a : b;
  const int64_t high = a < b ? b : a;
  return static_cast<int>(low + static_cast<int64_t>(Below(static_cast<uint64_t>(high - low) + 1)));
}

float Random::Value01() {
  constexpr double kSteps = 16777215.0;  // 2^24 - 1, so the top output is exactly 1
  return static_cast<float>(static_cast<double>(NextU64() >> 40) / kSteps);
}

float Random::Range(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) {
    if (std::isfinite(a)) return a;
    return std::isfinite(b) ? b : 0.0f;
  }
  const float t = Value01();
  if (t >= 1.0f) return b;
  // In double so that a span of the whole float range cannot overflow; clamped because rounding
  // may step just past a bound.
  const double span = static_cast<double>(b) - a;
  const double offset = span * t;
  const double value = a + offset;
  const double low = a < b ? a : b;
  const double high = a < b ? b : a;
  return static_cast<float>(value < low ? low : (value > high ? high : value));
}

bool Random::Chance(int n) { return Range(0, n) == 1; }

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (LengthSquared(p.x, p.y, p.z) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p = InsideUnitSphere();
    const float lengthSquared = LengthSquared(p.x, p.y, p.z);
    // Too near the centre, the direction is lost to rounding.
    if (lengthSquared < 1e-6f) continue;
    return p / std::sqrt(lengthSquared);
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (LengthSquared(p.x, p.y, 0.0f) <= 1.0f) return p;
  }
}

Random& GlobalRandom() {
  static Random global(EntropySeed());
  return global;
}

}  // namespace rb
