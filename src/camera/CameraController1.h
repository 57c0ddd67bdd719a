#pragma once
// The fixed-angle follow camera. The component sits on the camera object, a child of a pivot; it
// moves only the pivot, which glides after the watched fighter, so the camera keeps the offset and
// angle the scene gives it under the pivot. While it is the active camera, the arena pieces under
// `blockingObj` that would hide the fighter from this angle are drawn as shadows only.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class MainScript;

class CameraController1 : public Component {
 public:
  static constexpr const char* kTypeName = "CameraController1";

  Ref<MainScript> mainScript;
  Vec3 targetPosition{0.0f};  ///< the watched fighter's position plus 1 unit up
  bool started = false;
  Ref<GameObject> blockingObj;  ///< parent of the pieces hidden while this camera is active
  float slerpSpeed = 10.0f;

  /// Puts the pivot on the watched fighter at once; nothing while nobody is watched.
  void ResetCamera();

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  static void Reflect(Fields<CameraController1>& f);

 private:
  /// The object this component moves: the camera's parent, or the camera itself without one.
  Transform& Pivot() const;
  void Follow(float elapsed, const Vec3& shakeInTarget);
  void SetBlockersShadowOnly(bool shadowOnly);
};

}  // namespace rb
