#pragma once
// The stiffness switch of a trunk or arm part: it goes limp while its fighter is knocked out or
// dead, keeps its stiffness while the fighter bends to pick something up, and stiffens on waking.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rb {

class RagdollPlayer;

class RagdollPart : public Component {
 public:
  static constexpr const char* kTypeName = "RagdollPart";

  Ref<RagdollPlayer> rp;         ///< the fighter at the root of the hierarchy
  Ref<ConfigurableJoint> cj;     ///< this part's joint
  JointDriveSpec jj;             ///< the joint's slerp drive as read on the first frame
  float defSlerpDriveSpring = 0.0f;
  bool isEnabled = false;        ///< relaxed (spring 0)

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<RagdollPart>& f);
};

}  // namespace rb
