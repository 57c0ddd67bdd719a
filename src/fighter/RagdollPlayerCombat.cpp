// The receiving side of every blow: hits from contacts and damaging volumes, the pending hit of
// the frame, knock-out, status effects, the fists' punches, the push of held things, and death.
#include <algorithm>
#include <optional>

#include "fighter/CombatRules.h"
#include "fighter/JointBreaker.h"
#include "fighter/OffscreenIndicator.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "state/ItemStats.h"
#include "state/SkinMainInfo.h"
#include "state/WeaponMainInfo.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/LabelAnimation.h"

namespace rb {

namespace {

// Null when the reference is empty or the object has no fighter component, so callers can treat
// "no owner" and "owner is no fighter" alike.
RagdollPlayer* FighterOf(const Ref<GameObject>& root) {
  const GameObject* o = root.Get();
  return o ? o->GetComponent<RagdollPlayer>() : nullptr;
}

std::string Translated(std::string_view key) { return I18n::Translate(key); }

KillSide SideOf(const RagdollPlayer& p) { return KillSide{p.isPlayer, p.isBoss, p.isArmy, p.team, p.username}; }

// Compares with the current state first, so asking for a state the object is already in makes no
// SetActive call; an empty reference is ignored.
void SetShown(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

}  // namespace

// ---- Small queries ----

float RagdollPlayer::Immunity() const {
  // Without skin info the factor is 1.0, which is then passed to the critical rolls as it is.
  const SkinMainInfo* info = skinMainInfo.Get();
  return info ? info->immunity : 1.0f;
}

// Keeps the fighter's own limbs from hurting it: true for the active skin itself and for objects
// below it. With no active skin, nothing counts as its own.
bool RagdollPlayer::BelongsToOwnSkin(const GameObject& o) const {
  const GameObject* skin = activeSkin.Get();
  return skin && (&o == skin || o.IsChildOf(*skin));
}

bool RagdollPlayer::IsUser() const { return isPlayer; }

// Stores a hit without applying it; ProcessHit later takes these four fields and clears isHit.
// While isHit is set, OnCollisionBegin and HitByVolume return early, so of several such touches in
// between, the first one counts.
void RagdollPlayer::PendHit(int damage, bool critical, const Vec3& at) {
  attackedDamage = damage;
  isCritical = critical;
  hitPosition = at;
  isHit = true;
}

// ---- Hits from contacts ----

void RagdollPlayer::OnCollisionBegin(const Collision& c) {
  if (isDead || isHit) return;
  // Takes contacts on this object's own collider and ignores those reported for a collider on
  // another object, such as a limb.
  if (const Collider* mine = c.thisCollider.Get(); !mine || &mine->gameObject() != &gameObject()) return;
  if (glm::length(c.relativeVelocity) <= kHitSpeedThreshold) return;
  const GameObject* other = c.gameObject.Get();
  if (!other || BelongsToOwnSkin(*other)) return;
  const GameObject* otherRoot = c.root.Get();
  // The root's tag is used so that a child part of a weapon still counts as the weapon. With no
  // root the tag is empty, no branch below matches, and the contact is handled like scenery; this
  // is also why the tagged branches can use otherRoot without a null test.
  const std::string_view tag = otherRoot ? std::string_view(otherRoot->Tag()) : std::string_view();
  Random& random = GlobalRandom();

  // These defaults stand for scenery. That path also leaves attackedBy as it was, so a fighter
  // knocked into a wall soon after a blow still has the last attacker credited for the damage.
  int damage = kBluntDamage;
  bool critical = true;  // floors, walls and props always knock out
  if (tag == "Weapon") {
    const WeaponMainInfo* weapon = otherRoot->GetComponent<WeaponMainInfo>();
    RagdollPlayer* owner = weapon ? FighterOf(weapon->ownedBy) : nullptr;
    if (!owner || owner->team == team) return;
    // A blow with a part of a gun other than its bullet keeps the blunt damage and rolls with the
    // body factor. Bullets, and weapons from other tabs, use the weapon's own damage and critical
    // chance.
    if (owner->WeaponTab() == kGunTab && !other->CompareTag("Bullet")) {
      critical = RollCritical(Immunity(), kBodyCriticalFactor, random);
    } else {
      critical = RollCritical(Immunity(), static_cast<float>(weapon->criticalChance), random);
      damage = weapon->damage;
    }
    attackedBy = owner;
  } else if (tag == "Grabbable") {
    const ItemStats* item = otherRoot->GetComponent<ItemStats>();
    if (!item) return;
    // An item without an owner still hurts, and then attackedBy becomes null. A weapon without an
    // owner, by contrast, was turned away above.
    RagdollPlayer* owner = FighterOf(item->ownedBy);
    if (owner && owner->team == team) return;
    critical = RollCritical(Immunity(), kItemCriticalFactor, random);
    attackedBy = owner;
  } else if (tag == kTag) {
    return;  // bodies bumping into each other hurt nobody
  }

  const Vec3 at = c.contacts.empty() ? transform().Position() : c.contacts.front().point;
  PendHit(damage, critical, at);
  if (Rigidbody* body = rb.Get()) {
    // The mass stays unset when the other side has no rigidbody, which lets KnockBackStrength tell
    // that case from a body with a given mass.
    std::optional<float> otherMass;
    if (const Rigidbody* o = c.rigidbody.Get()) otherMass = o->mass;
    body->AddExplosionForce(KnockBackStrength(critical, otherMass), at, kKnockBackRadius);
  }
}

// Judges a contact by its impulse over the fixed time step instead of its speed. The force is
// recorded even for soft impacts or a dead fighter. There is no isHit test here, so a hard impact
// replaces a hit that is already pending, with blunt damage and a certain critical.
void RagdollPlayer::CheckImpact(const Collision& c) {
  if (const Collider* mine = c.thisCollider.Get(); !mine || &mine->gameObject() != &gameObject()) return;
  const Impact impact = MeasureImpact(c.impulse, engine().time().FixedDeltaTime());
  collisionForce = impact.force;
  if (!impact.hard || isDead) return;
  PendHit(kBluntDamage, true, c.contacts.empty() ? transform().Position() : c.contacts.front().point);
}

void RagdollPlayer::OnTriggerEnter(Collider& other) { HitByVolume(other, "FatalEnter"); }
void RagdollPlayer::OnTriggerStay(Collider& other) { HitByVolume(other, "FatalStay"); }

// Shared by the enter and stay callbacks, which differ just in the tag they accept. A volume that
// stays in touch can hurt again once ProcessHit has cleared isHit. Unlike a contact, a volume adds
// no knock-back force.
void RagdollPlayer::HitByVolume(Collider& other, std::string_view volumeTag) {
  if (isDead || isHit) return;
  GameObject& volume = other.gameObject();
  if (!volume.CompareTag(volumeTag) || BelongsToOwnSkin(volume)) return;
  const GameObject& root = volume.Root();
  Random& random = GlobalRandom();
  const Vec3 here = transform().Position();

  if (root.CompareTag(kTag)) {
    // Another fighter's punching cube (or a body volume of its own).
    RagdollPlayer* puncher = root.GetComponent<RagdollPlayer>();
    if (!puncher || puncher->team == team || puncher->isDead || puncher->isSleeping) return;
    attackedBy = puncher;
    // The volume's own position is used here, so the hit effect shows at the fist; the other
    // branches place it at this fighter's root.
    PendHit(kBluntDamage, RollCritical(Immunity(), kBodyCriticalFactor, random), volume.transform().Position());
  } else if (root.CompareTag("Weapon")) {
    const WeaponMainInfo* weapon = root.GetComponent<WeaponMainInfo>();
    if (!weapon) return;
    RagdollPlayer* owner = FighterOf(weapon->ownedBy);
    if (owner && owner->team == team) return;
    // Unlike the contact path, an ownerless weapon hurts here, and it clears any earlier attacker,
    // so nobody gains score from the hit.
    attackedBy = owner;
    PendHit(weapon->damage, RollCritical(Immunity(), static_cast<float>(weapon->criticalChance), random), here);
  } else if (root.CompareTag("Grabbable")) {
    const ItemStats* item = root.GetComponent<ItemStats>();
    if (!item) return;
    RagdollPlayer* owner = FighterOf(item->ownedBy);
    if (owner && owner->team == team) return;
    attackedBy = owner;
    PendHit(kBluntDamage, RollCritical(Immunity(), kItemCriticalFactor, random), here);
  } else {
    // Volumes under roots with other tags do blunt damage and leave attackedBy untouched, so a
    // fighter pushed into one while the attacker is remembered still counts for that attacker.
    PendHit(kBluntDamage, RollCritical(Immunity(), kItemCriticalFactor, random), here);
  }
}

// ---- Frame rules ----

void RagdollPlayer::RememberAttacker(float dt) {
  if (!attackedBy) return;
  attackedByTimer += dt;
  if (attackedByTimer > kAttackerMemorySeconds) {
    attackedBy = nullptr;
    attackedByTimer = 0.0f;
  }
}

// Knocks out a fighter who is pulled hard with both hands. Both hands must hold the same fighter,
// and the summed force must exceed a limit that grows with the victim's skin scale: at scale 2 it
// takes twice the force needed at scale 1. Without skin info the scale counts as 1.
void RagdollPlayer::CheckDragKnockOut() {
  if (isSleeping || !isAttacking) return;
  const RagdollHand* left = fistL.Get();
  const RagdollHand* right = fistR.Get();
  if (!left || !right) return;
  RagdollPlayer* held = left->pickedRP.Get();
  if (!held || held != right->pickedRP.Get()) return;
  draggingMagnitude = right->draggingForce + left->draggingForce;
  const float scale = held->skinMainInfo ? held->skinMainInfo->scale : 1.0f;
  if (draggingMagnitude > scale * kDragKnockOutPerScale && right->draggingForce != 0.0f && !held->isSleeping)
    held->StartRoutine(held->Sleep());
}

// The effect is passed by reference because the first call stores its new copy in the caller's
// field. Later calls move that copy and switch it on again instead of making another, so one
// fighter shows a single instance of each effect at a time.
void RagdollPlayer::ShowHitEffect(Ref<GameObject>& effect, const Ref<GameObject>& prototype, const Vec3& at) {
  if (GameObject* shown = effect.Get()) {
    shown->SetActive(true);
    shown->transform().SetPosition(at);
    return;
  }
  if (const GameObject* p = prototype.Get())
    effect = &world().Copy(*p, at, Quat(1.0f, 0.0f, 0.0f, 0.0f), playerProperties.Get());
}

// Applies the pending hit in one go: health, sound, effects, knock-out, credit, then death. The
// pending fields are read throughout, so they are cleared at the end, and Die runs after the
// attacker has been credited for the damage.
void RagdollPlayer::ProcessHit() {
  MainScript* m = mainScript.Get();
  const GameData* data = FindGameData();
  Random& random = GlobalRandom();

  // Runs before the retarget step below, which reads isAvoiding: a bot that gives up avoiding here
  // is free to turn on its attacker in the same hit.
  if (isAvoiding && random.Chance(3)) {
    isAvoiding = false;
    if (attackedBy) targetEnemy = attackedBy;
  }
  attackedByTimer = 0.0f;
  // In mode 0 a hit costs no health, yet sound, effects, knock-out and score still follow.
  const bool tutorial = data && data->selectedMode == 0;
  if (!tutorial) health -= attackedDamage;

  if (AudioSource* source = au.Get(); source && data && !source->IsPlaying()) {
    // Reads isSleeping before the knock-out further down is started, so a light hit gets the
    // strong sound just when the fighter was already down.
    const std::vector<GameData::Sound>& clips = isSleeping || isCritical ? data->hurtStrong : data->hurtLight;
    if (!clips.empty()) source->PlayOneShot(clips[static_cast<size_t>(random.Range(0, static_cast<int>(clips.size())))]);
  }

  // A drained hit uses up its flag and skips the ordinary effect once; the critical effect is
  // decided separately.
  if (isDrained) {
    isDrained = false;
  } else if (data) {
    ShowHitEffect(explosion, data->explosion, hitPosition);
  }
  if (isCritical && attackedBy && data) ShowHitEffect(criticalExplosion, data->criticalExplosion, hitPosition);
  if (isCritical) StartRoutine(Sleep());

  if (RagdollPlayer* attacker = attackedBy.Get()) {
    attacker->score += HitCredit(attackedDamage);
    if (!isPlayer) {
      if (botRank != 0) botCommand = "active";
      // A bot backing away from a crowd keeps backing away from a bot that is busy with someone else.
      const bool keepAvoiding = attacker->targetEnemy.Get() != this && isAvoiding && !attacker->IsUser();
      if (!keepAvoiding) targetEnemy = attacker;
    }
    if (attacker->IsUser() && m) {
      Text* label = m->gameCanvas ? m->gameCanvas->combatComboTxt.Get() : nullptr;
      ReplayLabelAnimation(label);
      // The label is built from the count before it goes up, so the first hit of a streak passes 0
      // and the second passes 1.
      if (label) label->SetText(ComboLabel(m->combatCombo, Translated));
      m->combatComboCounter = kStreakSeconds;
      m->combatCombo += 1;
    }
  }

  if (health < 1) Die();

  isHit = false;
  attackedDamage = 0;
  isCritical = false;
  // Sorted last, so the ranking sees the score from this hit and, if it was fatal, from the kill.
  if (m && m->rankSystem) m->rankSystem->SortData();
}

// ---- Death ----

void RagdollPlayer::Die() {
  isDead = true;
  MainScript* m = mainScript.Get();
  if (m && m->currentMode == "team") {
    // The point goes to the opposite side: a death in team 0 raises enemyTeamScore, other deaths
    // raise playerTeamScore.
    if (RankingSystem* ranking = m->rankSystem.Get()) (team == 0 ? ranking->enemyTeamScore : ranking->playerTeamScore) += 1;
  }
  if (!isPlayer) {
    if (m && team == 0) m->allyCount -= 1;
    if (m && team != 0) {
      m->enemiesCount -= 1;
      m->enemyDeathCount += 1;
    }
  } else if (m) {
    StartRoutine(m->ShakeCamera());
  }
  if (const GameData* data = FindGameData(); data && data->dismemberSetting == 0) GiveBreakers();
  CreditKill(attackedBy.Get());
  WriteCounterLabels();

  ApplyPhysique(kLimpPhysique);
  if (Collider* c = col.Get()) c->SetEnabled(false);
  GameObject* props = playerProperties.Get();
  if (const OffscreenIndicator* indicator = offscreen.Get()) {
    if (Text* label = indicator->m_Text.Get()) {
      label->gameObject().SetActive(false);
      // The label moves under playerProperties, which then moves under this object, so both hang
      // from the object that DestroyThis finally destroys.
      if (props) label->gameObject().SetParent(props, true);
    }
  }
  if (props) props->SetParent(&gameObject(), true);
  StartRoutine(DestroyThis());
}

// Makes the skin's direct children breakable, except the hip and parts marked to be ignored. Parts
// that already have a breaker are skipped, so a second call adds no duplicates.
void RagdollPlayer::GiveBreakers() {
  GameObject* skin = activeSkin.Get();
  if (!skin) return;
  const GameObject* hipPart = hip.Get();
  for (GameObject* part : skin->Children()) {
    if (part == hipPart || part->GetComponent<IgnoreJointBreaker>() || part->GetComponent<JointBreaker>()) continue;
    part->AddComponent<JointBreaker>();
  }
}

// Accepts null: the kill message is then formed without a killer, and no score, streak or ally
// progress is given.
void RagdollPlayer::CreditKill(RagdollPlayer* attacker) {
  MainScript* m = mainScript.Get();
  const GameData* data = FindGameData();
  const int mode = data ? data->selectedMode : -1;
  Random& random = GlobalRandom();

  std::optional<KillSide> killer;
  if (attacker) {
    attacker->killCount += 1;
    attacker->score += kKillScore;
    if (mode == 1 && random.Chance(kHealthDropOdds) && data && data->healthItem)
      world().Copy(*data->healthItem.Get(), transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    killer = SideOf(*attacker);
  }
  const std::optional<std::string> message = KillMessage(SideOf(*this), killer ? &*killer : nullptr, mode, Translated);
  if (message && m) m->Notification(*message);
  if (!attacker || !m) return;

  if (attacker->IsUser()) {
    m->killsComboCounter = kStreakSeconds;
    m->killsCombo += 1;
    Text* label = m->gameCanvas ? m->gameCanvas->killsComboTxt.Get() : nullptr;
    ReplayLabelAnimation(label);
    // The streak was raised just above, so its first kill arrives here as 1 and draws a random
    // praise; longer streaks pass 0 and depend on the count.
    const int praise = m->killsCombo <= 1 ? random.Range(0, kPraiseCount) : 0;
    const StreakWord word = KillStreakWord(m->killsCombo, praise);
    if (label) {
      // Brings channels from 0..255 down to 0..1, so 255 becomes 1.0.
      label->color = Color(word.rgba[0], word.rgba[1], word.rgba[2], word.rgba[3]) / 255.0f;
      label->SetText(Translated(word.key));
    }
    m->freeAllyCounter += kUserKillAllyProgress;
  } else if (team != 0) {
    m->freeAllyCounter += kOtherKillAllyProgress;
  }
}

void RagdollPlayer::WriteCounterLabels() {
  const MainScript* m = mainScript.Get();
  const GameData* data = FindGameData();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (!canvas || !data) return;
  const int mode = data->selectedMode;
  if (mode == 1 || mode == 4) WriteCounterLabel(canvas->killCountTxt.Get(), KillCountText(m->enemyDeathCount, m->stageLength));
  if (mode == 4) {
    const int q = data->selectedQuestNo;
    // A quest number outside the table gives 0 allies instead of reading past its end.
    const bool known = q >= 0 && q < static_cast<int>(data->questAllyCount.size());
    const int allies = known ? data->questAllyCount[static_cast<size_t>(q)] : 0;
    WriteCounterLabel(canvas->winCountTxt.Get(), WinCountText(m->allyCount, allies));
  }
  if (mode == 2) {
    if (const RagdollPlayer* user = m->mainRP.Get()) WriteCounterLabel(canvas->killCountTxt.Get(), std::to_string(user->killCount));
  }
}

// Takes the fighter out of the living list at once, while the body stays for a while. The main
// script is looked up again after each wait, since it may have gone in the meantime.
Routine RagdollPlayer::DestroyThis() {
  World& w = world();
  if (MainScript* m = mainScript.Get()) {
    std::erase_if(m->playersAlive, [this](const Ref<RagdollPlayer>& p) { return p.Get() == this; });
    if (isPlayer) m->playerScore = score;
  }
  const GameData* data = FindGameData();
  const int mode = data ? data->selectedMode : -1;

  // These modes bring the fighter back: 3 seconds to the respawn screen, then 10 more, so about 13
  // seconds from death to respawn.
  if (mode == 2 || mode == 3) {
    if (MainScript* m = mainScript.Get(); m && isPlayer) {
      if (const GameCanvas* canvas = m->gameCanvas.Get()) SetShown(canvas->mainCanvas, false);
      m->playerDeathCount += 1;
    }
    co_await WaitSeconds{3.0f};
    if (MainScript* m = mainScript.Get()) {
      if (isPlayer) {
        m->TempTarget();
        if (const GameCanvas* canvas = m->gameCanvas.Get()) SetShown(canvas->respawnCanvas, true);
      } else if (m->camTarget.Get() == &gameObject()) {
        m->TempTarget();
      }
    }
    co_await WaitSeconds{10.0f};
    if (MainScript* m = mainScript.Get(); m && isPlayer) {
      if (const GameCanvas* canvas = m->gameCanvas.Get()) {
        SetShown(canvas->mainCanvas, true);
        SetShown(canvas->respawnCanvas, false);
      }
    }
    if (GameObject* o = weaponLeft.Get()) w.Destroy(*o);
    co_await EndOfFrame{};
    if (GameObject* o = weaponRight.Get()) w.Destroy(*o);
    co_await EndOfFrame{};
    if (MainScript* m = mainScript.Get()) {
      // Must come before the destruction below, as RespawnPlayer is handed this very fighter.
      m->RespawnPlayer(*this);
      if (RankingSystem* ranking = m->rankSystem.Get())
        std::erase_if(ranking->playersList, [this](const Ref<RagdollPlayer>& p) { return p.Get() == this; });
    }
    w.Destroy(gameObject());
    co_return;
  }

  co_await WaitSeconds{isPlayer ? 15.0f : 5.0f};
  if (GameObject* o = weaponLeft.Get()) w.Destroy(*o);
  co_await EndOfFrame{};
  if (GameObject* o = weaponRight.Get()) w.Destroy(*o);
  co_await EndOfFrame{};
  w.Destroy(gameObject());
}

// ---- Knock-out and status effects ----

void RagdollPlayer::ForceSleep() { StartRoutine(Sleep()); }
void RagdollPlayer::ForceEffect(const std::string& effect) { StartRoutine(Effect(effect)); }

// Knocks the fighter out, or lengthens a knock-out already running. Actions are cancelled before
// the early return, so a repeated knock-out also stops an attack begun since.
Routine RagdollPlayer::Sleep() {
  isSpinning = false;
  isAttacking = false;
  isPunching = false;
  isShooting = false;
  isPicking = false;
  if (MainScript* m = mainScript.Get(); m && isPlayer) StartRoutine(m->ShakeCamera());
  if (isDead || isSleeping) {
    sleepCount = ExtendedSleepCount(sleepCount);
    co_return;
  }
  isWaking = false;
  isSleeping = true;
  // Set before the loop that reads it. If the count were 5 and a second knock-out raised it to 7
  // during the third second, this same loop would run 7 seconds in all.
  sleepCount = kSleepSeconds;

  if (GameObject* stars = dizzy.Get()) {
    stars->SetActive(true);
  } else if (const GameData* data = FindGameData(); data && data->dizzy && head) {
    GameObject& copy = world().Copy(*data->dizzy.Get(), head.Get());
    copy.transform().SetLocalPosition(copy.transform().LocalPosition() + Vec3(0.0f, kDizzyHeight, 0.0f));
    dizzy = &copy;
  }
  ApplyPhysique(kLimpPhysique);

  // sleepCount is read again each second: a knock-out while this one runs makes it longer.
  for (int i = 0; i < sleepCount; ++i) {
    if (isDead) SetShown(dizzy, false);
    co_await WaitSeconds{1.0f};
  }
  SetShown(dizzy, false);
  // A fighter who died while down must stay limp, so this returns before the standing physique is
  // restored.
  if (isDead) co_return;

  ApplyPhysique(kStandingPhysique);
  isWaking = true;
  co_await WaitSeconds{kWakingSeconds};
  // Cleared after the waking wait, so code that tests isSleeping still treats a fighter who is
  // getting up as down.
  isSleeping = false;
}

// The name is taken by value, so the routine owns its text across suspension. Different effects
// can overlap, each with its own flag.
Routine RagdollPlayer::Effect(std::string effect) {
  bool* flag = nullptr;
  float seconds = 0.0f;
  if (effect == "freeze") {
    flag = &isFrozen;
    seconds = 3.0f;
  } else if (effect == "bubble") {
    flag = &isBubbled;
    seconds = 5.0f;
  } else if (effect == "poison") {
    flag = &isPoisoned;
    seconds = 10.0f;
  }
  // Unknown names do nothing. Repeating an active effect does not extend it: a freeze at 0 s and
  // another at 2 s still end at 3 s.
  if (!flag || *flag) co_return;
  *flag = true;
  co_await WaitSeconds{seconds};
  *flag = false;
}

// ---- Fists and held things ----

void RagdollPlayer::ThrowPunch(Rigidbody* hand) {
  if (!hand) return;
  hand->AddForce(attackDir * kPunchImpulse, ForceMode::Impulse);
  if (GameObject* cube = puncher.Get()) {
    cube->SetActive(true);
    cube->SetParent(&hand->gameObject(), true);
    cube->transform().SetPosition(hand->gameObject().transform().Position());
  }
}

void RagdollPlayer::PutAwayPuncher() {
  if (GameObject* cube = puncher.Get()) cube->SetActive(false);
}

// Throws punches with a randomly chosen fist until isAttacking drops. That flag is read between
// punches, so a punch already under way finishes first.
Routine RagdollPlayer::DoublePunch() {
  isPunching = true;
  Random& random = GlobalRandom();
  for (;;) {
    if (!isAttacking) {
      isPunching = false;
      co_return;
    }
    const RagdollHand* hand = random.Range(0, 2) == 1 ? fistL.Get() : fistR.Get();
    ThrowPunch(hand ? hand->rb.Get() : nullptr);
    co_await WaitSeconds{kPunchSeconds};
    PutAwayPuncher();
  }
}

// Keeps a reference rather than a pointer and resolves it for each punch; if the hand is gone,
// ThrowPunch ignores the null.
Routine RagdollPlayer::SinglePunch(Ref<Rigidbody> rh) {
  isPunching = true;
  for (;;) {
    if (!isAttacking) {
      isPunching = false;
      co_return;
    }
    ThrowPunch(rh.Get());
    co_await WaitSeconds{kPunchSeconds};
    PutAwayPuncher();
  }
}

// With nothing held, both fists punch in turn at random. Otherwise each holding hand pushes its
// load along attackDir. Example: the left hand holds an awake fighter and the right is free, so
// the first pass pushes the left hand and the second starts SinglePunch for the right. The
// isPunching tests keep later calls from starting another routine while one runs.
void RagdollPlayer::AttackDrive() {
  if (isSleeping || isFrozen || !isAttacking) return;
  RagdollHand* hands[2] = {fistL.Get(), fistR.Get()};
  const bool holding = (hands[0] && hands[0]->fj) || (hands[1] && hands[1]->fj);
  if (!holding) {
    if (!isPunching) StartRoutine(DoublePunch());
    return;
  }
  Random& random = GlobalRandom();
  for (int i = 0; i < 2; ++i) {
    RagdollHand* hand = hands[i];
    const RagdollHand* other = hands[1 - i];
    if (!hand) continue;
    if (hand->fj) {
      const float push = IsUser() ? kUserHoldPush : random.Range(kBotHoldPushMin, kBotHoldPushMax);
      if (Rigidbody* body = hand->rb.Get()) body->AddForce(attackDir * push, ForceMode::Force);
    } else if (!isPunching && other && other->pickedRP && !other->pickedRP->isSleeping) {
      // One hand holds an awake fighter: the free hand punches it.
      StartRoutine(SinglePunch(hand->rb));
    }
  }
}

}  // namespace rb
