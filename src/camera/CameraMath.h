#pragma once
// The small pieces of geometry the follow cameras share.
#include "platform/core/MathTypes.h"

namespace rb {

/// Spherical blend of two positions taken as vectors from the world origin: the direction turns
/// from a's towards b's through the share t of the angle between them and the length moves
/// linearly from |a| to |b|. t is clamped to [0, 1]. A zero vector has no direction, so a blend
/// with one is linear.
[[nodiscard]] Vec3 SlerpPosition(const Vec3& a, const Vec3& b, float t);

/// The point `distance` behind `focus` along the view given by yaw `yawDegrees` and pitch
/// `pitchDegrees` (positive looks down), world up +y, no roll.
[[nodiscard]] Vec3 OrbitPosition(const Vec3& focus, float yawDegrees, float pitchDegrees, float distance);

}  // namespace rb
