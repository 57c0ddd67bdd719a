/*
 * Rolls the dice that decide whether a body part comes off, and marks the part once it has. The
 * first frame caches the part's joint and fighter and weakens the joint; after that, collisions
 * and trigger volumes each pass their own filters and a random draw. A successful draw only sets
 * the joint's break force to zero, and the break itself arrives through OnJointBreak, so parts
 * torn by strain and parts torn by chance end the same way.
 */
#include "fighter/JointBreaker.h"

#include <typeindex>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/system/Random.h"
#include "state/GameData.h"
#include "state/WeaponMainInfo.h"

namespace rb {

namespace {

// Prefers the main script's reference and searches by tag only without it. May return null, which
// the caller has to check.
const GameData* FindGameData(World& w, const MainScript* m) {
  if (m && m->gameData) return m->gameData.Get();
  GameObject* o = w.FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

// A projectile's record belongs to the firearms; its fire flag is read through its reflected
// field, so this module needs nothing of theirs. A volume without that record is no projectile.
bool IsNonFireProjectile(GameObject& volume) {
  // The first matching record decides. One without a boolean fire field counts as non-fire.
  for (const auto& c : volume.Components()) {
    Component& component = *c;
    const ComponentType* type = ComponentRegistry::Get().Find(std::type_index(typeid(component)));
    if (!type || type->name != "BulletType" || !type->fields) continue;
    const FieldInfo* fire = type->fields->Find("isFire");
    if (!fire || fire->type != &TypeOf<bool>()) return true;
    return !*static_cast<const bool*>(fire->access(type->FieldOwner(component)));
  }
  return false;
}

}  // namespace

// With n = 10 the draw is 0 to 9 and only 1 tears, one blow in ten. For n of 1 or less the draw
// stays 0, so a weapon with a critical chance of 0 never tears.
bool JointBreaker::BlowBreaks(int n, Random& random) {
  const int draw = n > 1 ? random.Range(0, n) : 0;
  return draw == 1;
}

void JointBreaker::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  rp = gameObject().Root().GetComponent<RagdollPlayer>();
  cj = gameObject().GetComponent<ConfigurableJoint>();
  // A part without a joint keeps its layer and is never torn, since MayBeTornBy asks for the joint
  // first.
  if (ConfigurableJoint* joint = cj.Get()) {
    joint->breakForce = static_cast<float>(GlobalRandom().Range(kBreakForceMin, kBreakForceMax));
    gameObject().SetLayer(0);
  }
}

void JointBreaker::OnJointBreak(float) {
  const GameData* data = FindGameData(world(), mainScript.Get());
  if (data && data->bloodSetting == 0) {
    if (const GameObject* spill = data->bloodSpill.Get())
      world().Copy(*spill, transform().Position(), transform().Rotation(), &gameObject());
  }
  // Tagged whether or not blood was spilled, as other code tells loose parts by this tag.
  gameObject().SetTag(kBrokenTag);
}

// The broken tag is read from the touching object itself, the fighter tag from its root, so any
// limb still under a fighter's root is ruled out too.
bool JointBreaker::MayBeTornBy(GameObject& other) const {
  return cj && !other.CompareTag(kBrokenTag) && !other.Root().CompareTag(RagdollPlayer::kTag);
}

void JointBreaker::BreakNow() {
  if (ConfigurableJoint* joint = cj.Get()) joint->breakForce = 0.0f;
}

void JointBreaker::OnCollisionBegin(const Collision& c) {
  GameObject* other = c.gameObject.Get();
  if (!other || !MayBeTornBy(*other)) return;
  if (glm::length(c.relativeVelocity) <= kHardBlowSpeed) return;
  GameObject& root = other->Root();
  int n = kPlainOdds;
  if (root.CompareTag("Weapon")) {
    // The weapon is recognised by its root's tag; without a record its odds are 0, which never
    // breaks.
    const WeaponMainInfo* weapon = root.GetComponent<WeaponMainInfo>();
    n = weapon ? weapon->criticalChance : 0;
  }
  if (BlowBreaks(n, GlobalRandom())) BreakNow();
}

// Rolls again at every callback while the corpse stays inside, so the chance adds up: at 1 in 10,
// ten callbacks tear the part about 65 percent of the time.
void JointBreaker::OnTriggerStay(Collider& other) {
  GameObject& volume = other.gameObject();
  const RagdollPlayer* fighter = rp.Get();
  if (!MayBeTornBy(volume) || !volume.CompareTag("FatalStay") || !fighter || !fighter->isDead) return;
  if (GlobalRandom().Chance(kPlainOdds)) BreakNow();
}

// One roll per entry, unlike the staying volume. Projectiles that are not fire are dropped before
// the roll.
void JointBreaker::OnTriggerEnter(Collider& other) {
  GameObject& volume = other.gameObject();
  const RagdollPlayer* fighter = rp.Get();
  if (!MayBeTornBy(volume) || !volume.CompareTag("FatalEnter") || !fighter || !fighter->isDead) return;
  if (IsNonFireProjectile(volume)) return;
  if (GlobalRandom().Chance(kPlainOdds)) BreakNow();
}

void JointBreaker::Reflect(Fields<JointBreaker>& f) {
  f("mainScript", &JointBreaker::mainScript)("rp", &JointBreaker::rp)("cj", &JointBreaker::cj);
}

}  // namespace rb
