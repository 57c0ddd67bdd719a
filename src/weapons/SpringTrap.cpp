#include "weapons/SpringTrap.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ItemParts.h"
#include "weapons/TouchedFighter.h"

namespace rb {

namespace {
// How far the spring shoots out of its base when it goes off (its y scale grows by this factor).
constexpr float kSprungStretch = 4.0f;
}  // namespace

void SpringTrap::OnFrame() {
  const float dt = engine().time().DeltaTime();
  if (isSprung) {
    timer += dt;
    if (timer >= spentSeconds) world().Destroy(gameObject());
    return;
  }
  isArmed = ArmWhenLetGo(gameObject(), dt, armDelay, timer);
}

void SpringTrap::OnTriggerEnter(Collider& other) {
  if (!isArmed || isSprung) return;
  RagdollPlayer* stepper = TouchedFighter(other);
  if (!stepper || stepper->isDead) return;
  isSprung = true;
  timer = 0.0f;
  if (AudioSource* boing = gameObject().GetComponent<AudioSource>()) boing->Play();
  stepper->ForceSleep();
  // The whole body goes up together: the limp root alone weighs too little to lift the parts.
  const Vec3 up(0.0f, launchSpeed, 0.0f);
  if (Rigidbody* body = stepper->rb.Get()) body->AddForce(up, ForceMode::VelocityChange);
  if (const GameObject* skin = stepper->activeSkin.Get()) {
    for (GameObject* part : skin->Children())
      if (Rigidbody* body = part->GetComponent<Rigidbody>()) body->AddForce(up, ForceMode::VelocityChange);
  }
  if (GameObject* s = spring.Get()) {
    Transform& t = s->transform();
    const Vec3 scale = t.LocalScale();
    t.SetLocalScale(Vec3(scale.x, scale.y * kSprungStretch, scale.z));
    t.SetLocalPosition(t.LocalPosition() + Vec3(0.0f, scale.y * (kSprungStretch - 1.0f) * 0.5f, 0.0f));
  }
}

}  // namespace rb
