#pragma once
// Maths types of the engine: x right, y up, z forward; rotations are unit quaternions; angles in
// degrees at the API unless a name says otherwise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour with components in [0, 1] (data may write "#RRGGBB" or [r, g, b, a]).
using Color = glm::vec4;

/// Rotation from Euler angles in degrees, applied about z, then x, then y (q = qY · qX · qZ).
Quat EulerToQuat(const Vec3& degrees);
/// Euler angles in degrees read back from a rotation: each in [0, 360), the x angle taken from
/// [−90, 90] before the wrap, so (15, −45, 0) reads back as (15, 315, 0).
Vec3 QuatToEuler(const Quat& q);
/// The rotation whose forward (+z) is `direction` and whose up is as close to `up` as possible;
/// identity for a zero direction.
Quat LookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
/// Rotation by `degrees` about `axis` (normalised here; identity for a zero axis).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// True when every component is finite.
bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);

}  // namespace rb
