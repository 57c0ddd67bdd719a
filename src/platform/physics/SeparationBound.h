#pragma once
// Platform-private: a cheap lower bound of the gap between two Bullet shapes, used to skip the
// narrow phase for pairs that cannot be touching. A fighter's parts sit close together, so most
// of its broad-phase pairs overlap their bounding boxes while their shapes are clearly apart,
// and Bullet would run GJK on every one of them every step.
#include <btBulletCollisionCommon.h>

namespace rb::physics_detail {

/// A distance the two shapes (at these poses, margins included) are at least apart when it is
/// positive; 0 or less when they may touch (its size then means nothing) or the pair's shapes
/// are not ones it knows (boxes, spheres, capsules).
btScalar SeparationLowerBound(const btCollisionShape& a, const btTransform& ta,
                              const btCollisionShape& b, const btTransform& tb);

}  // namespace rb::physics_detail
