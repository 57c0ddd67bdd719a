#pragma once
// Keeps walls from hiding the watched fighter. It sits on the orbit rig, whose position is where
// the camera would like to be, and moves and aims the real camera body `cam`: with a clear line
// from the fighter's focus to the rig the camera glides to the rig; with an obstacle on that line
// it glides to one unit in front of the obstacle, and when the obstacle is very close behind the
// fighter the aim also moves a little past the fighter so the picture is not all wall. Fighters
// and what they carry never count as obstacles. Every change glides at `slerpSpeed` per second.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class MainScript;

class CameraCollider : public Component {
 public:
  static constexpr const char* kTypeName = "CameraCollider";
  /// Only the default physics layer hides the fighter.
  static constexpr uint32_t kObstacleLayers = 1u << 0;
  /// An obstacle nearer than this to the focus point also shifts the aim.
  static constexpr float kNearObstacle = 1.5f;

  Ref<MainScript> mainScript;
  Ref<GameObject> cam;  ///< the real camera body, moved and aimed
  float slerpSpeed = 15.0f;
  Vec3 addVect{0.0f};  ///< offset of the aim from the focus point

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  static void Reflect(Fields<CameraCollider>& f);

 private:
  /// `moveTime` drives the camera's moves and the growing aim offset, `easeTime` the offset's
  /// return to zero (the game clock, which stands still in stop mode).
  void Step(float moveTime, float easeTime);
};

}  // namespace rb
