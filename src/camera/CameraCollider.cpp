/*
 * Casts a line from a point above the watched fighter to the orbit rig, glides the real camera to
 * the rig or to the obstacle, then turns it toward the focus. Step does all of this; the physics
 * step drives it in normal play and the frame callback in stop mode, so the two never both move
 * the camera for the same state.
 */
#include "camera/CameraCollider.h"

#include <optional>

#include "camera/CameraMath.h"
#include "camera/DirectorLookup.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace rb {

namespace {
const Vec3 kFocusLift{0.0f, 1.4f, 0.0f};
constexpr const char* kFighterTag = "Player";

bool IsObstacle(const std::optional<RaycastHit>& hit) {
  if (!hit) return false;
  GameObject* object = hit->gameObject.Get();
  return object && !object->Root().CompareTag(kFighterTag);
}
}  // namespace

void CameraCollider::OnFirstFrame() {
  if (!mainScript) mainScript = FindMainScript(world());
  // Replaces any speed the reflected data supplied.
  slerpSpeed = 15.0f;
}

void CameraCollider::Step(float moveTime, float easeTime) {
  const GameObject* target = WatchedTarget(mainScript.Get());
  GameObject* body = cam.Get();
  if (!target || !body) return;
  Transform& camera = body->transform();
  const Vec3 fighter = target->transform().Position();
  const Vec3 focus = fighter + kFocusLift;
  const Vec3 wanted = transform().Position();
  const Vec3 shaking = mainScript->shaking;
  // The interpolation amount for this step: 0.02 s at speed 15 gives 0.3.
  const float tMove = moveTime * slerpSpeed;
  const float tEase = easeTime * slerpSpeed;

  std::optional<RaycastHit> hit;
  if (PhysicsSystem* physics = engine().Service<PhysicsSystem>()) hit = physics->LineCast(focus, wanted, kObstacleLayers);
  if (IsObstacle(hit)) {
    const Vec3 away = camera.Position() - fighter;
    // The vector points from the fighter to the camera, so its negative carries the aim up to 1.5
    // units past the fighter. The length test keeps normalize from dividing by zero.
    if (hit->distance < kNearObstacle && glm::length(away) > 1e-6f)
      addVect = SlerpPosition(addVect, -kNearObstacle * glm::normalize(away), tMove);
    else
      addVect = SlerpPosition(addVect, Vec3(0.0f), tEase);
    // Forward is still the direction of the previous aim, because the rotation is set only after
    // this move.
    camera.SetPosition(SlerpPosition(camera.Position(), hit->point + camera.Forward() + shaking, tMove));
  } else {
    addVect = SlerpPosition(addVect, Vec3(0.0f), tEase);
    camera.SetPosition(SlerpPosition(camera.Position(), wanted + shaking, tMove));
  }
  const Vec3 aim = focus + addVect - camera.Position();
  if (glm::length(aim) > 1e-6f) camera.SetRotation(LookRotation(aim));
}

void CameraCollider::OnPhysicsStep() {
  if (!mainScript || mainScript->stopMode) return;
  const float step = engine().time().FixedDeltaTime();
  Step(step, step);
}

void CameraCollider::OnFrame() {
  if (!mainScript || !mainScript->stopMode) return;
  Step(engine().time().UnscaledDeltaTime(), engine().time().DeltaTime());
}

void CameraCollider::Reflect(Fields<CameraCollider>& f) {
  using C = CameraCollider;
  f("mainScript", &C::mainScript)("cam", &C::cam)("slerpSpeed", &C::slerpSpeed)("addVect", &C::addVect);
}

}  // namespace rb
