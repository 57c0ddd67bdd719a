/*
 * Shows a mark that faces the camera and rises until its time is up, then hides its renderers.
 * Enabling the object starts the next showing.
 */
#include "weapons/CriticalTextObj.h"

#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"

namespace rb {

void CriticalTextObj::OnCreate() {
  if (GameObject* director = world().FindWithTag("_MainScript")) mainScript = director->GetComponent<MainScript>();
}

void CriticalTextObj::OnEnable() {
  timer = 0.0f;
  start_ = transform().LocalPosition();
  SetShown(true);
}

void CriticalTextObj::SetShown(bool shown) {
  shown_ = shown;
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(shown);
}

void CriticalTextObj::OnFrame() {
  if (!shown_) return;
  if (const MainScript* m = mainScript.Get()) {
    if (const SceneCamera* camera = m->mainCamera.Get()) transform().SetRotation(camera->transform().Rotation());
  }
  const float dt = engine().time().DeltaTime();
  timer += dt;
  // Measured from the start point, not added up: at rise 2, a timer of 0.25 s gives 0.5 m.
  transform().SetLocalPosition(start_ + Vec3(0.0f, rise * timer, 0.0f));
  if (timer >= kShowSeconds) {
    timer = 0.0f;
    // Put back before hiding, because OnEnable takes the current position as the new start and
    // repeated showings would otherwise climb.
    transform().SetLocalPosition(start_);
    SetShown(false);
  }
}

}  // namespace rb
