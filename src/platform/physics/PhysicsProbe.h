#pragma once
// A diagnostic component for scenarios and the overlay: after each physics step it records its
// object's height, how far it leans from upright, whether every body below it is finite, and the
// widest gap between the two anchors of any joint in its hierarchy.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class PhysicsProbe : public Component {
 public:
  static constexpr const char* kTypeName = "PhysicsProbe";

  /// World y of the object (m).
  float height = 0.0f;
  /// Angle between the object's up and world up (degrees).
  float tiltDegrees = 0.0f;
  /// Widest anchor separation of the joints on this object and its descendants (m).
  float maxJointGap = 0.0f;
  /// Widest gap seen since the probe started (m).
  float worstJointGap = 0.0f;
  /// True while every body on this object and its descendants has a finite pose.
  bool finite = true;

  void OnPhysicsStep() override;

  static void Reflect(Fields<PhysicsProbe>& f) {
    f("height", &PhysicsProbe::height)("tiltDegrees", &PhysicsProbe::tiltDegrees)("maxJointGap", &PhysicsProbe::maxJointGap)(
        "worstJointGap", &PhysicsProbe::worstJointGap)("finite", &PhysicsProbe::finite);
  }
};

}  // namespace rb
