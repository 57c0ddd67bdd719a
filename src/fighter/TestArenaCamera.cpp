#include "fighter/TestArenaCamera.h"

#include <algorithm>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace rb {

void TestArenaCamera::OnLateFrame() {
  const GameObject* director = world().FindWithTag(MainScript::kTag);
  const MainScript* m = director ? director->GetComponent<MainScript>() : nullptr;
  const RagdollPlayer* rp = m ? m->mainRP.Get() : nullptr;
  if (!rp || !IsFinite(offset)) return;
  const Vec3 target = rp->transform().Position();
  const float t = std::clamp(follow * engine().time().UnscaledDeltaTime(), 0.0f, 1.0f);
  const Vec3 p = transform().Position() + (target + offset - transform().Position()) * t;
  transform().SetPosition(p);
  // A fixed orientation: the sticks are read in the camera's frame, and a camera that turned to
  // look at a fighter walking sideways would bend that fighter's path.
  transform().SetRotation(LookRotation(-offset));
}

}  // namespace rb
