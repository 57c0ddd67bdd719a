#pragma once
// Platform-private: Bullet's dynamics world with continuous collision for every body that has a
// motion threshold, compound bodies included (Bullet's own pass takes convex shapes only, and
// most weapons are a handle and a head). A body whose step would carry it further than its
// threshold sweeps the core of each of its parts (the part shrunk on every side, so that it is
// clear of what the body rests on) from where it is to where it would be, against static and
// kinematic solid objects its rules let it touch, and stops at the first hit, keeping its
// velocity: the next step's contact turns it back. Bullet sweeps one sphere at the centre of mass
// instead, which lets a long body moving lengthwise push its far end deep into a wall before the
// sphere arrives. Other bodies are integrated exactly as Bullet does. Bullet's predictive
// contacts are left out: its search for them tries every object in the world for each fast body.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/AnchorProjection.h"

#include <unordered_map>
#include <vector>

namespace rb::physics_detail {

/// Half the thickness of the shape's thinnest part (boxes, spheres, capsules; other shapes by
/// their box); 0 for an empty compound.
btScalar ThinnestHalfExtent(const btCollisionShape& shape);

class ContinuousWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Runs after every integration (off until given passes).
  AnchorProjection& Projection() { return projection_; }

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar) override {}

 private:
  struct FastBody {
    btRigidBody* body = nullptr;
    btTransform predicted;
    std::vector<const btCollisionObject*> partners;  // static or kinematic, from the broad phase
  };
  void IntegrateAndSweep(btScalar timeStep);
  /// The share of the step the body can move before its swept sphere meets something (1: none).
  btScalar SweepFraction(const FastBody& fast);

  std::vector<FastBody> fast_;
  std::unordered_map<const btCollisionObject*, std::size_t> fastIndex_;
  AnchorProjection projection_;
};

}  // namespace rb::physics_detail
