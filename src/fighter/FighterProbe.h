#pragma once
// A diagnostic for scenarios: after each physics step it measures one fighter: how often its upper
// trunk stands within 30° of upright, how far its root has gone on the ground plane and how high it
// has risen since the probe was reset, its heading, and whether every transform of it is finite.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class RagdollPlayer;

class FighterProbe : public Component {
 public:
  static constexpr const char* kTypeName = "FighterProbe";

  Ref<RagdollPlayer> target;
  /// Physics steps measured since the reset, and those with the upper trunk within 30°.
  int steps = 0;
  int uprightSteps = 0;
  /// uprightSteps / steps (1 before any step).
  float uprightRatio = 1.0f;
  /// Ground-plane distance of the root from where it was at the reset (m), and the farthest.
  float distance = 0.0f;
  float maxDistance = 0.0f;
  /// Highest rise of the root above its height at the reset (m).
  float maxRise = 0.0f;
  /// The root's heading (Euler y, degrees) and the upper trunk's lean (degrees).
  float heading = 0.0f;
  float tilt = 0.0f;
  /// Root position x, y, z (m).
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  /// Every transform of the fighter stayed finite.
  bool finite = true;

  /// Starts measuring afresh from the fighter's current pose.
  void Reset();

  void OnPhysicsStep() override;
  static void Reflect(Fields<FighterProbe>& f);

 private:
  bool started_ = false;
  Vec3 origin_{0.0f};
};

}  // namespace rb
