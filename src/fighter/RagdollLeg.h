#pragma once
// A leg part: its slerp drive follows the fighter's leg controller, stiff while walking, soft while
// standing, softer in the air and limp when the fighter cannot stand.
#include "fighter/LocomotionRules.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rb {

class Animator;
class RagdollPlayer;

class RagdollLeg : public Component {
 public:
  static constexpr const char* kTypeName = "RagdollLeg";

 private:
  Ref<GameObject> legController;
  float forces = 0.0f;  ///< the controller's z angle, −180..180 degrees

 public:
  /// This leg swings the other way (one of the two legs).
  bool invert = false;

 private:
  Ref<RagdollPlayer> rp;
  float defSlerpDriveSpring = 0.0f;
  LegStatus status = LegStatus::Unset;
  Ref<ConfigurableJoint> cj;
  JointDriveSpec jj;

 public:
  /// The status name: "walk", "idle", "offground", "" (limp) or "unset" before the first step.
  std::string_view Status() const { return LegStatusName(status); }
  /// The walking value "LegAnimator" is pulled toward (the fighter's speed measure).
  float LegAnimatorValue() const;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  static void Reflect(Fields<RagdollLeg>& f);
};

}  // namespace rb
