/*
 * Welds what the hand touches to it with a FixedJoint and lets it go again. OnCollisionContinue
 * picks the kind of grip, and GrabWeapon, GrabItem and GrabFighter each call Weld and record what
 * is held. Release runs through Dropping, started by OnFrame, LetGo, a broken joint or a contact
 * lost for too long. `enableGrab` ties the two halves together: it is false from the start of a
 * release until the pause after it ends, which blocks both a new grip and a second release.
 */
#include "fighter/RagdollHand.h"

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "state/GameData.h"

namespace rb {

namespace {

constexpr const char* kGrabbableTag = "Grabbable";
constexpr const char* kWeaponTag = "Weapon";
constexpr const char* kBrokenTag = "Broken";

}  // namespace

// Looks the fighter up while `rp` is empty, so calling it again later does no harm.
void RagdollHand::FindFighter() {
  if (!rp) rp = gameObject().Root().GetComponent<RagdollPlayer>();
}

void RagdollHand::OnCreate() {
  enableGrab = true;
  rb = gameObject().GetComponent<Rigidbody>();
  // Must be read before any grip: Weld scales the hand's mass from this value and Dropping
  // restores it.
  if (const Rigidbody* body = rb.Get()) defMass = body->mass;
  FindFighter();
}

// The skin copy is fitted under the fighter after the hand's creation call in some set-ups.
void RagdollHand::OnFirstFrame() { FindFighter(); }

// Asks the fighter's main script first and falls back to a search by tag. The result may be null,
// which callers have to handle.
GameData* RagdollHand::FindGameData() const {
  const RagdollPlayer* p = rp.Get();
  if (const MainScript* m = p ? p->mainScript.Get() : nullptr; m && m->gameData) return m->gameData.Get();
  GameObject* o = world().FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

// Picking overrides the setting, and without game data grabbing is allowed. Weapons are not
// subject to this check.
bool RagdollHand::MayGrabLoose() const {
  const RagdollPlayer* p = rp.Get();
  if (p && p->isPicking) return true;
  const GameData* data = FindGameData();
  return !data || data->autoGrabSetting == 0;
}

// A joint marked for destruction can still be reached until the frame ends, so it is treated as no
// grip.
FixedJoint* RagdollHand::Grip() const {
  FixedJoint* joint = fj.Get();
  return joint && !joint->IsDestroying() ? joint : nullptr;
}

// ---- Frame ----

void RagdollHand::OnFrame() {
  const RagdollPlayer* p = rp.Get();
  if (!p) return;
  // May start a routine on many frames in a row; Dropping returns at once while a release is under
  // way.
  if (p->isDropping) StartRoutine(Dropping());
  const FixedJoint* joint = Grip();
  if (!joint) return;
  const Rigidbody* held = joint->connectedBody.Get();
  const GameObject* heldObject = held ? &held->gameObject() : nullptr;
  // A held thing destroyed this frame counts as gone: its joint would go with it at the frame's end.
  const bool gone = !heldObject || heldObject->IsDestroying() || !heldObject->ActiveInHierarchy();
  const GameObject* part = holdedPart.Get();
  // The tag is read each frame because a part can be torn off after it was gripped.
  const bool tornOff = part && part->CompareTag(kBrokenTag);
  if (gone || tornOff || p->isDead) {
    StartRoutine(Dropping());
    // Dropping does nothing while `enableGrab` is false, so the grip may still stand; the joint is
    // read below just in that case.
    if (!Grip()) return;
  }
  if (isHoldingPlayer) {
    const Vec3 force = joint->CurrentForce();
    // The squared length of the force over 1000, which spares a square root: a force of 100 gives
    // 10000 / 1000 = 10.
    draggingForce = glm::dot(force, force) / 1000.0f;
  } else {
    draggingForce = 0.0f;
  }
}

void RagdollHand::LetGo() {
  // The joint leaves the simulation now rather than at the frame's end: a step may still run this
  // frame with the held thing already gone.
  if (FixedJoint* joint = fj.Get(); joint && enableGrab) joint->SetEnabled(false);
  StartRoutine(Dropping());
}

Routine RagdollHand::Dropping() {
  if (!enableGrab) co_return;
  // Closed before anything else, so that a second release started meanwhile leaves at the check
  // above.
  enableGrab = false;
  // What the grip held, before the record of it is cleared: only that thing's flags are its to clear.
  WeaponMainInfo* heldWeapon = pickedWeapon.Get();
  pickedItem = nullptr;
  holdedPart = nullptr;
  pickedRP = nullptr;
  pickedWeapon = nullptr;
  // Also ends the loop in GrabbingEnemy.
  isHoldingPlayer = false;
  draggingForce = 0.0f;
  if (Rigidbody* body = rb.Get(); body && defMass > 0.0f) (void)body->SetMass(defMass);
  if (FixedJoint* joint = fj.Get()) {
    if (joint->connectedBody) {
      if (heldWeapon) {
        // The weapon's `ownedBy` stays as it is, so this fighter can take it up again and others
        // are still refused in GrabWeapon. An item, in contrast, loses its owner below.
        heldWeapon->isHolding = false;
        weaponMainInfo = nullptr;
      } else if (ItemStats* item = itemStats.Get()) {
        item->ownedBy = nullptr;
        itemStats = nullptr;
      }
    }
    joint->Destroy();
  }
  fj = nullptr;
  // Without this pause a hand still touching the thing would grip it again at the next contact.
  co_await WaitSeconds{kReleaseSeconds};
  enableGrab = true;
}

// ---- Contacts ----

void RagdollHand::OnCollisionEnd(const Collision& c) {
  // Contact with a held thing can flicker, so losing it does not release at once. CheckHolding
  // gives OnCollisionContinue time to set `holding` again, and one such check runs at a time.
  if (!holdedPart || c.gameObject.Get() != holdedPart.Get()) return;
  holding = false;
  if (!isCheckingHolding) StartRoutine(CheckHolding());
}

// Waits kHoldChecks times and once more before letting go; three checks would mean four waits.
// Both ways out must clear isCheckingHolding, or no later loss of contact would be checked.
Routine RagdollHand::CheckHolding() {
  isCheckingHolding = true;
  for (int i = 0; i < kHoldChecks; ++i) {
    co_await WaitSeconds{kHoldCheckSeconds};
    if (holding) {
      isCheckingHolding = false;
      co_return;
    }
  }
  co_await WaitSeconds{kHoldCheckSeconds};
  if (!holding && Grip()) StartRoutine(Dropping());
  isCheckingHolding = false;
}

void RagdollHand::OnJointBreak(float) {
  // After a release `fj` is already empty, so a late break report starts nothing.
  if (fj) StartRoutine(Dropping());
}

void RagdollHand::OnCollisionContinue(const Collision& c) {
  GameObject* touched = c.gameObject.Get();
  if (!touched) return;
  if (touched == holdedPart.Get()) {
    holding = true;
    // When both hands hold one weapon, the release by one clears this flag; the other hand's
    // contact sets it again.
    if (WeaponMainInfo* w = pickedWeapon.Get()) w->isHolding = true;
  }
  const RagdollPlayer* p = rp.Get();
  // One grip at a time, and none while punching, dead or asleep.
  if (!p || p->isPunching || p->isDead || p->isSleeping || Grip()) return;
  GameObject* root = c.root.Get();
  if (!root || root == &p->gameObject() || !enableGrab || touched->CompareTag(kBrokenTag)) return;
  // A grip needs something to hold on to: a static collider has no body to weld to.
  if (!c.rigidbody) return;

  if (touched->CompareTag(kGrabbableTag)) {
    if (root->CompareTag(kWeaponTag)) GrabWeapon(c, *root);
    else GrabItem(c, *root, MayGrabLoose());
  } else if (root->CompareTag(RagdollPlayer::kTag) && MayGrabLoose()) {
    GrabFighter(c, *root);
  }
}

// The body must exist, which OnCollisionContinue checks before any grab. An unbreakable grip
// leaves the hand's mass alone and ignores massFactor. The factor applies to defMass, not to the
// current mass, so successive grips do not add up.
void RagdollHand::Weld(Rigidbody& body, bool unbreakable, float massFactor) {
  FixedJoint& joint = gameObject().AddComponent<FixedJoint>();
  joint.connectedBody = &body;
  if (!unbreakable) {
    joint.breakForce = kGripBreakLimit;
    joint.breakTorque = kGripBreakLimit;
    if (Rigidbody* hand = rb.Get(); hand && defMass > 0.0f) (void)hand->SetMass(defMass * massFactor);
  }
  fj = &joint;
}

void RagdollHand::GrabWeapon(const Collision& c, GameObject& root) {
  // Set before the weapon is accepted, so it may name one that is not held. Dropping goes by
  // pickedWeapon for that reason.
  weaponMainInfo = root.GetComponent<WeaponMainInfo>();
  WeaponMainInfo* weapon = weaponMainInfo.Get();
  if (!weapon) return;
  // A two-handed weapon may be held by both hands, a single-handed one by one.
  if (weapon->isHolding && weapon->isSingleHanded) return;
  GameObject& self = rp->gameObject();
  // Claiming an ownerless weapon first lets one comparison below cover both cases; a weapon of
  // another owner is refused.
  if (!weapon->ownedBy) weapon->ownedBy = &self;
  if (weapon->ownedBy.Get() != &self) return;
  Weld(*c.rigidbody.Get(), true, 1.0f);
  pickedItem = &root;
  pickedWeapon = weapon;
  holdedPart = c.gameObject;
  weapon->isHolding = true;
}

void RagdollHand::GrabItem(const Collision& c, GameObject& root, bool allowed) {
  if (!allowed) return;
  // A root that is itself grabbable needs ItemStats and is recorded by the touched object. For a
  // grabbable part of something else the root is recorded and no owner is set.
  if (root.CompareTag(kGrabbableTag)) {
    itemStats = root.GetComponent<ItemStats>();
    ItemStats* item = itemStats.Get();
    if (!item) return;
    if (!item->ownedBy) item->ownedBy = &rp->gameObject();
    Weld(*c.rigidbody.Get(), false, kItemMassFactor);
    pickedItem = c.gameObject;
  } else {
    Weld(*c.rigidbody.Get(), false, kItemMassFactor);
    pickedItem = &root;
  }
  holdedPart = c.gameObject;
}

void RagdollHand::GrabFighter(const Collision& c, GameObject& root) {
  RagdollPlayer* held = root.GetComponent<RagdollPlayer>();
  Weld(*c.rigidbody.Get(), false, kFighterMassFactor);
  isHoldingPlayer = true;
  pickedItem = &root;
  pickedRP = held;
  holdedPart = c.gameObject;
  // Being grabbed prolongs the sleep of a sleeping fighter, but no longer once its count has
  // passed the limit, so repeated grabs cannot extend it without end.
  if (held && !held->isDead && held->isSleeping && held->sleepCount <= kGrabSleepExtendUpTo)
    held->sleepCount += kGrabSleepExtension;
  StartRoutine(GrabbingEnemy());
}

Routine RagdollHand::GrabbingEnemy() {
  co_await WaitSeconds{kGrabAlertSeconds};
  // The fighter grabbed when this started: a later grip of someone else has its own routine.
  const Ref<RagdollPlayer> grabbed = pickedRP;
  const RagdollPlayer* self = rp.Get();
  // Gripping a team-mate, or letting go before the wait is over, sets nobody on anyone.
  if (!isHoldingPlayer || !grabbed || !self || grabbed->team == self->team) co_return;
  while (isHoldingPlayer && pickedRP == grabbed) {
    // Both are fetched again after each wait, since either may be gone by then. Writing the
    // targets anew each round keeps the two on each other for as long as the grip lasts.
    RagdollPlayer* held = pickedRP.Get();
    RagdollPlayer* me = rp.Get();
    if (!held || !me) co_return;
    held->targetEnemy = me;
    me->targetEnemy = held;
    if (held->botRank != 0) held->botCommand = "active";
    if (me->botRank != 0) me->botCommand = "active";
    co_await WaitSeconds{kGrabRenewSeconds};
  }
}

void RagdollHand::Reflect(Fields<RagdollHand>& f) {
  using H = RagdollHand;
  f("rp", &H::rp)("rb", &H::rb)("defMass", &H::defMass)("fj", &H::fj)("pickedItem", &H::pickedItem)(
      "pickedWeapon", &H::pickedWeapon)("pickedRP", &H::pickedRP)("holdedPart", &H::holdedPart)(
      "enableGrab", &H::enableGrab)("holding", &H::holding)("isCheckingHolding", &H::isCheckingHolding)(
      "weaponMainInfo", &H::weaponMainInfo)("itemStats", &H::itemStats)("draggingForce", &H::draggingForce)(
      "isHoldingPlayer", &H::isHoldingPlayer);
}

}  // namespace rb
