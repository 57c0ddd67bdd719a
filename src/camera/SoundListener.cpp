/*
 * Finds the director by tag unless a reference is already set, then moves this object a share of
 * the way to the director's `camTarget`. The target is read afresh each step, so a change of
 * watched fighter becomes a glide.
 */
#include "camera/SoundListener.h"

#include <algorithm>

#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace rb {

void SoundListener::Reflect(Fields<SoundListener>& f) {
  f("mainScript", &SoundListener::mainScript)("velocity", &SoundListener::velocity);
}

void SoundListener::OnFirstFrame() {
  if (!mainScript) {
    if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  }
}

void SoundListener::OnPhysicsStep() {
  const MainScript* director = mainScript.Get();
  const GameObject* target = director ? director->camTarget.Get() : nullptr;
  if (!target) return;
  Transform& t = gameObject().transform();
  // A 0.02 s step closes a fifth of the gap.
  const float blend = std::clamp(engine().time().FixedDeltaTime() * kGlidePerSecond, 0.0f, 1.0f);
  t.SetPosition(t.Position() + (target->transform().Position() - t.Position()) * blend);
}

}  // namespace rb
