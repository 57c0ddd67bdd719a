#pragma once
// Platform-private: the configurable joint as a Bullet constraint. Locks and limits come from
// Bullet's six-axis constraint; the drives are extra solver rows appended to its own.
//
// Why the drives are rows of our own: an explicit spring torque (k·error applied as a force
// before the step) is unstable once h²k/I grows past a few, and a 2 kg limb with a 5000 spring
// sits at h²k/I ≈ 70 at h = 0.02 s. Bullet's own six-axis spring either clamps the stiffness to
// I/(16h²) (about 3 for that limb, so the limb sags) or, unclamped, is not a force law at all
// (it sets a velocity target bounded by the force, so small inertias act as if they weighed 1).
// Each drive axis is therefore written as an implicit (backward Euler) spring-damper, i.e. a
// soft constraint row:  J·v' + γλ = b  with  γ = 1/(h(hk + c)),  b = -(k·x - c·u*)/(hk + c).
// That is unconditionally stable for any spring and is solved together with the joint's other
// rows, so chains of stiff limbs stay coupled correctly.
//
// Bullet's joint rows take the softness as a multiple of the row's effective mass and step
// with 1/A rather than 1/(A + γ), which only converges while γ·M < 1. DriveSolver rewrites our
// rows after set-up into the proper form, 1/(A + γ), so any spring or damper stays exact. Under
// a plain Bullet solver the softness is clamped to kMaxSoftCfm with b scaled to keep the spring
// exact, which only adds damping to drives that are weak for their inertia.
// See README.md in this folder for the measurements behind these choices.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#include <array>

namespace rb::physics_detail {

/// Spring (N/m or N·m/rad), damper (N·s/m or N·m·s/rad) and force limit (N or N·m) of a drive.
struct DriveParams {
  btScalar spring = 0;
  btScalar damper = 0;
  btScalar maxForce = BT_LARGE_FLOAT;
  bool IsActive() const { return spring > 0 || damper > 0; }
};

/// Joint between body A ("the body") and body B ("the connected body", Bullet's fixed body for
/// the world). Joint space is frame A: targets describe where frame B is as seen from frame A,
/// relative to the pose in which the frames coincided (identity / zero = the built pose).
class ConfigurableConstraint final : public btGeneric6DofSpring2Constraint {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  /// Largest softness (γ times effective mass) written for a plain Bullet solver.
  static constexpr btScalar kMaxSoftCfm = btScalar(0.5);
  /// Marks our constraints among Bullet's (btTypedConstraint user constraint type).
  static constexpr int kUserType = 0x52424a54;

  /// frameInA / frameInB: joint frames in each body's centre-of-mass frame.
  ConfigurableConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                         const btTransform& frameInB);

  /// Position drive along joint axis `axis` (0..2) toward the target position.
  void SetLinearDrive(int axis, const DriveParams& drive) { linearDrive_[axis] = drive; }
  const DriveParams& LinearDrive(int axis) const { return linearDrive_[axis]; }
  /// Rotation drive toward the target rotation, acting about the rotation error's axis.
  void SetSlerpDrive(const DriveParams& drive) { slerpDrive_ = drive; }
  const DriveParams& SlerpDrive() const { return slerpDrive_; }

  /// Offset of frame B's origin from frame A's, in frame A's axes (m).
  void SetTargetPosition(const btVector3& p) { targetPosition_ = p; }
  /// Rate of that offset (m/s).
  void SetTargetVelocity(const btVector3& v) { targetVelocity_ = v; }
  /// Rotation of frame B seen from frame A (unit quaternion).
  void SetTargetRotation(const btQuaternion& q) { targetRotation_ = q; }
  /// Angular velocity of B relative to A in frame A's axes (rad/s).
  void SetTargetAngularVelocity(const btVector3& w) { targetAngularVelocity_ = w; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;

  /// Rewrites this constraint's drive rows, set up by Bullet from getInfo2, as exact soft rows.
  /// `rows` points at the constraint's first solver row.
  void SoftenSolverRows(btSolverConstraint* rows) const;

  /// Whether the anchor projection after the step may move this joint's bodies (AnchorProjection.h).
  void SetProjectable(bool projectable) { projectable_ = projectable; }
  bool Projectable() const { return projectable_; }

  /// Angular stop rows in this step's solve (for tests and measurements).
  int StopRows() const { return stopCount_; }
  /// Off: Bullet writes both rows of every ranged angular limit every step, as it would
  /// without us (tests compare the two).
  void SetStopRowsOnDemand(bool onDemand) { stopRowsOnDemand_ = onDemand; }

 private:
  // One drive row, prepared in getInfo1 (which knows the poses) and written in getInfo2
  // (which knows the step).
  struct DriveRow {
    btVector3 linA, angA, linB, angB;
    btScalar invEffectiveMass = 0;
    btScalar error = 0;           // row coordinate minus its target
    btScalar targetVelocity = 0;  // wanted J·v
    btScalar spring = 0;
    btScalar damper = 0;
    btScalar maxForce = 0;
    btScalar gamma = 0;    // compliance of the implicit spring-damper (1/(h(hk + c)))
    btScalar bias = 0;     // its velocity target b
    btScalar written = 0;  // the target handed to Bullet (b, or scaled for a clamped softness)
  };

  // One side of a ranged angular limit, written as Bullet's own stop row would be.
  struct StopRow {
    int axis = 0;
    int side = 0;  // 0: the lower stop, 1: the upper
  };

  // Chooses this step's stop rows; returns how many rows Bullet counted for the limits it took.
  int PrepareStopRows();
  // Bullet's per-axis flags (which of its parameters the axis overrides) for angular axis `axis`.
  int AngularFlags(int axis) const;
  btScalar StopErp(int axis, btScalar worldErp) const;
  void WriteStopRow(const StopRow& stop, btConstraintInfo2* info, int row, btScalar worldCfm) const;
  void PrepareDriveRows();
  void AddRow(const btVector3& linA, const btVector3& angA, const btVector3& linB,
              const btVector3& angB, btScalar error, btScalar targetVelocity, btScalar spring,
              const DriveParams& drive);

  std::array<DriveParams, 3> linearDrive_{};
  DriveParams slerpDrive_{};
  btVector3 targetPosition_{0, 0, 0};
  btVector3 targetVelocity_{0, 0, 0};
  btQuaternion targetRotation_ = btQuaternion::getIdentity();
  btVector3 targetAngularVelocity_{0, 0, 0};

  // Bullet gives a ranged angular limit two rows every step, one per stop, though a stop far
  // from the joint's angle takes no impulse: half of a fighter's joint rows did nothing but
  // cost solver time. Stops are therefore written by us and only while one could act this step
  // (see PrepareStopRows), ahead of Bullet's rows as Bullet orders them. Joints to the world
  // keep Bullet's rows: its linear rows read the angular stops there.
  static constexpr btScalar kStopSpeedFactor = btScalar(2);
  static constexpr btScalar kStopSpeedMargin = btScalar(2);  // rad/s
  std::array<StopRow, 6> stops_{};
  bool stopRowsOnDemand_ = true;
  bool projectable_ = true;
  int stopCount_ = 0;
  btScalar stopErp_ = btScalar(0.2);                // the world's, as of the last solve
  btScalar stopStep_ = btScalar(1) / btScalar(60);  // the last solve's step

  std::array<DriveRow, 6> rows_{};
  int rowCount_ = 0;
  int baseRows_ = 0;  // Bullet's rows, after the stop rows
};

}  // namespace rb::physics_detail
