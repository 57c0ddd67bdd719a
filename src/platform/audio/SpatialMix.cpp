/*
 * Works out a voice's gain and direction from its position, keeping no state between calls.
 * ComputeSpatialMix takes its falloff from DistanceAttenuation and blends it with the flat
 * rendering.
 */
#include "platform/audio/SpatialMix.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace rb {

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
  // The floor prevents division by zero, and raising the maximum to it keeps the clamp bounds in
  // order. With minimum 2, a distance of 8 gives 0.25.
  const float lo = std::max(minDistance, 1e-4f);
  const float hi = std::max(maxDistance, lo);
  const float d = std::clamp(distance, lo, hi);
  return lo / d;
}

SpatialMix ComputeSpatialMix(const SpatialSettings& settings, const glm::vec3& sourcePosition,
                             const ListenerPose& listener) {
  const float b = std::clamp(settings.blend, 0.0f, 1.0f);
  const glm::vec3 front{0.0f, 0.0f, 1.0f};
  if (b <= 0.0f) return SpatialMix{1.0f, front};

  const glm::vec3 offset = sourcePosition - listener.position;
  const float distance = glm::length(offset);
  const float attenuation =
      DistanceAttenuation(distance, settings.minDistance, settings.maxDistance);
  SpatialMix mix;
  mix.gain = (1.0f - b) + b * attenuation;

  // A source on the listener has no direction: it sounds centred.
  glm::vec3 toward = front;
  if (distance > 1e-5f) {
    // The inverse rotation takes the world direction into the listener's frame.
    toward = glm::inverse(listener.rotation) * (offset / distance);
  }
  const glm::vec3 blended = (1.0f - b) * front + b * toward;
  const float len = glm::length(blended);
  mix.direction = len > 1e-5f ? blended / len : front;  // straight behind at b = 0.5
  return mix;
}

}  // namespace rb
