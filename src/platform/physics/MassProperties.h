#pragma once
// Platform-private: centre of mass and inertia of a body from its solid colliders. Mass is
// shared out by volume (uniform density), as a body's parts are usually of one material.
#include <LinearMath/btTransform.h>

#include <optional>
#include <vector>

#include "platform/physics/PhysicsDefs.h"

namespace rb::physics_detail {

/// One solid collider as mass sees it: scaled dimensions and its pose in the body's frame.
struct MassPart {
  ColliderShape shape = ColliderShape::Box;
  btVector3 halfExtents{0, 0, 0};  // box
  btScalar radius = 0;             // sphere, capsule
  btScalar height = 0;             // capsule, tip to tip
  int axis = 1;                    // capsule: 0 x, 1 y, 2 z
  btTransform local = btTransform::getIdentity();
};

/// The centre-of-mass frame (origin at the centre, axes along the principal axes) in the
/// body's frame, and the principal moments for a mass of 1 kg.
struct MassFrame {
  btTransform frame = btTransform::getIdentity();
  btVector3 inertiaPerKg{0, 0, 0};
};

btScalar PartVolume(const MassPart& part);
/// Principal moments per kg of a part about its own centre, in its own axes.
btVector3 PartInertiaPerKg(const MassPart& part);
/// Frame and inertia of the parts together. `center` fixes the centre of mass instead of the
/// volume-weighted one. No parts: a unit cube's inertia at `center` (or the origin).
MassFrame ComputeMassFrame(const std::vector<MassPart>& parts,
                           const std::optional<btVector3>& center);

}  // namespace rb::physics_detail
