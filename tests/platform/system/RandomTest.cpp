/*
 * Pins down the random generator: its exact output sequence, the bounds of each kind of draw, and
 * how evenly results are spread. Seeds are fixed, so even the statistical checks give the same
 * answer on every run. WithNextOutput builds a generator whose next raw output is chosen in
 * advance, which lets the tests reach the extreme draws that chance would hardly ever produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/system/Random.h"

namespace rb::test {
namespace {

// Replays recorded with an earlier build must keep working, so the generator's outputs are pinned
// to the published reference sequence for xoshiro256** from the state {1, 2, 3, 4}.
TEST(Random, MatchesTheReferenceGenerator) {
  Random random;
  // Sets the four words directly, without the mixing that Seed applies.
  random.SetState({1, 2, 3, 4});
  const uint64_t expected[] = {11520u,
                               0u,
                               1509978240u,
                               1215971899390074240u,
                               1216172134540287360u,
                               607988272756665600u,
                               16172922978634559625u,
                               8476171486693032832u,
                               10595114339597558777u,
                               2904607092377533576u};
  for (const uint64_t value : expected) EXPECT_EQ(random.NextU64(), value);

  // Seeding fills the state from splitmix64, whose reference outputs for 1234567 are these.
  random.Seed(1234567);
  // Read before any draw, because each draw changes the state.
  EXPECT_EQ(random.GetState(), (Random::State{6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                              4593380528125082431u}));
}

TEST(Random, SameSeedGivesTheSameDraws) {
  Random a(77);
  Random b(77);
  Random other(78);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    // This draws from a, so b takes an extra draw on the next line to keep the two in step for the
    // following round.
    differences += a.NextU64() != other.NextU64() ? 1 : 0;
    (void)b.NextU64();
  }
  // Two unrelated 64-bit outputs hardly ever agree, so nearly all 100 should differ.
  EXPECT_GT(differences, 90);

  // Reseeding restarts, and a saved state resumes, the very same sequence.
  a.Seed(5);
  const Random::State saved = a.GetState();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(a.RangeInclusive(1, 6));
  // Moves the generator somewhere else first, so that SetState alone must bring the sequence back.
  a.Seed(123);
  a.SetState(saved);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.RangeInclusive(1, 6), first[i]);

  // An all-zero state would draw nothing but zeros.
  a.SetState({0, 0, 0, 0});
  // Two draws are combined because a single zero is legitimate: the reference sequence above has
  // one as its second value. SetState therefore has to replace the all-zero state.
  EXPECT_NE(a.NextU64() | a.NextU64(), 0u);
}

// Every allowed result turns up and nothing else does.
TEST(Random, IntegerDrawsFollowTheBoundRules) {
  struct Case {
    const char* name;
    int (*draw)(Random&);
    // Must be listed in ascending order, since it is compared with the sorted keys of a map.
    std::vector<int> allowed;
  };
  // Range includes its first bound and excludes its second in either direction, so Range(10, 0)
  // gives 10 down to 1. Equal bounds give that value. RangeInclusive includes both, whichever
  // comes first.
  const Case cases[] = {
      {"Range(0, 10) excludes 10", [](Random& r) { return r.Range(0, 10); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"Range(10, 0) runs down to 1", [](Random& r) { return r.Range(10, 0); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"Range(-3, 3)", [](Random& r) { return r.Range(-3, 3); }, {-3, -2, -1, 0, 1, 2}},
      {"Range(3, -3)", [](Random& r) { return r.Range(3, -3); }, {-2, -1, 0, 1, 2, 3}},
      {"Range(0, 1) is always 0", [](Random& r) { return r.Range(0, 1); }, {0}},
      {"Range(1, 0) is always 1", [](Random& r) { return r.Range(1, 0); }, {1}},
      {"Range(5, 5) is 5", [](Random& r) { return r.Range(5, 5); }, {5}},
      {"Range(-7, -7) is -7", [](Random& r) { return r.Range(-7, -7); }, {-7}},
      {"RangeInclusive(0, 9) has ten outcomes", [](Random& r) { return r.RangeInclusive(0, 9); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"RangeInclusive(9, 0) too", [](Random& r) { return r.RangeInclusive(9, 0); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"RangeInclusive(-1, 1)", [](Random& r) { return r.RangeInclusive(-1, 1); }, {-1, 0, 1}},
      {"RangeInclusive(4, 4) is 4", [](Random& r) { return r.RangeInclusive(4, 4); }, {4}},
      {"Range near INT_MAX", [](Random& r) { return r.Range(INT_MAX - 2, INT_MAX); }, {INT_MAX - 2, INT_MAX - 1}},
      {"Range down to INT_MIN", [](Random& r) { return r.Range(INT_MIN + 2, INT_MIN); }, {INT_MIN + 1, INT_MIN + 2}},
      {"RangeInclusive at the limits", [](Random& r) { return r.RangeInclusive(INT_MIN, INT_MIN + 1); },
       {INT_MIN, INT_MIN + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random random(2024);
    std::map<int, int> seen;
    // With ten outcomes at most, the chance of missing one in 2000 draws is about 0.9 to the power
    // 2000, which is practically nothing.
    for (int i = 0; i < 2000; ++i) ++seen[c.draw(random)];
    std::vector<int> drawn;
    for (const auto& [value, count] : seen) drawn.push_back(value);
    EXPECT_EQ(drawn, c.allowed);
  }
}

TEST(Random, FullIntRangesStayInBounds) {
  Random random(9);
  std::set<int> distinct;
  for (int i = 0; i < 1000; ++i) {
    // The distance between these bounds is 2^32 - 1, too much for an int, so the draw cannot be
    // computed in plain int arithmetic.
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_NE(wide, INT_MAX);
    distinct.insert(wide);
    distinct.insert(random.RangeInclusive(INT_MAX, INT_MIN));
    distinct.insert(random.Range(INT_MAX, INT_MIN));
  }
  // 3000 values drawn from about 4.3 billion should rarely repeat; a generator stuck in a small
  // part of the range would fall below this.
  EXPECT_GT(distinct.size(), 2900u);
}

TEST(Random, ChanceOfOneInN) {
  struct Case {
    int n;
    double low;
    double high;
  };
  // n <= 1 can never draw a 1 from 0 ... n - 1.
  const Case cases[] = {{-5, 0.0, 0.0}, {0, 0.0, 0.0}, {1, 0.0, 0.0}, {2, 0.47, 0.53}, {10, 0.09, 0.11}, {100, 0.008, 0.012}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    Random random(31);
    constexpr int kDraws = 40000;
    int hits = 0;
    for (int i = 0; i < kDraws; ++i) hits += random.Chance(c.n) ? 1 : 0;
    EXPECT_GE(hits, c.low * kDraws);
    EXPECT_LE(hits, c.high * kDraws);
  }
}

// xoshiro256** returns rotl(s[1] * 5, 7) * 9 first; inverting that gives a state whose next
// output is any chosen value, so the extreme draws can be forced.
Random WithNextOutput(uint64_t output) {
  // Finds the number that multiplies with the argument to 1 modulo 2^64. Only odd numbers have
  // one, and 9 and 5 both qualify.
  auto inverse = [](uint64_t odd) {
    uint64_t x = odd;  // Newton's iteration doubles the correct low bits each step
    // An odd number times itself is 1 modulo 8, so the first guess has 3 correct bits. They grow
    // to 6, 12, 24, 48 and 96, which covers all 64 by the fifth step.
    for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
    return x;
  };
  const uint64_t rotated = output * inverse(9);
  // Rotating right by 7 undoes the left rotation; the multiplication then removes the factor 5.
  const uint64_t s1 = ((rotated >> 7) | (rotated << 57)) * inverse(5);
  Random random;
  // The next output depends on the second word alone. The 1 in the first keeps the state from
  // being all zero when the wanted output is 0, which SetState would otherwise replace.
  random.SetState({1, s1, 0, 0});
  return random;
}

TEST(Random, RealDrawsIncludeBothBounds) {
  struct Case {
    float a;
    float b;
  };
  // Includes reversed bounds, bounds such as 0.1 and 0.3 that floats cannot hold exactly, and a
  // very wide pair. Rounding while scaling could miss the end value in such cases.
  const Case cases[] = {{2.0f, 5.0f}, {5.0f, 2.0f}, {-1.0f, 1.0f}, {0.1f, 0.3f}, {-1e30f, 3e38f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " to " + std::to_string(c.b));
    // The lowest output gives the first bound, the highest the second, exactly.
    Random lowest = WithNextOutput(0);
    EXPECT_EQ(lowest.Range(c.a, c.b), c.a);
    Random highest = WithNextOutput(~0ull);
    EXPECT_EQ(highest.Range(c.a, c.b), c.b);
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.a, c.b);
      EXPECT_GE(value, std::min(c.a, c.b));
      EXPECT_LE(value, std::max(c.a, c.b));
    }
  }
  EXPECT_EQ(WithNextOutput(0).Value01(), 0.0f);
  EXPECT_EQ(WithNextOutput(~0ull).Value01(), 1.0f);
}

TEST(Random, RealDrawsWithOddBounds) {
  Random random(4);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(random.Range(3.5f, 3.5f), 3.5f);
  // A bound that is not a number gives way to the other one, and so does a single infinite bound.
  // Two infinite bounds give 0.
  EXPECT_EQ(random.Range(std::nanf(""), 2.0f), 2.0f);
  EXPECT_EQ(random.Range(1.0f, inf), 1.0f);
  EXPECT_EQ(random.Range(-inf, inf), 0.0f);
  // The width of this range is twice the largest float and would become infinite if computed in
  // float.
  const float wide = random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(wide));
}

TEST(Random, PointsFillTheirShapesEvenly) {
  Random random(11);
  constexpr int kDraws = 20000;
  int innerHalf = 0;
  int innerCircle = 0;
  std::array<int, 8> octants{};
  glm::vec3 sum(0.0f);
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 inside = random.InsideUnitSphere();
    // The small allowance covers rounding for points on the very edge.
    ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
    innerHalf += glm::length(inside) < 0.5f ? 1 : 0;
    sum += inside;

    const glm::vec3 on = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    // The three signs form a number from 0 to 7: positive x and z with negative y gives 1 + 4 = 5.
    ++octants[(on.x > 0 ? 1 : 0) + (on.y > 0 ? 2 : 0) + (on.z > 0 ? 4 : 0)];

    const glm::vec2 disc = random.InsideUnitCircle();
    ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
    innerCircle += glm::length(disc) < 0.5f ? 1 : 0;
  }
  // Uniform by volume: an eighth of the points lie within half the radius (a quarter for the disc).
  EXPECT_NEAR(innerHalf / double(kDraws), 0.125, 0.01);
  EXPECT_NEAR(innerCircle / double(kDraws), 0.25, 0.015);
  EXPECT_NEAR(glm::length(sum / float(kDraws)), 0.0f, 0.02f);
  // An even spread puts 2500 of the 20000 points in each octant, give or take 240.
  for (const int count : octants) EXPECT_NEAR(count / double(kDraws), 0.125, 0.012);
}

TEST(Random, ShuffleGivesEveryOrderEqually) {
  Random random(8);
  std::map<std::string, int> orders;
  constexpr int kShuffles = 12000;
  for (int i = 0; i < kShuffles; ++i) {
    std::string items = "abc";
    random.Shuffle(std::span<char>(items));
    ++orders[items];
  }
  // Three letters have 3! = 6 orders. An order that never came up would be absent from the map, so
  // the loop alone could not notice it.
  ASSERT_EQ(orders.size(), 6u);
  // 2000 of each order are expected, within 200.
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, kShuffles / 6, kShuffles / 60) << order;

  std::vector<int> many(100);
  for (int i = 0; i < 100; ++i) many[i] = i;
  std::vector<int> again = many;
  Random a(1);
  Random b(1);
  a.Shuffle(std::span<int>(many));
  b.Shuffle(std::span<int>(again));
  EXPECT_EQ(many, again);
  // Sorting must give back 0 to 99, which shows that shuffling neither lost nor doubled an
  // element.
  std::sort(many.begin(), many.end());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(many[i], i);

  std::vector<int> empty;
  random.Shuffle(std::span<int>(empty));
  std::vector<int> one{42};
  random.Shuffle(std::span<int>(one));
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST(Random, GlobalGeneratorIsOneAndSeedable) {
  // The same object comes back each time, so a seed set in one place governs the global draws made
  // anywhere else.
  EXPECT_EQ(&GlobalRandom(), &GlobalRandom());
  GlobalRandom().Seed(99);
  const int first = GlobalRandom().Range(0, 1'000'000);
  GlobalRandom().Seed(99);
  EXPECT_EQ(GlobalRandom().Range(0, 1'000'000), first);
}

}  // namespace
}  // namespace rb::test
