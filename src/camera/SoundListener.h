#pragma once
// Carries the match's listening object after the watched fighter, gliding there each physics
// step rather than jumping, so sounds are heard from about where the fighter is whichever camera
// shows it. While no fighter is watched it keeps its place. (CameraListener turns it with the
// camera.)
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MathTypes.h"

namespace rb {

class MainScript;

class SoundListener : public Component {
 public:
  static constexpr const char* kTypeName = "SoundListener";
  /// Share of the remaining distance closed per second.
  static constexpr float kGlidePerSecond = 10.0f;

  Ref<MainScript> mainScript;
  Vec3 velocity{0.0f};

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  static void Reflect(Fields<SoundListener>& f);
};

}  // namespace rb
