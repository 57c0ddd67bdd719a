#include "platform/physics/SeparationBound.h"

#include <algorithm>
#include <cmath>

namespace rb::physics_detail {

namespace {

// A box, a sphere (a point with a radius) or a capsule (a segment with a radius), in the world.
struct Primitive {
  enum class Kind { Box, Round } kind = Kind::Round;
  btVector3 center{0, 0, 0};
  btMatrix3x3 axes = btMatrix3x3::getIdentity();  // boxes: the face normals are its columns
  btVector3 halfExtents{0, 0, 0};                  // boxes, margin included
  btVector3 direction{0, 1, 0};                    // round ones: the segment's direction
  btScalar halfLength = 0;                         // 0 for a sphere
  btScalar radius = 0;
};

bool Describe(const btCollisionShape& shape, const btTransform& t, Primitive& p) {
  p.center = t.getOrigin();
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      p.kind = Primitive::Kind::Box;
      p.axes = t.getBasis();
      p.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return true;
    case SPHERE_SHAPE_PROXYTYPE:
      p.radius = static_cast<const btSphereShape&>(shape).getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      p.direction = t.getBasis().getColumn(capsule.getUpAxis());
      p.halfLength = capsule.getHalfHeight();
      p.radius = capsule.getRadius();
      return true;
    }
    default:
      return false;
  }
}

// How far the shape reaches from its centre along the unit axis.
btScalar Reach(const Primitive& p, const btVector3& axis) {
  if (p.kind == Primitive::Kind::Box) {
    return p.halfExtents.x() * std::abs(axis.dot(p.axes.getColumn(0))) +
           p.halfExtents.y() * std::abs(axis.dot(p.axes.getColumn(1))) +
           p.halfExtents.z() * std::abs(axis.dot(p.axes.getColumn(2)));
  }
  return p.radius + p.halfLength * std::abs(axis.dot(p.direction));
}

// The gap of the two shadows on an axis (any direction, normalised here): a lower bound of the
// distance between the shapes.
btScalar GapAlong(const Primitive& a, const Primitive& b, const btVector3& axis) {
  const btScalar length = axis.length();
  if (length < btScalar(1e-6)) return -BT_LARGE_FLOAT;
  const btVector3 n = axis / length;
  return std::abs(n.dot(b.center - a.center)) - Reach(a, n) - Reach(b, n);
}

// The point of the box nearest to p.
btVector3 NearestOnBox(const Primitive& box, const btVector3& p) {
  const btVector3 local = (p - box.center) * box.axes;  // coordinates along the box's axes
  const btVector3 clamped(std::clamp(local.x(), -box.halfExtents.x(), box.halfExtents.x()),
                          std::clamp(local.y(), -box.halfExtents.y(), box.halfExtents.y()),
                          std::clamp(local.z(), -box.halfExtents.z(), box.halfExtents.z()));
  return box.center + box.axes * clamped;
}

// Distance between the segments of two round shapes (points for spheres), minus both radii.
btScalar RoundGap(const Primitive& a, const Primitive& b) {
  // Closest points of two segments, clamped to both (Ericson, Real-Time Collision Detection 5.1.9).
  const btVector3 d1 = a.direction * (2 * a.halfLength);
  const btVector3 d2 = b.direction * (2 * b.halfLength);
  const btVector3 p1 = a.center - a.direction * a.halfLength;
  const btVector3 p2 = b.center - b.direction * b.halfLength;
  const btVector3 r = p1 - p2;
  const btScalar aa = d1.dot(d1), ee = d2.dot(d2), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (aa <= SIMD_EPSILON && ee <= SIMD_EPSILON) {
    // two points
  } else if (aa <= SIMD_EPSILON) {
    t = std::clamp(f / ee, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (ee <= SIMD_EPSILON) {
      s = std::clamp(-c / aa, btScalar(0), btScalar(1));
    } else {
      const btScalar bb = d1.dot(d2);
      const btScalar denom = aa * ee - bb * bb;
      s = denom > SIMD_EPSILON ? std::clamp((bb * f - c * ee) / denom, btScalar(0), btScalar(1)) : 0;
      t = (bb * s + f) / ee;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / aa, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((bb - c) / aa, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length() - a.radius - b.radius;
}

btScalar BoxRoundGap(const Primitive& box, const Primitive& round) {
  if (round.halfLength == 0) {
    // A sphere: its centre's distance from the box, less the radius.
    return (round.center - NearestOnBox(box, round.center)).length() - round.radius;
  }
  // A capsule: the box's faces, the capsule's axis against the box's edges, and the direction
  // from the box to the segment point nearest the box.
  btScalar gap = -BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    gap = std::max(gap, GapAlong(box, round, box.axes.getColumn(i)));
    gap = std::max(gap, GapAlong(box, round, round.direction.cross(box.axes.getColumn(i))));
  }
  const btScalar along = std::clamp((box.center - round.center).dot(round.direction),
                                    -round.halfLength, round.halfLength);
  const btVector3 onSegment = round.center + round.direction * along;
  gap = std::max(gap, GapAlong(box, round, onSegment - NearestOnBox(box, onSegment)));
  return gap;
}

btScalar BoxBoxGap(const Primitive& a, const Primitive& b) {
  btScalar gap = GapAlong(a, b, b.center - a.center);
  for (int i = 0; i < 3; ++i) {
    gap = std::max(gap, GapAlong(a, b, a.axes.getColumn(i)));
    gap = std::max(gap, GapAlong(a, b, b.axes.getColumn(i)));
  }
  return gap;
}

}  // namespace

btScalar SeparationLowerBound(const btCollisionShape& a, const btTransform& ta,
                              const btCollisionShape& b, const btTransform& tb) {
  Primitive pa, pb;
  if (!Describe(a, ta, pa) || !Describe(b, tb, pb)) return 0;
  const bool boxA = pa.kind == Primitive::Kind::Box;
  const bool boxB = pb.kind == Primitive::Kind::Box;
  if (boxA && boxB) return BoxBoxGap(pa, pb);
  if (boxA) return BoxRoundGap(pa, pb);
  if (boxB) return BoxRoundGap(pb, pa);
  return RoundGap(pa, pb);
}

}  // namespace rb::physics_detail
