#pragma once
// The orbit camera. It sits on the orbit rig: each step the rig goes to the point `distance`
// behind the watched fighter's focus along yaw `x` and pitch `y`, which the user turns by dragging
// on the right half of the screen (on a desktop, by moving the mouse over it). The real camera
// body `cam` is placed and aimed from the rig's position by the rig's CameraCollider.
//
// Look input is read only while the look stick's eye icon is shown, and a pointer that is over
// another interface element (a button, a panel) or holds one never turns the camera; a pointer on
// the look stick itself does.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class EventSystem;
class GameObject;
class InputState;
class MainScript;
class Rigidbody;

class CameraController2 : public Component {
 public:
  static constexpr const char* kTypeName = "CameraController2";

  Ref<MainScript> mainScript;
  Ref<GameObject> cam;      ///< the real camera body
  Ref<GameObject> eyeIcon;  ///< first child of the look stick; look input only while it is shown
  Ref<Rigidbody> rb;        ///< the rig's own body, when it has one
  Vec3 targetPosition{0.0f};  ///< smoothed focus point
  float distance = 10.0f;     ///< orbit radius, metres
  float xSpeed = 2.0f;        ///< yaw rate factor
  float ySpeed = 8.0f;        ///< pitch rate factor
  float yMinLimit = -20.0f;   ///< lowest pitch, degrees
  float yMaxLimit = 80.0f;    ///< highest pitch, degrees
  float x = 0.0f;             ///< yaw, degrees; never wrapped
  float y = 0.0f;             ///< pitch, degrees; positive looks down
  bool started = false;
  bool isDesktop = false;
  float slerpSpeed = 10.0f;
  float screenWidth = 0.0f;  ///< pixels
  float speedMultiplier = 0.0f;

  /// Puts the rig and the camera behind the watched fighter at yaw 315 and pitch 15 at once;
  /// nothing while nobody is watched.
  void ResetCamera();
  /// Re-reads the screen width and makes both look rates 2.5 times as fast (a slow device draws
  /// fewer frames, and each one must turn further).
  void LowerGraphic();
  /// `angle` brought once into (−360, 360] from just outside it, then clamped to [min, max].
  [[nodiscard]] static float ClampAngle(float angle, float min, float max);

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  static void Reflect(Fields<CameraController2>& f);

 private:
  void Step(float elapsed);
  void ReadLook(const InputState& input);
  /// False while pointer `pointerId` at `position` (screen pixels) is over an interface element
  /// other than the look stick, or holds one.
  bool LookSees(int pointerId, Vec2 position) const;
  float ScreenWidth() const;

  // The director may switch the camera body rather than the rig; a body shown again starts from
  // a fresh reset too, so no switch ever shows a sweep.
  bool camShown_ = true;
};

}  // namespace rb
