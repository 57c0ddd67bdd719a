/*
 * Checks the arithmetic that turns a source's position into a gain and a direction as the listener
 * hears it, with no audio device involved. DistanceAttenuation is tested alone first, then
 * ComputeSpatialMix, which blends that attenuation with a flat, centred sound. Directions are in
 * the listener's own frame, where +x is right and +z is ahead.
 */
#include "platform/audio/SpatialMix.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace rb {
namespace {

TEST(SpatialMix, AttenuationFollowsInverseDistanceBetweenItsLimits) {
  struct Case {
    float distance, min, max, expected;
  };
  // The gain is min / distance, with the distance held between min and max: 2 / 10 gives 0.2. Past
  // max it stops falling instead of reaching zero, so 50 and 1000 both give 1 / 20.
  for (const Case c : {Case{0.0f, 1.0f, 500.0f, 1.0f}, Case{1.0f, 1.0f, 500.0f, 1.0f},
                       Case{4.0f, 1.0f, 500.0f, 0.25f}, Case{10.0f, 2.0f, 500.0f, 0.2f},
                       Case{50.0f, 1.0f, 20.0f, 0.05f}, Case{1000.0f, 1.0f, 20.0f, 0.05f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(DistanceAttenuation(c.distance, c.min, c.max), c.expected, 1e-6f);
  }
}

TEST(SpatialMix, BlendCrossfadesFlatAndPositional) {
  // A source 4 m to the listener's right: attenuation 0.25, direction +x.
  const ListenerPose listener;
  const glm::vec3 right{4.0f, 0.0f, 0.0f};
  struct Case {
    float blend, gain;
    glm::vec3 direction;
  };
  const float diagonal = 1.0f / std::sqrt(2.0f);
  // At blend 0.5 the gain is 0.5 * 1 + 0.5 * 0.25 = 0.625, and the mean of ahead and right is
  // scaled back to unit length.
  for (const Case c : {Case{0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
                       Case{0.5f, 0.625f, {diagonal, 0.0f, diagonal}},
                       Case{1.0f, 0.25f, {1.0f, 0.0f, 0.0f}},
                       Case{7.0f, 0.25f, {1.0f, 0.0f, 0.0f}}}) {  // clamped to 1
    SCOPED_TRACE(c.blend);
    const SpatialMix mix = ComputeSpatialMix(SpatialSettings{c.blend, 1.0f, 500.0f}, right, listener);
    EXPECT_NEAR(mix.gain, c.gain, 1e-6f);
    EXPECT_NEAR(glm::distance(mix.direction, c.direction), 0.0f, 1e-5f);
  }
}

TEST(SpatialMix, DirectionIsSeenFromTheListenersTurn) {
  // Turned 180 degrees, the listener has the world's +z behind it and +x on its left.
  ListenerPose listener;
  listener.position = {0.0f, 0.0f, 0.0f};
  listener.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3{0.0f, 1.0f, 0.0f});
  const SpatialSettings positional{1.0f, 1.0f, 500.0f};
  const SpatialMix ahead = ComputeSpatialMix(positional, {0.0f, 0.0f, 3.0f}, listener);
  const SpatialMix side = ComputeSpatialMix(positional, {3.0f, 0.0f, 0.0f}, listener);
  EXPECT_NEAR(ahead.direction.z, -1.0f, 1e-5f);
  EXPECT_NEAR(side.direction.x, -1.0f, 1e-5f);
}

TEST(SpatialMix, DegenerateDirectionsFallBackToCentred) {
  const ListenerPose listener;
  const SpatialMix onTop = ComputeSpatialMix({1.0f, 1.0f, 500.0f}, {0.0f, 0.0f, 0.0f}, listener);
  // A source at the listener's position has no direction to normalise, so straight ahead is used.
  EXPECT_EQ(onTop.direction, glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(onTop.gain, 1.0f);
  // Half blend straight behind cancels the two directions exactly.
  const SpatialMix behind = ComputeSpatialMix({0.5f, 1.0f, 500.0f}, {0.0f, 0.0f, -2.0f}, listener);
  EXPECT_EQ(behind.direction, glm::vec3(0.0f, 0.0f, 1.0f));
  // At 2 m the attenuation is 0.5, so half a blend gives 0.5 + 0.25; only the direction falls
  // back.
  EXPECT_NEAR(behind.gain, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace rb
