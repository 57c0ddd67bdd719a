/*
 * Applies a projectile's side effects when it enters a trigger contact. An enemy fighter goes to
 * AffectFighter, which tries one effect by chance; the air push is separate and can follow it in
 * the same contact. Effects need a known owner, because the team comparison depends on it.
 */
#include "weapons/BulletType.h"

#include "fighter/RagdollPlayer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"
#include "state/WeaponMainInfo.h"
#include "weapons/Bubble.h"
#include "weapons/Poison.h"
#include "weapons/WeaponOwner.h"

namespace rb {

namespace {

const Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Odds of 5 mean one chance in five. Odds of 1 or less succeed without drawing a number.
bool Draw(int odds) { return odds <= 1 || GlobalRandom().Chance(odds); }

// The poison's look also drains the fighter's health, crediting the gun's owner.
void AimPoison(GameObject& poison, RagdollPlayer& target, RagdollPlayer* ownedBy) {
  if (Poison* drain = poison.GetComponent<Poison>()) {
    drain->target = Ref<RagdollPlayer>(&target);
    drain->ownedBy = Ref<RagdollPlayer>(ownedBy);
  }
}

}  // namespace

void BulletType::OnCreate() {
  weaponMainInfo = gameObject().Root().GetComponent<WeaponMainInfo>();
}

void BulletType::OnTriggerEnter(Collider& other) {
  // Colliders with no rigidbody, such as plain scenery, are ignored entirely.
  if (!other.AttachedRigidbody()) return;
  GameObject& struck = other.gameObject();
  if (struck.CompareTag(RagdollPlayer::kTag)) {
    // A body part is tagged like the root: a round stopped by the shoulders still reaches its fighter.
    RagdollPlayer* fighter = struck.GetComponentInParent<RagdollPlayer>();
    const RagdollPlayer* owner = OwnerOf(weaponMainInfo.Get());
    if (fighter && owner && !fighter->isDead && fighter->team != owner->team) AffectFighter(*fighter, other);
  }
  // Outside the fighter test, so the push ignores teams and also moves loose objects.
  if (isAir) {
    if (Rigidbody* body = struck.GetComponent<Rigidbody>()) {
      const GameObject* parent = gameObject().Parent();
      const Vec3 right = parent ? parent->transform().Right() : transform().Right();
      // At 2000 and a physics step of 0.02 s, the body gains 40 m/s.
      body->AddForce(right * airAcceleration, ForceMode::Acceleration);
    }
  }
}

void BulletType::AffectFighter(RagdollPlayer& fighter, Collider& struck) {
  World& w = world();
  GameObject& struckObject = struck.gameObject();
  const Vec3 at = struckObject.transform().Position();
  // An effect the fighter already has makes its branch false, so a weapon with several flags moves
  // on to the next one. A bubbled fighter can thus still be frozen.
  if (isBubble && !fighter.isBubbled) {
    if (!Draw(effectOdds)) return;
    fighter.ForceEffect("bubble");
    if (const GameObject* prototype = Bubble.Get()) {
      GameObject& made = w.Copy(*prototype, transform().Position(), transform().Rotation());
      // The `rb::` is needed because the member named Bubble hides the class inside this type.
      if (rb::Bubble* bubble = made.GetComponent<rb::Bubble>()) bubble->target = &fighter;
    }
  } else if (isFreezer && !fighter.isFrozen) {
    if (!Draw(effectOdds)) return;
    fighter.ForceEffect("freeze");
    if (const GameObject* prototype = Frozen.Get()) w.Copy(*prototype, at, kNoRotation, &struckObject);
  } else if (isPoison && !fighter.isPoisoned) {
    if (!Draw(poisonOdds)) return;
    fighter.ForceEffect("poison");
    if (const GameObject* prototype = Poison.Get()) {
      GameObject& made = w.Copy(*prototype, at, kNoRotation, &struckObject);
      AimPoison(made, fighter, OwnerOf(weaponMainInfo.Get()));
    }
  } else if (isSonic && !fighter.isSleeping) {
    if (Draw(effectOdds)) fighter.ForceSleep();
  }
}

}  // namespace rb
