/*
 * Keeps the camera's pivot at a point one unit above the watched fighter. ResetCamera puts it
 * there at once, on the first frame and at each later enable, while Follow glides it there, from
 * the physics step in normal play and from the frame callback in stop mode. Enabling and disabling
 * also switch the blocking pieces between shadow-only and normal drawing.
 */
#include "camera/CameraController1.h"

#include "camera/CameraMath.h"
#include "camera/DirectorLookup.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameData.h"

namespace rb {

namespace {
const Vec3 kFocusLift{0.0f, 1.0f, 0.0f};
}

Transform& CameraController1::Pivot() const {
  GameObject* parent = gameObject().Parent();
  return parent ? parent->transform() : transform();
}

void CameraController1::OnFirstFrame() {
  if (!mainScript) mainScript = FindMainScript(world());
  // A shorter canvas (a taller screen) leaves less picture above and below, so the camera closes in.
  if (const GameData* data = FindGameData(world(), mainScript.Get()))
    transform().SetPosition(transform().Position() + transform().Forward() * (2.0f * data->screenMultiplier));
  slerpSpeed = 10.0f;
  ResetCamera();
  started = true;
}

void CameraController1::ResetCamera() {
  const GameObject* target = WatchedTarget(mainScript.Get());
  if (!target) return;
  targetPosition = target->transform().Position() + kFocusLift;
  Pivot().SetPosition(targetPosition);
}

void CameraController1::Follow(float elapsed, const Vec3& shakeInTarget) {
  const GameObject* target = WatchedTarget(mainScript.Get());
  if (!target) return;
  // Both callers have already checked mainScript, so it is read here without a test.
  const Vec3 shaking = mainScript->shaking;
  targetPosition = target->transform().Position() + kFocusLift + shakeInTarget;
  Transform& pivot = Pivot();
  // With 0.02 s elapsed and speed 10 the interpolation amount is 0.2.
  pivot.SetPosition(SlerpPosition(pivot.Position(), targetPosition + shaking, elapsed * slerpSpeed));
}

void CameraController1::OnPhysicsStep() {
  if (!mainScript || mainScript->stopMode) return;
  Follow(engine().time().FixedDeltaTime(), Vec3(0.0f));
}

void CameraController1::OnFrame() {
  if (!mainScript || !mainScript->stopMode) return;
  // No physics step runs while time stands still, so the camera follows on the real clock; the
  // target then carries the shake as well as the glide does.
  Follow(engine().time().UnscaledDeltaTime(), mainScript->shaking);
}

void CameraController1::SetBlockersShadowOnly(bool shadowOnly) {
  const GameObject* blockers = blockingObj.Get();
  if (!blockers) return;
  // Only direct children with a MeshRenderer of their own are switched; pieces nested deeper keep
  // their mode.
  for (const GameObject* piece : blockers->Children()) {
    if (MeshRenderer* r = piece->GetComponent<MeshRenderer>()) r->shadowMode = shadowOnly ? ShadowMode::ShadowsOnly : ShadowMode::On;
  }
}

void CameraController1::OnEnable() {
  // An enable before the first frame skips the reset, since mainScript may not have been looked up
  // yet; OnFirstFrame then does the reset itself.
  if (started) ResetCamera();
  SetBlockersShadowOnly(true);
}

// The pieces come back as ShadowMode::On, whatever mode they had before.
void CameraController1::OnDisable() { SetBlockersShadowOnly(false); }

void CameraController1::Reflect(Fields<CameraController1>& f) {
  using C = CameraController1;
  f("mainScript", &C::mainScript)("targetPosition", &C::targetPosition)("started", &C::started)(
      "blockingObj", &C::blockingObj)("slerpSpeed", &C::slerpSpeed);
  f.Op("ResetCamera", &C::ResetCamera);
}

}  // namespace rb
