/*
 * Computes a body's centre of mass, principal axes and moments for 1 kg from its parts.
 * ComputeMassFrame turns part volumes into mass shares, sums each part's inertia about the common
 * centre, and diagonalizes the sum to find the axes.
 */
#include "platform/physics/MassProperties.h"

#include <algorithm>

namespace rb::physics_detail {

namespace {

constexpr btScalar kPi = btScalar(3.14159265358979);

btScalar CylinderLength(const MassPart& part) {
  // Height runs tip to tip: height 2 and radius 0.5 leave a cylinder of length 1. A height below
  // the diameter gives 0, making the capsule a sphere.
  return std::max(btScalar(0), part.height - btScalar(2) * part.radius);
}

// Flat or point-like parts can leave a zero moment, which Bullet would read as a rotation lock.
void KeepMomentsPositive(btVector3& moments) {
  const btScalar largest = std::max({moments.x(), moments.y(), moments.z()});
  // Moments (0.1, 0.1, 0) get a floor of 0.0001; the 1e-6 covers the case where all three are
  // zero.
  const btScalar floor = std::max(largest * btScalar(1e-3), btScalar(1e-6));
  for (int a = 0; a < 3; ++a) moments[a] = std::max(moments[a], floor);
}

}  // namespace

btScalar PartVolume(const MassPart& part) {
  switch (part.shape) {
    case ColliderShape::Box:
      return btScalar(8) * part.halfExtents.x() * part.halfExtents.y() * part.halfExtents.z();
    case ColliderShape::Sphere:
      return btScalar(4) / 3 * kPi * part.radius * part.radius * part.radius;
    case ColliderShape::Capsule: {
      const btScalar r = part.radius;
      return kPi * r * r * CylinderLength(part) + btScalar(4) / 3 * kPi * r * r * r;
    }
    case ColliderShape::Mesh:
      // A mesh has no volume here, so beside solid parts it gets no share of the mass.
      return 0;
  }
  return 0;
}

btVector3 PartInertiaPerKg(const MassPart& part) {
  switch (part.shape) {
    case ColliderShape::Box: {
      // Full edge lengths: half extents of 0.5 give 1/6 about each axis, the same as unitCube
      // below.
      const btVector3 e = part.halfExtents * btScalar(2);
      const btScalar x2 = e.x() * e.x(), y2 = e.y() * e.y(), z2 = e.z() * e.z();
      return btVector3(y2 + z2, x2 + z2, x2 + y2) / btScalar(12);
    }
    case ColliderShape::Sphere: {
      const btScalar i = btScalar(0.4) * part.radius * part.radius;
      return btVector3(i, i, i);
    }
    case ColliderShape::Capsule: {
      const btScalar r = part.radius;
      const btScalar l = CylinderLength(part);
      const btScalar cylinder = kPi * r * r * l;
      const btScalar caps = btScalar(4) / 3 * kPi * r * r * r;
      const btScalar total = cylinder + caps;
      // Avoids dividing by zero for a capsule without volume.
      if (!(total > 0)) return btVector3(0, 0, 0);
      const btScalar mc = cylinder / total, ms = caps / total;
      const btScalar axial = mc * r * r / 2 + ms * btScalar(0.4) * r * r;
      // The caps' term is two hemispheres moved out to the cylinder's ends; with l = 0 it shrinks
      // to the sphere's 0.4 r².
      const btScalar across = mc * (l * l / 12 + r * r / 4) +
                              ms * (btScalar(0.4) * r * r + l * l / 4 + btScalar(3) * l * r / 8);
      btVector3 i(across, across, across);
      i[part.axis] = axial;
      return i;
    }
    case ColliderShape::Mesh:
      return btVector3(0, 0, 0);
  }
  return btVector3(0, 0, 0);
}

MassFrame ComputeMassFrame(const std::vector<MassPart>& parts,
                           const std::optional<btVector3>& center) {
  MassFrame result;
  const btScalar unitCube = btScalar(1) / 6;
  if (parts.empty()) {
    result.frame.setOrigin(center.value_or(btVector3(0, 0, 0)));
    result.inertiaPerKg = btVector3(unitCube, unitCube, unitCube);
    return result;
  }
  // A lone part with its own centre needs no principal-axis search: its axes already are.
  if (parts.size() == 1 && !center) {
    result.frame = parts[0].local;
    result.inertiaPerKg = PartInertiaPerKg(parts[0]);
    // A lone mesh arrives here with zero moments and leaves with 1e-6 on each axis.
    KeepMomentsPositive(result.inertiaPerKg);
    return result;
  }

  std::vector<btScalar> share(parts.size(), 0);
  btScalar totalVolume = 0;
  for (size_t i = 0; i < parts.size(); ++i) totalVolume += share[i] = PartVolume(parts[i]);
  for (btScalar& s : share) {
    // Volumes 3 and 1 become shares 0.75 and 0.25. When no part has volume, as with meshes alone,
    // the parts share equally.
    s = totalVolume > 0 ? s / totalVolume : btScalar(1) / static_cast<btScalar>(parts.size());
  }

  btVector3 com(0, 0, 0);
  for (size_t i = 0; i < parts.size(); ++i) com += parts[i].local.getOrigin() * share[i];
  // A fixed centre replaces the weighted one before the tensor is summed, so the moments are taken
  // about the given point.
  if (center) com = *center;

  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    const btVector3 own = PartInertiaPerKg(parts[i]) * share[i];
    const btMatrix3x3& r = parts[i].local.getBasis();
    const btMatrix3x3 diag(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
    // Turns the part's own principal moments into the body's axes, since tensors can only be added
    // in a common frame.
    const btMatrix3x3 rotated = r * diag * r.transpose();
    const btVector3 d = parts[i].local.getOrigin() - com;
    const btScalar m = share[i];
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Parallel-axis shift: a share of 0.5 at d = (2, 0, 0) adds 0 to the x moment and 2 to y
        // and z.
        const btScalar shift = m * ((row == col ? d.length2() : 0) - d[row] * d[col]);
        tensor[row][col] += rotated[row][col] + shift;
      }
    }
  }
  btMatrix3x3 axes = btMatrix3x3::getIdentity();
  // Rewrites tensor in place as nearly diagonal and puts the matching rotation in axes, so the
  // moments must be read from the diagonal afterwards.
  tensor.diagonalize(axes, btScalar(1e-9), 32);
  result.frame.setBasis(axes);
  result.frame.setOrigin(com);
  result.inertiaPerKg = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
  KeepMomentsPositive(result.inertiaPerKg);
  return result;
}

}  // namespace rb::physics_detail
