#pragma once
// Platform-private: a position pass after the step for joints whose three linear axes are
// locked. The velocity solver leaves their anchors apart by what its iterations did not converge
// (a ragdoll's knee under a shove), and the next step's error reduction pulls them together by
// speeding the bodies up, which the next collision and drive rows then see. Moving the bodies'
// poses directly instead (as far as their masses and inertias share the error, joint by joint,
// a few passes) closes the gap without touching a velocity, so the velocity solver needs fewer
// iterations for the same gap.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rb::physics_detail {

class AnchorProjection {
 public:
  /// Sets how many passes run over the joints; 0 turns the projection off.
  void SetPasses(int passes) { passes_ = passes > 0 ? passes : 0; }
  int Passes() const { return passes_; }

  /// Projects the world's enabled joints of our own type after its bodies were integrated.
  /// Sleeping, static and kinematic bodies stay where they are.
  void Run(btDynamicsWorld& world);

 private:
  // A moving body's pose while the passes work on it.
  struct Body {
    btRigidBody* body = nullptr;
    btVector3 position;
    btQuaternion rotation;
    btVector3 inverseMass;      // per world axis, its linear factor applied
    btMatrix3x3 inverseInertia;  // world, its angular factor applied on both sides
  };
  struct Joint {
    int a = -1, b = -1;  // into bodies_, -1 for a body that stays put
    btVector3 anchorA, anchorB;  // moving: from the centre of mass in its frame; else world
    btMatrix3x3 inverseBlock;    // impulse per unit of anchor gap, at the poses of the first pass
  };
  int BodyIndex(btRigidBody& body);
  btVector3 Anchor(int body, const btVector3& anchor) const;
  void Push(int body, const btVector3& anchor, const btVector3& impulse);

  // Gaps up to this (m) are left to the velocity rows: projecting every small gap jolts a body
  // held still by stiff drives (it moves without the velocity to show for it), and the joint's
  // own error reduction closes them smoothly.
  static constexpr btScalar kSlop = btScalar(0.003);

  int passes_ = 0;
  std::vector<Body> bodies_;  // this call's, reused; a body's companion id indexes it meanwhile
  std::vector<Joint> joints_;
};

}  // namespace rb::physics_detail
