#pragma once
// How a source's spatial blend turns its position into a gain and a direction.
//
// Blend b in [0, 1] crossfades two renderings of one voice: flat (full gain, centred in front of
// the listener) and positional (distance-attenuated, panned toward the source). So
//   gain      = (1 - b) + b * attenuation(distance)
//   direction = normalise((1 - b) * front + b * towardSource)
// At b = 0 distance and direction do nothing; at b = 1 the source is fully positional; between,
// the sound narrows toward the centre and fades less with distance. One voice carries both, so
// the blend can change while the sound plays at no extra cost.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rb {

/// Where the listener is and how it is turned (world frame: x right, y up, z forward).
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the listener's forward is rotation * +z
};

/// A source's spatial settings.
struct SpatialSettings {
  float blend = 0.0f;          ///< 0 flat, 1 fully positional
  float minDistance = 1.0f;    ///< metres; full gain up to here
  float maxDistance = 500.0f;  ///< metres; attenuation stops falling beyond here
};

/// The result for one voice.
struct SpatialMix {
  float gain = 1.0f;                     ///< factor in [0, 1]
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit, listener frame (x right, y up, z forward)
};

/// Inverse-distance rolloff: 1 up to `minDistance`, then minDistance / distance, held at its
/// value at `maxDistance` beyond it.
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

/// Gain and direction of a source at `sourcePosition` (world) heard by `listener`.
SpatialMix ComputeSpatialMix(const SpatialSettings& settings, const glm::vec3& sourcePosition,
                             const ListenerPose& listener);

}  // namespace rb
