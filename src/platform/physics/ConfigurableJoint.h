#pragma once
// A joint of six configurable axes between its object's Rigidbody and `connectedBody` (or the
// world). Joint space is the body's joint frame: x = `axis`, y = `secondaryAxis`, z = x × y, at
// `anchor` (all local to the body, scaled with the object). Joint space describes where the
// connected body is as seen from the body, measured from the pose when the joint is made:
// identity / zero targets mean "the built pose". So a targetRotation of -90° about x turns the
// body +90° about its joint x relative to the connected body, and a targetPosition of (0, 5, 0)
// asks the body to sit 5 m below the connected anchor. Drives are solved implicitly in the solver
// (stable for any stiffness at the 0.02 s step). The two bodies do not collide with each other
// unless `enableCollision`.
//
// Motions are "Free", "Limited" or "Locked"; limits in metres (linear, symmetric) and degrees.
#include <string>

#include "platform/physics/Joint.h"

namespace rb {

/// A spring-damper drive (N/m and N·s/m for position drives, N·m/rad and N·m·s/rad for slerp).
struct JointDriveSpec {
  float spring = 0.0f;
  float damper = 0.0f;
  float maximumForce = kPhysicsInfinity;

  static void Reflect(Fields<JointDriveSpec>& f) {
    f("spring", &JointDriveSpec::spring)("damper", &JointDriveSpec::damper)("maximumForce", &JointDriveSpec::maximumForce);
  }
  friend bool operator==(const JointDriveSpec&, const JointDriveSpec&) = default;
};

class ConfigurableJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "ConfigurableJoint";

  Vec3 anchor{0.0f};  ///< local to the body
  Vec3 axis{1.0f, 0.0f, 0.0f};
  Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
  /// True: the connected anchor is wherever the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{0.0f};  ///< local to the connected body (world space for the world)

  std::string xMotion = "Locked";
  std::string yMotion = "Locked";
  std::string zMotion = "Locked";
  std::string angularXMotion = "Free";
  std::string angularYMotion = "Free";
  std::string angularZMotion = "Free";
  float linearLimit = 0.0f;          ///< m either way on Limited linear axes
  float lowAngularXLimit = -45.0f;   ///< degrees
  float highAngularXLimit = 45.0f;   ///< degrees
  float angularYLimit = 45.0f;       ///< degrees either way (below 90)
  float angularZLimit = 45.0f;       ///< degrees either way

  JointDriveSpec xDrive;
  JointDriveSpec yDrive;  ///< the vertical position drive
  JointDriveSpec zDrive;
  Vec3 targetPosition{0.0f};
  Vec3 targetVelocity{0.0f};
  JointDriveSpec slerpDrive;
  Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 targetAngularVelocity{0.0f};
  bool enableCollision = false;

  static void Reflect(Fields<ConfigurableJoint>& f) {
    using J = ConfigurableJoint;
    f.Inherit<Joint>()("anchor", &J::anchor)("axis", &J::axis)("secondaryAxis", &J::secondaryAxis)(
        "autoConfigureConnectedAnchor", &J::autoConfigureConnectedAnchor)("connectedAnchor", &J::connectedAnchor)(
        "xMotion", &J::xMotion)("yMotion", &J::yMotion)("zMotion", &J::zMotion)("angularXMotion", &J::angularXMotion)(
        "angularYMotion", &J::angularYMotion)("angularZMotion", &J::angularZMotion)("linearLimit", &J::linearLimit)(
        "lowAngularXLimit", &J::lowAngularXLimit)("highAngularXLimit", &J::highAngularXLimit)(
        "angularYLimit", &J::angularYLimit)("angularZLimit", &J::angularZLimit)("xDrive", &J::xDrive)(
        "yDrive", &J::yDrive)("zDrive", &J::zDrive)("targetPosition", &J::targetPosition)(
        "targetVelocity", &J::targetVelocity)("slerpDrive", &J::slerpDrive)("targetRotation", &J::targetRotation)(
        "targetAngularVelocity", &J::targetAngularVelocity)("enableCollision", &J::enableCollision);
  }

 protected:
  PhysicsResult<JointId> Create(PhysicsWorld& world, BodyId body, BodyId connected) override;
  void Push(PhysicsWorld& world) override;

 private:
  /// What the world holds of the fields that may change while the joint lives.
  struct Shadow {
    std::array<JointDriveSpec, 3> drives{};
    JointDriveSpec slerp;
    Vec3 targetPosition{0.0f};
    Vec3 targetVelocity{0.0f};
    Quat targetRotation{1, 0, 0, 0};
    Vec3 targetAngularVelocity{0.0f};
    std::array<std::string, 6> motions;
    std::array<float, 5> limits{};
  } shadow_;
};

/// Reads "Free", "Limited" or "Locked"; false for anything else.
[[nodiscard]] bool ParseJointMotion(const std::string& text, JointMotion& out);

}  // namespace rb
