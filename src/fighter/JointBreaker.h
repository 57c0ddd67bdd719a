#pragma once
// Lets a corpse lose a limb. The fighter's death puts one on every detachable body part (with
// dismemberment on): the part's joint gets a random break force of 3500 to 3999, and a hard blow
// (relative speed over 100) or a damaging volume can break it outright by chance. A broken part is
// tagged "Broken" (hands and other breakers leave it alone) and spills blood when blood is shown.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class ConfigurableJoint;
class MainScript;
class RagdollPlayer;
class Random;

/// A marker on skin parts that must never come off.
class IgnoreJointBreaker : public Component {
 public:
  static constexpr const char* kTypeName = "IgnoreJointBreaker";
  static void Reflect(Fields<IgnoreJointBreaker>&) {}
};

class JointBreaker : public Component {
 public:
  static constexpr const char* kTypeName = "JointBreaker";
  static constexpr const char* kBrokenTag = "Broken";
  static constexpr int kBreakForceMin = 3500;
  static constexpr int kBreakForceMax = 4000;  ///< excluded
  /// A blow must be faster than this (m/s, relative) to tear a part off by chance.
  static constexpr float kHardBlowSpeed = 100.0f;
  /// The odds (1 in n) of a hard blow by anything but a weapon, and of a damaging volume.
  static constexpr int kPlainOdds = 10;

  /// Whether a hard blow with odds of 1 in `n` tears the part off (n ≤ 1 never does).
  [[nodiscard]] static bool BlowBreaks(int n, Random& random);

  void OnFirstFrame() override;
  void OnJointBreak(float force) override;
  void OnCollisionBegin(const Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<JointBreaker>& f);

 private:
  /// The joint is there and `other` may tear the part: not broken, not a fighter's body.
  [[nodiscard]] bool MayBeTornBy(GameObject& other) const;
  void BreakNow();

  Ref<MainScript> mainScript;
  Ref<RagdollPlayer> rp;
  Ref<ConfigurableJoint> cj;
};

}  // namespace rb
