/*
 * Holds a yaw and a pitch and places the rig on an orbit around a smoothed focus point. The first
 * frame derives the look rates from the game settings, finds the eye icon and freezes the body's
 * rotation, then resets. From then on Step runs from the physics step or, in stop mode, from the
 * frame callback: it glides the focus, lets ReadLook turn the angles for pointers that LookSees
 * accepts, and sets the rig's position. The rig's rotation is written only by a reset.
 */
#include "camera/CameraController2.h"

#include <algorithm>

#include "camera/CameraMath.h"
#include "camera/DirectorLookup.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderWorld.h"
#include "platform/system/AppServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"

namespace rb {

namespace {
const Vec3 kFocusLift{0.0f, 1.4f, 0.0f};
const Vec3 kResetAngles{15.0f, -45.0f, 0.0f};
constexpr float kDesktopLookFactor = 0.5f;
constexpr float kTouchLookFactor = 0.02f;
constexpr float kDefaultScreenWidth = 1920.0f;
}  // namespace

// Wraps at most once. With limits -20 and 80, 370 becomes 10 and stays there, while 800 becomes
// 440 and is clamped to 80.
float CameraController2::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

float CameraController2::ScreenWidth() const {
  // The renderer's size comes first, the interface's second, and 1920 stands in when neither
  // service exists.
  if (const RenderWorld* render = engine().Service<RenderWorld>()) return static_cast<float>(render->ScreenSize().x);
  if (const UiSystem* ui = UiSystem::Of(engine())) return static_cast<float>(ui->ScreenSize().x);
  return kDefaultScreenWidth;
}

void CameraController2::LowerGraphic() {
  screenWidth = ScreenWidth();
  // Multiplies the current rates, so a second call speeds them up again, and the call must come
  // after OnFirstFrame has assigned them.
  xSpeed *= 2.5f;
  ySpeed *= 2.5f;
}

void CameraController2::OnFirstFrame() {
  if (!mainScript) mainScript = FindMainScript(world());
  const GameData* data = FindGameData(world(), mainScript.Get());
  // Shortens the orbit in place: a distance of 10 and a screenMultiplier of 1 leave 9.
  if (data) distance -= data->screenMultiplier;
  screenWidth = ScreenWidth();
  slerpSpeed = 10.0f;
  if (data) {
    switch (data->cameraSetting) {
      case 0: speedMultiplier = 1.0f; break;
      case 1: speedMultiplier = 1.5f; break;
      case 2: speedMultiplier = 0.5f; break;
      default: break;
    }
    // At a frame rate of 60 and multiplier 1 the rates are 1.2 for yaw and 6 for pitch;
    // LowerGraphic then raises them to 3 and 15.
    xSpeed = data->appFrameRate / 50.0f * speedMultiplier;
    ySpeed = data->appFrameRate / 10.0f * speedMultiplier;
    if (data->graphicSetting == 1) LowerGraphic();
  }
  const GameCanvas* canvas = mainScript ? mainScript->gameCanvas.Get() : nullptr;
  const Joystick* look = canvas ? canvas->vj4.Get() : nullptr;
  if (look && look->gameObject().ChildCount() > 0) eyeIcon = look->gameObject().Child(0);
  const AppServices* app = engine().Service<AppServices>();
  isDesktop = app && app->Device() == AppServices::DeviceType::Desktop;
  if (!rb) rb = gameObject().GetComponent<Rigidbody>();
  if (Rigidbody* body = rb.Get()) {
    // Keeps physics from turning the rig away from the angles the reset gave it.
    body->freezeRotationX = true;
    body->freezeRotationY = true;
    body->freezeRotationZ = true;
  }
  ResetCamera();
  started = true;
}

void CameraController2::OnEnable() {
  if (started) ResetCamera();
}

void CameraController2::ResetCamera() {
  const GameObject* target = WatchedTarget(mainScript.Get());
  if (!target) return;
  targetPosition = target->transform().Position() + kFocusLift;
  transform().SetEulerAngles(kResetAngles);
  // Reads the angles back from the transform, so the yaw of -45 enters x as 315.
  const Vec3 angles = transform().EulerAngles();
  x = angles.y;
  y = angles.x;
  const Vec3 orbit = OrbitPosition(targetPosition, x, y, distance);
  transform().SetPosition(orbit);
  if (GameObject* body = cam.Get()) {
    body->transform().SetPosition(orbit);
    // One of the two may hang from the other; placing the rig again leaves both on the orbit.
    transform().SetPosition(orbit);
  }
}

bool CameraController2::LookSees(int pointerId, Vec2 position) const {
  const UiSystem* ui = UiSystem::Of(engine());
  // Without an interface no element can claim the pointer, so it counts as look input.
  if (!ui) return true;
  // The look pad is itself an interface element: a pointer on it, or holding it, is look input.
  const GameCanvas* canvas = mainScript ? mainScript->gameCanvas.Get() : nullptr;
  const Joystick* look = canvas ? canvas->vj4.Get() : nullptr;
  // The position does not matter while this pointer holds the stick, so a drag that slides off the
  // pad still counts.
  if (look && look->IsPressed() && look->PointerId() == pointerId) return true;
  // The event system routes this frame's pointers only after the physics steps, so the element
  // under the pointer is looked up here; a pointer off every element may still hold a control.
  const std::vector<UiHit> hits = ui->Events().RaycastAll(position);
  if (hits.empty()) return !ui->Events().IsPointerOverUI(pointerId);
  const GameObject* top = hits.front().object;
  return look && top && (top == &look->gameObject() || top->IsChildOf(look->gameObject()));
}

void CameraController2::ReadLook(const InputState& input) {
  const float half = screenWidth * 0.5f;
  if (isDesktop) {
    if (input.MousePosition().x <= half || !LookSees(kMousePointerId, input.MousePosition())) return;
    // Yaw scales with the orbit radius and pitch does not: at xSpeed 1.2 and distance 10, an axis
    // value of 1 turns the yaw by 6 degrees.
    x += input.MouseAxisX() * xSpeed * distance * kDesktopLookFactor;
    y -= input.MouseAxisY() * ySpeed * kDesktopLookFactor;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    return;
  }
  for (const Touch& touch : input.Touches()) {
    // Each touch is judged by itself, so one on a button does not block another, and the deltas of
    // several accepted touches add up.
    if (touch.position.x <= half || !LookSees(touch.id, touch.position)) continue;
    x += touch.delta.x * xSpeed * distance * kTouchLookFactor;
    y -= touch.delta.y * ySpeed * kTouchLookFactor;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
}

void CameraController2::Step(float elapsed) {
  const GameObject* target = WatchedTarget(mainScript.Get());
  if (!target) return;
  // While the camera body is hidden the whole step is skipped, so focus and angles stand still;
  // the first step after it is shown resets before it glides.
  if (const GameObject* body = cam.Get()) {
    const bool shown = body->ActiveInHierarchy();
    if (!shown) {
      camShown_ = false;
      return;
    }
    if (!camShown_) {
      camShown_ = true;
      ResetCamera();
    }
  }
  targetPosition = SlerpPosition(targetPosition, target->transform().Position() + kFocusLift, elapsed * slerpSpeed);
  const GameObject* icon = eyeIcon.Get();
  if (icon && icon->ActiveInHierarchy()) {
    if (const InputState* input = engine().Service<InputState>()) ReadLook(*input);
  }
  // The rig is placed outright. The smoothing lies in targetPosition alone, so a turn acts at once
  // while following stays soft.
  transform().SetPosition(OrbitPosition(targetPosition, x, y, distance));
}

void CameraController2::OnPhysicsStep() {
  if (!mainScript || mainScript->stopMode) return;
  Step(engine().time().FixedDeltaTime());
}

void CameraController2::OnFrame() {
  if (!mainScript || !mainScript->stopMode) return;
  // Unscaled time keeps the orbit following while the game clock stands still.
  Step(engine().time().UnscaledDeltaTime());
}

void CameraController2::Reflect(Fields<CameraController2>& f) {
  using C = CameraController2;
  f("mainScript", &C::mainScript)("cam", &C::cam)("eyeIcon", &C::eyeIcon)("rb", &C::rb)("targetPosition", &C::targetPosition)(
      "distance", &C::distance)("xSpeed", &C::xSpeed)("ySpeed", &C::ySpeed)("yMinLimit", &C::yMinLimit)(
      "yMaxLimit", &C::yMaxLimit)("x", &C::x)("y", &C::y)("started", &C::started)("isDesktop", &C::isDesktop)(
      "slerpSpeed", &C::slerpSpeed)("screenWidth", &C::screenWidth)("speedMultiplier", &C::speedMultiplier);
  f.Op("ResetCamera", &C::ResetCamera);
  f.Op("LowerGraphic", &C::LowerGraphic);
}

}  // namespace rb
