// A bot's decisions: its mood every three seconds, the senses that keep its enemies and target,
// and the short attacks it plays. Where it walks is the navigation's; how a punch or a swing lands
// is the combat's. The rules themselves are in BotRules and BotSenses.
#include <vector>

#include "fighter/BotRules.h"
#include "fighter/BotSenses.h"
#include "fighter/LocomotionRules.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"

namespace rb {

namespace {

constexpr int kCampaignMode = 1;
/// Line of sight to the target is blocked only by the default layer (walls and props).
constexpr uint32_t kSightMask = 1u << 0;

bool HoldsAnything(const RagdollHand* hand) { return hand && hand->pickedItem; }

// The director may go while a routine waits, so its list is looked up afresh after every wait.
const std::vector<Ref<RagdollPlayer>>& AliveOf(const MainScript* m) {
  // Outlives the call, so the reference handed back stays valid without a director; callers then
  // simply see an empty list of fighters.
  static const std::vector<Ref<RagdollPlayer>> kNone;
  return m ? m->playersAlive : kNone;
}

// A dead target counts as none, so CheckNearEnemy chooses again on the next pass that still finds
// enemies.
bool NeedsTarget(const RagdollPlayer& bot) {
  const RagdollPlayer* t = bot.targetEnemy.Get();
  return !t || t->isDead;
}

// The gate in CheckNearEnemy before weapons and attacks. The mood is part of it: a passive bot
// keeps its enemies and target up to date but starts no attack from there.
bool ReadyToFight(const RagdollPlayer& bot) {
  const MainScript* m = bot.mainScript.Get();
  return m && m->startGame && bot.botCommand == kActive && bot.targetEnemy && !bot.isFrozen;
}

/// Armed by the catalogue but empty-handed, and both hands free to take the weapon.
bool WantsWeapon(const RagdollPlayer& bot) {
  const RagdollHand* l = bot.fistL.Get();
  const RagdollHand* r = bot.fistR.Get();
  return bot.weaponMainInfo && l && r && !l->pickedItem && !r->pickedItem && l->enableGrab && r->enableGrab;
}

}  // namespace

// Fills in neutral values for missing parts: range type 1 without a weapon, scale 1 without a
// skin. The present attackDistance goes in too, and CheckNearEnemy stores the result back over it
// once, before its loop.
float RagdollPlayer::KitReach() const {
  const SkinMainInfo* skin = skinMainInfo.Get();
  const WeaponMainInfo* weapon = weaponMainInfo.Get();
  ReachInput in;
  in.isWitch = skin && skin->isWitch;
  in.hasWeapon = weapon != nullptr;
  in.rangeType = weapon ? weapon->rangeType : 1;
  in.current = attackDistance;
  in.scale = skin ? skin->scale : 1.0f;
  return BotReach(in);
}

// ---- Mood ----

void RagdollPlayer::ChooseBotCommand() {
  const GameData* data = FindGameData();
  // In this mode a bot of team 0 skips the dice and is active at each draw, whatever its rank.
  if (data && data->selectedMode == kCampaignMode && team == 0) {
    botCommand = kActive;
    return;
  }
  Random& random = GlobalRandom();
  switch (MoodFor(botRank, random.RangeInclusive(0, 9))) {
    case MoodRule::Passive: botCommand = kPassive; break;
    case MoodRule::Active: botCommand = kActive; break;
    case MoodRule::ClosenessTest: {
      // A fresh x goes into each test. With an attackDistance of 4 it lies between -4 and 4.
      const float x = random.Range(-attackDistance, attackDistance);
      botCommand = PassesClosenessTest(targetEnemyDistance, x) ? kActive : kPassive;
      break;
    }
    case MoodRule::Keep: break;
  }
}

Routine RagdollPlayer::BotCommand() {
  co_await WaitSeconds{0.25f};
  for (;;) {
    if (isDead) co_return;
    ChooseBotCommand();
    co_await WaitSeconds{3.0f};
    // Comes after the wait, so the first walk from here starts 3.25 seconds into the routine. An
    // avoiding bot is skipped, because a random point would replace the far one that
    // RespondToCrowd may have asked for.
    if (!isAvoiding) FindPath("random");
  }
}

Routine RagdollPlayer::Avoid() {
  isAvoiding = true;
  co_await WaitSeconds{GlobalRandom().Range(1.0f, 5.0f)};
  isAvoiding = false;
}

// ---- Senses ----

Routine RagdollPlayer::CheckNearEnemy() {
  targetEnemyDistance = kNoTargetDistance;
  co_await WaitSeconds{0.25f};
  attackDistance = KitReach();
  BotSenses senses;
  for (;;) {
    if (isDead) {
      botCommand = kPassive;
      targetEnemy = nullptr;
      co_return;
    }
    const float pace = CheckPaceSeconds(botRank, botRank == 4 ? GlobalRandom().RangeInclusive(0, 1) : 0);
    // Two plain ifs rather than if/else: clang 14 crashes splitting the routine otherwise.
    if (pace > 0.0f) co_await WaitSeconds{pace};
    // Without a pace to wait, the routine still gives up one frame. Otherwise the branch below
    // that ends in continue could loop without handing control back.
    if (pace <= 0.0f) co_await NextFrame{};

    if (!senses.RefreshEnemies(*this, AliveOf(mainScript.Get()))) {
      botCommand = kPassive;
      targetEnemy = nullptr;
      senses.ClearCounts();
      continue;
    }
    if (NeedsTarget(*this)) {
      senses.ChooseTarget(*this, GlobalRandom());
      co_await NextFrame{};
    }
    senses.CountCrowd(*this, AliveOf(mainScript.Get()));
    co_await NextFrame{};
    senses.LeaveCrowdedTarget(*this, GlobalRandom());
    if (RespondToCrowd(senses)) co_await NextFrame{};
    if (senses.Retaliate(*this, GlobalRandom())) co_await NextFrame{};

    if (ReadyToFight(*this)) {
      // TryStartAttack writes this on a hit and reads null as a clear view, so an obstacle left
      // from an earlier pass has to be wiped first.
      frontRayEnemy = nullptr;
      if (WantsWeapon(*this)) {
        StartRoutine(SpawnWeapon());
        // Target and flags can change during this wait, which is why TryStartAttack tests them
        // again instead of relying on ReadyToFight.
        co_await WaitSeconds{0.5f};
      }
      TryStartAttack();
    }
    senses.ClearCounts();
  }
}

bool RagdollPlayer::RespondToCrowd(const BotSenses& senses) {
  const BotSenses::CrowdResponse crowd = senses.CheckCrowd(*this, GlobalRandom());
  if (crowd.findFarPath) FindPath("far");
  if (crowd.startAvoid) StartRoutine(Avoid());
  return crowd.waitFrame;
}

void RagdollPlayer::TryStartAttack() {
  const RagdollPlayer* target = targetEnemy.Get();
  if (!target || isAttacking || isAvoiding || !(targetEnemyDistance < attackDistance)) return;
  if (!StartsAttack(botRank, GlobalRandom().RangeInclusive(0, 9))) return;
  frontRayEnemy = SightBlocker(*target);
  if (!frontRayEnemy) StartRoutine(Attack());
}

GameObject* RagdollPlayer::SightBlocker(const RagdollPlayer& target) const {
  PhysicsSystem* physics = engine().Service<PhysicsSystem>();
  if (!physics) return nullptr;
  const std::optional<RaycastHit> hit = physics->LineCast(transform().Position(), target.transform().Position(), kSightMask);
  return hit && hit->gameObject ? &hit->gameObject->Root() : nullptr;
}

// ---- Attacks ----

void RagdollPlayer::SpinStep(bool right) {
  isSpinning = true;
  attackDir = transform().Forward();
  Rigidbody* body = rb.Get();
  if (!body) return;
  const Quat current = body->Rotation();
  const Vec3 facing = SpinFacing(right ? AttackMove::SpinRight : AttackMove::SpinLeft, transform().Right());
  const Quat turned = SteerRotation(current, facing, 0.0f);
  body->MoveRotation(turned);
  // The hip is locked to the root; turned alone, the root would be pulled back by it.
  TurnStandingBody(current, turned);
}

Routine RagdollPlayer::Attack() {
  if (isSleeping || isDead || isAttacking) co_return;
  isAttacking = true;
  Random& random = GlobalRandom();
  const int style = random.RangeInclusive(0, 4);
  const int most = MaxAttackRounds(botRank);
  const int frequency = most > 0 ? random.RangeInclusive(1, most) : 0;
  const int tab = WeaponTab();
  const GameObject* weapon = selectedWeapon.Get();
  const SpawnBullet* sb = weapon ? weapon->GetComponent<SpawnBullet>() : nullptr;

  for (int i = 0; i < frequency; ++i) {
    const Vec2 delays = AutoAttackDelayRange(tab);
    const float d = random.Range(delays.x, delays.y);

    const AttackKind kind = AttackKindOf(weaponMainInfo.Get() != nullptr, HandsHoldWeapon(),
                                         HoldsAnything(fistL.Get()) || HoldsAnything(fistR.Get()), tab);
    const AttackRound round =
        PlanAttackRound(DrawAttackRound(kind, style, targetEnemyDistance, attackDistance, random));
    if (round.stopSpinning) isSpinning = false;

    bool blocked = false;
    for (const AttackMove move : round.moves) {
      const RagdollPlayer* target = targetEnemy.Get();
      const Vec3 targetPos = target ? target->transform().Position() : Vec3(0.0f);
      AttackFrame frame;
      frame.forward = transform().Forward();
      frame.right = transform().Right();
      frame.toward = TowardTarget(transform().Position(), target ? &targetPos : nullptr, frame.forward);
      frame.previous = attackDir;
      switch (move) {
        case AttackMove::SpinRight:
        case AttackMove::SpinLeft:
          SpinStep(move == AttackMove::SpinRight);
          co_await WaitSeconds{d};
          break;
        case AttackMove::GunVolley:
          if (target) {
            // The gun keeps following its target through the volley, and a volley whose line of
            // sight a wall cuts ends there rather than shooting the wall.
            const float interval = sb ? random.Range(sb->MinSpeed, sb->MaxSpeed) : 0.0f;
            const double end = engine().time().GameTime() + GunVolleySeconds(interval, sb ? sb->bullets.size() : 0);
            while (engine().time().GameTime() < end) {
              const RagdollPlayer* aimed = targetEnemy.Get();
              if (!aimed || aimed->isDead) break;
              if (SightBlocker(*aimed)) {
                blocked = true;
                break;
              }
              const Vec3 at = aimed->transform().Position();
              attackDir = TowardTarget(transform().Position(), &at, transform().Forward());
              co_await NextFrame{};
            }
          }
          break;
        case AttackMove::GunStand:
        case AttackMove::GunWalk:
          isIdling = move == AttackMove::GunStand;
          attackDir = frame.toward;
          co_await WaitSeconds{d};
          break;
        default:
          // A gun's circling steps keep it on the target: the steps only aim, they do not walk.
          attackDir = kind == AttackKind::Gun ? frame.toward : AttackDirFor(move, frame);
          co_await WaitSeconds{d};
          break;
      }
      if (blocked) break;
    }
    if (blocked) break;
    if (const RagdollPlayer* t = targetEnemy.Get(); t && t->isDead) break;
  }

  attackDir = Vec3(0.0f);
  isSpinning = false;
  isIdling = false;
  isShooting = false;
  isAttacking = false;
}

}  // namespace rb
