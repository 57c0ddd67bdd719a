/*
 * Eases the camera's local position each frame towards a target worked out from the preview's
 * current scale, so a change of skin size glides into view.
 */
#include "camera/MenuCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "state/GameData.h"

namespace rb {

Vec3 MenuCamera::Target(const Vec3& rest, const Vec3& s) {
  if (s == Vec3(1.0f)) return rest;
  // A scale of 1.5 on each axis moves the target by (1, 0.5, -2.5) from rest.
  return {rest.x + 2.0f * (s.x - 1.0f), rest.y + (s.y - 1.0f), rest.z - 5.0f * (s.z - 1.0f)};
}

void MenuCamera::OnFirstFrame() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  if (const GameData* g = gameData.Get()) screenMultiplier2 = Vec3(0.0f, 0.0f, g->screenMultiplier);
}

void MenuCamera::OnFrame() {
  const GameObject* preview = ragdollStatic.Get();
  const Vec3 scale = preview ? preview->transform().LocalScale() : Vec3(1.0f);
  Transform& t = gameObject().transform();
  const Vec3 target = Target(screenMultiplier2, scale);
  // Without the clamp, a frame longer than 0.2 s would carry the camera past its target.
  const float blend = std::clamp(engine().time().DeltaTime() * 5.0f, 0.0f, 1.0f);
  t.SetLocalPosition(t.LocalPosition() + (target - t.LocalPosition()) * blend);
}

}  // namespace rb
