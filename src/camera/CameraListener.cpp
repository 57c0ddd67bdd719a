#include "camera/CameraListener.h"

#include "camera/DirectorLookup.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/render/SceneCamera.h"

namespace rb {

void CameraListener::OnFirstFrame() {
  if (!mainScript) mainScript = FindMainScript(world());
}

void CameraListener::OnLateFrame() {
  // The director's choice first; the drawn camera when the director has not chosen yet.
  const SceneCamera* camera = mainScript ? mainScript->mainCamera.Get() : nullptr;
  if (!camera || !camera->IsActiveAndEnabled()) camera = SceneCamera::Main(engine());
  if (camera) transform().SetRotation(camera->transform().Rotation());
  if (!followTarget) return;
  if (const GameObject* target = WatchedTarget(mainScript.Get())) transform().SetPosition(target->transform().Position());
}

}  // namespace rb
