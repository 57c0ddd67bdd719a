#include "match/Autopilot.h"

#include <cmath>

#include "fighter/BotNavRules.h"
#include "fighter/BotRules.h"
#include "fighter/LocomotionRules.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/AutoPanels.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavPath.h"
#include "platform/render/SceneCamera.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"
#include "ui/match/EndCanvas.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/RankingCanvas.h"

namespace rb {

namespace {
/// A path corner nearer than this is passed; the next one is steered to (m).
constexpr float kCornerReached = 0.6f;
/// A wander point nearer than this is reached; a new one is drawn (m).
constexpr float kWanderReached = 2.0f;
/// A bot's small random acts come this often (s); the pilot's pick-or-drop act too.
constexpr float kActSeconds = 0.1f;
/// Paths start from the feet, this far below the root at scale 1 (m), as the bots' do: a
/// platform above the root is not taken for the ground.
constexpr float kFeetBelowRoot = 1.1f;

bool Shown(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }

Vec3 FlatOf(const Vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

Vec2 StickFor(const Vec3& worldDir, const Quat& cameraRotation) {
  const Vec3 d = FlatOf(worldDir);
  if (glm::length(d) < 1e-5f) return Vec2(0.0f);
  // The fighter turns a stick value s into flat(R · (s.x, 0, s.y)), the sum of the camera's
  // flattened right and forward axes weighted by s; solving for s undoes the camera's pitch too.
  const Vec3 right = FlatOf(cameraRotation * Vec3(1.0f, 0.0f, 0.0f));
  const Vec3 forward = FlatOf(cameraRotation * Vec3(0.0f, 0.0f, 1.0f));
  const float r2 = glm::dot(right, right);
  const float f2 = glm::dot(forward, forward);
  Vec2 s(r2 > 1e-8f ? glm::dot(d, right) / r2 : 0.0f, f2 > 1e-8f ? glm::dot(d, forward) / f2 : 0.0f);
  const float len = glm::length(s);
  return len > 1e-6f ? s / len : Vec2(0.0f);
}

void Autopilot::Reflect(Fields<Autopilot>& f) {
  f("stopped", &Autopilot::stopped)("questionsAnswered", &Autopilot::questionsAnswered)(
      "attacksStarted", &Autopilot::attacksStarted)("screensPassed", &Autopilot::screensPassed);
}

MainScript* Autopilot::Director() { return director_.Get(); }

void Autopilot::FindMatch() {
  if (director_) return;
  GameObject* o = world().FindWithTag(MainScript::kTag);
  MainScript* m = o ? o->GetComponent<MainScript>() : nullptr;
  if (!m) return;
  director_ = m;
  BeginMatch();
}

// The pilot outlives the stage scene (a soak plays match after match with one pilot), so what it
// knew of the last match goes with it: its enemy list would hold only the dead, and a result
// screen of the last match would keep its hands off this one.
void Autopilot::BeginMatch() {
  StopAllRoutines();
  senses_ = BotSenses{};
  sensesRunning_ = false;
  attacking_ = false;
  aimWorld_ = Vec3(0.0f);
  hasWander_ = false;
  questionTimer_ = 0.0f;
  screenTimer_ = 0.0f;
  actTimer_ = 0.0f;
  stopped = false;
}

RagdollPlayer* Autopilot::User() {
  const MainScript* m = Director();
  return m ? m->mainRP.Get() : nullptr;
}

void Autopilot::HoldStick(Joystick* stick, Vec2 value) {
  if (!stick) return;
  if (value == Vec2(0.0f)) {
    if (stick->IsPressed()) stick->Release();
  } else {
    stick->Hold(value);
  }
}

void Autopilot::ReleaseSticks() {
  const MainScript* m = Director();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (!canvas) return;
  HoldStick(canvas->vj.Get(), Vec2(0.0f));
  HoldStick(canvas->vj3.Get(), Vec2(0.0f));
}

void Autopilot::AnswerQuestions(float realDt) {
  const MainScript* m = Director();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (!canvas) return;
  Button* first = nullptr;
  if (Shown(canvas->autoAllyPanel)) {
    if (const auto* p = canvas->autoAllyPanel->GetComponent<AutoAllyPanel>()) first = p->btn1.Get();
  } else if (Shown(canvas->autoAttackerPanel)) {
    if (const auto* p = canvas->autoAttackerPanel->GetComponent<AutoAttackerPanel>()) first = p->btn1.Get();
  } else {
    questionTimer_ = 0.0f;
    return;
  }
  questionTimer_ += realDt;
  if (questionTimer_ < kAnswerSeconds || !first) return;
  questionTimer_ = 0.0f;
  first->Press();
  questionsAnswered += 1;
}

void Autopilot::PassScreen(float realDt) {
  const MainScript* m = Director();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  Button* forward = nullptr;
  if (canvas && Shown(canvas->endCanvas)) {
    if (const auto* end = canvas->endCanvas->GetComponent<EndCanvas>()) forward = end->ForwardButton();
  } else if (canvas && Shown(canvas->rankCanvas)) {
    if (const auto* rank = canvas->rankCanvas->GetComponent<RankingCanvas>()) forward = rank->ForwardButton();
  }
  if (!forward) {
    screenTimer_ = 0.0f;
    return;
  }
  screenTimer_ += realDt;
  if (screenTimer_ < kAnswerSeconds) return;
  screenTimer_ = 0.0f;
  screensPassed += 1;
  forward->Press();
}

void Autopilot::OnFrame() {
  FindMatch();
  MainScript* m = Director();
  if (!m) return;
  const GameCanvas* canvas = m->gameCanvas.Get();
  if (stopped || (canvas && (Shown(canvas->endCanvas) || Shown(canvas->deathCanvas) || Shown(canvas->rankCanvas) ||
                             Shown(canvas->demoCanvas)))) {
    if (!stopped) ReleaseSticks();
    stopped = true;
    PassScreen(engine().time().UnscaledDeltaTime());
    return;
  }
  AnswerQuestions(engine().time().UnscaledDeltaTime());

  RagdollPlayer* user = User();
  if (!user || user->isDead || !user->isReady || !m->startGame || !canvas) {
    ReleaseSticks();
    return;
  }
  if (!sensesRunning_) {
    sensesRunning_ = true;
    StartRoutine(Senses());
  }
  if (const RagdollPlayer* t = user->targetEnemy.Get())
    user->targetEnemyDistance = glm::length(t->transform().Position() - user->transform().Position());
  else
    user->targetEnemyDistance = kNoTargetDistance;

  Walk(*user);
  PickOrDrop(*user, engine().time().DeltaTime());
  const SceneCamera* cam = m->mainCamera.Get();
  const Quat camRot = cam ? cam->transform().Rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
  HoldStick(canvas->vj3.Get(), attacking_ ? StickFor(aimWorld_, camRot) : Vec2(0.0f));
}

void Autopilot::Walk(RagdollPlayer& user) {
  MainScript* m = Director();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (!canvas) return;
  const Vec3 at = user.transform().Position();
  // Paths are planned from where the fighter stands, straight on the mesh. (A navigation agent
  // does not do for this: one that does not walk by itself stays where it was first placed, and
  // its paths start there.)
  NavigationSystem* navigation = engine().Service<NavigationSystem>();
  const Vec3 feet = at - Vec3(0.0f, kFeetBelowRoot * user.transform().LossyScale().y, 0.0f);
  Vec3 goal = at;
  bool go = false;
  if (const RagdollPlayer* t = user.targetEnemy.Get(); t && !t->isDead && user.botCommand != kPassive) {
    goal = t->transform().Position();
    go = glm::length(FlatOf(goal - at)) > kCloseEnough;
    hasWander_ = false;
  } else {
    if (!hasWander_ || glm::length(FlatOf(wanderTo_ - at)) < kWanderReached) {
      // No one to go for: wander to a point of the arena, as a passive bot does (a scene without
      // a navigation mesh has no arena to wander in: the fighter waits there).
      NavPath probe;
      const Vec3 offset(GlobalRandom().Range(-10.0f, 10.0f), 0.0f, GlobalRandom().Range(-10.0f, 10.0f));
      if (navigation && navigation->CalculatePath(feet, at + offset, probe) && !probe.corners.empty()) {
        wanderTo_ = probe.corners.back();
        hasWander_ = true;
      }
    }
    goal = wanderTo_;
    go = hasWander_;
  }
  Vec3 direction(0.0f);
  if (go) {
    direction = goal - at;
    if (navigation) {
      NavPath path;
      if (navigation->CalculatePath(feet, goal, path)) {
        for (const Vec3& corner : path.corners) {
          if (glm::length(FlatOf(corner - at)) > kCornerReached) {
            direction = corner - at;
            break;
          }
        }
      }
    }
  }
  const SceneCamera* cam = m->mainCamera.Get();
  const Quat camRot = cam ? cam->transform().Rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
  HoldStick(canvas->vj.Get(), StickFor(direction, camRot));
}

// A bot lets go of a fighter it holds, or bends for a weapon it lost, by a random act; without it
// the pilot's grips would end only when they tear, and a grip with both hands leaves no fist free.
void Autopilot::PickOrDrop(RagdollPlayer& user, float dt) {
  actTimer_ += dt;
  if (actTimer_ <= kActSeconds) return;
  actTimer_ = 0.0f;
  if (user.isFrozen || user.isSleeping) return;
  if (BotActOfDraw(GlobalRandom().RangeInclusive(0, 99), user.botCommand == kActive) != BotAct::PickDrop) return;
  const RagdollHand* l = user.fistL.Get();
  const RagdollHand* r = user.fistR.Get();
  const bool holdsWeapon = (l && l->pickedWeapon) || (r && r->pickedWeapon);
  const bool holdsPart = (l && l->holdedPart) || (r && r->holdedPart);
  if (!(user.weaponMainInfo ? !holdsWeapon : holdsPart)) return;
  const MainScript* m = Director();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (Button* pick = canvas ? canvas->pickBtn.Get() : nullptr) pick->Press();
}

Routine Autopilot::Senses() {
  Random& random = GlobalRandom();
  for (;;) {
    const float pace = CheckPaceSeconds(kRank, random.RangeInclusive(0, 1));
    co_await WaitSeconds{pace};
    MainScript* m = Director();
    RagdollPlayer* user = User();
    if (!m || !user || user->isDead || stopped) continue;
    if (!senses_.RefreshEnemies(*user, m->playersAlive)) {
      user->targetEnemy = nullptr;
      senses_.ClearCounts();
      continue;
    }
    if (const RagdollPlayer* t = user->targetEnemy.Get(); !t || t->isDead) senses_.ChooseTarget(*user, random);
    senses_.CountCrowd(*user, m->playersAlive);
    senses_.LeaveCrowdedTarget(*user, random);
    (void)senses_.CheckCrowd(*user, random);
    (void)senses_.Retaliate(*user, random);
    senses_.ClearCounts();
    // A rank-4 bot is always in the mood to fight.
    user->botCommand = MoodFor(kRank, random.RangeInclusive(0, 9)) == MoodRule::Passive ? kPassive : kActive;
    const RagdollHand* l = user->fistL.Get();
    const RagdollHand* r = user->fistR.Get();
    if (user->weaponMainInfo && l && r && !l->pickedItem && !r->pickedItem && l->enableGrab && r->enableGrab) m->Weapon();

    const float reachDistance = user->KitReach();
    if (!attacking_ && user->targetEnemy && user->targetEnemyDistance < reachDistance &&
        StartsAttack(kRank, random.RangeInclusive(0, 9))) {
      attacksStarted += 1;
      StartRoutine(Attack());
    }
  }
}

Routine Autopilot::Attack() {
  attacking_ = true;
  Random& random = GlobalRandom();
  const int style = random.RangeInclusive(0, 4);
  const int most = MaxAttackRounds(kRank);
  const int rounds = most > 0 ? random.RangeInclusive(1, most) : 0;
  for (int i = 0; i < rounds; ++i) {
    RagdollPlayer* user = User();
    if (!user || user->isDead || stopped) break;
    const GameData* g = Director() ? Director()->gameData.Get() : nullptr;
    const int tab = g && user->weaponNo >= 0 && user->weaponNo < static_cast<int>(g->weaponTab.size())
                        ? g->weaponTab[static_cast<size_t>(user->weaponNo)]
                        : 0;
    const Vec2 delays = AutoAttackDelayRange(tab);
    const float d = random.Range(delays.x, delays.y);
    const RagdollHand* l = user->fistL.Get();
    const RagdollHand* r = user->fistR.Get();
    const bool holdsWeapon = (l && l->pickedWeapon) || (r && r->pickedWeapon);
    const bool holdsAnything = (l && l->pickedItem) || (r && r->pickedItem);
    const WeaponMainInfo* weapon = user->weaponMainInfo.Get();

    const AttackKind kind = AttackKindOf(weapon != nullptr, holdsWeapon, holdsAnything, tab);
    const AttackRound round =
        PlanAttackRound(DrawAttackRound(kind, style, user->targetEnemyDistance, user->KitReach(), random));
    for (const AttackMove move : round.moves) {
      user = User();
      if (!user || user->isDead || stopped) break;
      const RagdollPlayer* target = user->targetEnemy.Get();
      const Vec3 targetPos = target ? target->transform().Position() : Vec3(0.0f);
      AttackFrame frame;
      frame.forward = user->transform().Forward();
      frame.right = user->transform().Right();
      frame.toward = TowardTarget(user->transform().Position(), target ? &targetPos : nullptr, frame.forward);
      frame.previous = aimWorld_;
      switch (move) {
        // A thumb cannot turn the body on the spot: spins are swings along the facing.
        case AttackMove::SpinRight:
          aimWorld_ = frame.right;
          break;
        case AttackMove::SpinLeft:
          aimWorld_ = -frame.right;
          break;
        case AttackMove::GunVolley: {
          aimWorld_ = frame.toward;
          const GameObject* gun = g && user->weaponNo >= 0 && user->weaponNo < static_cast<int>(g->weapon.size())
                                      ? g->weapon[static_cast<size_t>(user->weaponNo)].Get()
                                      : nullptr;
          const SpawnBullet* sb = gun ? gun->GetComponent<SpawnBullet>() : nullptr;
          const float interval = sb ? random.Range(sb->MinSpeed, sb->MaxSpeed) : 0.0f;
          co_await WaitSeconds{GunVolleySeconds(interval, sb ? sb->bullets.size() : 0)};
          continue;
        }
        case AttackMove::GunStand:
        case AttackMove::GunWalk:
          aimWorld_ = frame.toward;
          break;
        default:
          aimWorld_ = AttackDirFor(move, frame);
          break;
      }
      co_await WaitSeconds{d};
    }
    user = User();
    if (const RagdollPlayer* t = user ? user->targetEnemy.Get() : nullptr; t && t->isDead) break;
  }
  aimWorld_ = Vec3(0.0f);
  attacking_ = false;
}

}  // namespace rb
