// A bot's navigation: the invisible proxy walks the arena's navigation mesh and the body walks after
// it (the physics step turns the body toward the proxy). This file keeps the proxy's destination,
// speed and modes, notices when the body is stuck and gets it loose, and keeps the proxy on the mesh.
#include <cmath>
#include <optional>

#include "fighter/BotNavRules.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/system/Random.h"
#include "state/SkinMainInfo.h"

namespace rb {

namespace {

constexpr uint32_t kDefaultLayerOnly = 1u << 0;

// A point of one triangle of the mesh, the triangle drawn uniformly. Triangles are drawn whole: a
// draw starting inside a triangle would mix the corners of neighbouring triangles, whose blend can
// lie off the mesh (inside a wall between two tiles) and leave a bot walking at a point it never
// reaches.
std::optional<Vec3> DrawMeshPoint(const NavTriangulation& mesh, Random& random) {
  const int triangles = static_cast<int>(mesh.indices.size() / 3);
  if (triangles == 0) return std::nullopt;
  const size_t t = 3u * static_cast<size_t>(random.Range(0, triangles));
  const Vec3 a = mesh.vertices[mesh.indices[t]];
  const Vec3 b = mesh.vertices[mesh.indices[t + 1]];
  const Vec3 c = mesh.vertices[mesh.indices[t + 2]];
  const float r1 = random.Range(0.0f, 1.0f);
  const float r2 = random.Range(0.0f, 1.0f);
  return PointInTriangle(a, b, c, r1, r2);
}

const NavTriangulation& CurrentMesh(Engine& engine) {
  static const NavTriangulation kNone;
  NavigationSystem* navigation = engine.Service<NavigationSystem>();
  return navigation ? navigation->Triangulation() : kNone;
}

}  // namespace

// ---- Destinations ----

Vec3 RagdollPlayer::GetRandomLocation() {
  // Without a mesh there is nowhere to go: the bot's own spot keeps it where it is.
  return DrawMeshPoint(CurrentMesh(engine()), GlobalRandom()).value_or(transform().Position());
}

void RagdollPlayer::FindPath(const std::string& mode) {
  if (mode != "random" && mode != "far") return;
  isFindingPath = true;
  if (mode == "random") {
    randomDestination = GetRandomLocation();
  } else {
    // One triangulation serves every draw of the search, which is bounded (see FarDestination) so an
    // arena without points 15 m away ends it with the farthest point drawn.
    const NavTriangulation& mesh = CurrentMesh(engine());
    const Vec3 root = transform().Position();
    Random& random = GlobalRandom();
    randomDestination = FarDestination(randomDestination, root,
                                       [&mesh, &random, root] { return DrawMeshPoint(mesh, random).value_or(root); });
  }
  isFindingPath = false;
}

// ---- The frame ----

void RagdollPlayer::BotNavFrame() {
  const float dt = engine().time().DeltaTime();
  const MainScript* m = mainScript.Get();
  const bool started = m && m->startGame;
  tempTime += dt;
  if (tempTime > kNavSampleSeconds) {
    tempTime = 0.0f;
    SampleBotNav(started);
  }
  NavMeshAgent* nav = agentNavMesh.Get();
  if (!nav) return;
  if (nav->isOnNavMesh) SteerProxy(*nav, dt, started);
  KeepProxyOnMesh(*nav);
}

void RagdollPlayer::SampleBotNav(bool started) {
  const Vec3 root = transform().Position();
  destinationDistance = glm::distance(root, randomDestination);
  if (const GameObject* proxy = agent.Get()) navDistance = GroundDistance(root, proxy->transform().Position());
  if (const RagdollPlayer* target = targetEnemy.Get()) targetEnemyDistance = glm::distance(root, target->transform().Position());

  if (!started || isFrozen || isSleeping || stuckMode) return;
  randomAct = GlobalRandom().RangeInclusive(0, 99);
  const RagdollHand* left = fistL.Get();
  const RagdollHand* right = fistR.Get();
  switch (BotActOfDraw(randomAct, botCommand == "active")) {
    case BotAct::PickDrop: {
      const bool holdsWeapon = (left && left->pickedWeapon) || (right && right->pickedWeapon);
      const bool holdsPart = (left && left->holdedPart) || (right && right->holdedPart);
      if ((weaponMainInfo && !holdsWeapon) || (!weaponMainInfo && holdsPart)) PickDrop();
      break;
    }
    case BotAct::Jump:
      if (velocity > kRandomJumpVelocity && isGrounded) Jump();
      break;
    case BotAct::Idle:
      if (!isIdling) StartRoutine(Idling());
      break;
    case BotAct::None:
      break;
  }
}

void RagdollPlayer::SteerProxy(NavMeshAgent& nav, float dt, bool started) {
  const Vec3 root = transform().Position();
  const Vec3 proxy = nav.transform().Position();
  const RagdollPlayer* target = targetEnemy.Get();
  ProxyGoalInputs in;
  in.reverseMode = reverseMode;
  in.resetAgentPos = resetAgentPos;
  in.active = botCommand == "active";
  in.avoiding = isAvoiding;
  in.hasTarget = target != nullptr;
  in.targetInCircleRange = targetEnemyDistance <= attackDistance - kCircleMargin;
  in.wanderPointNear = destinationDistance < kWanderArrival;
  const auto setIfNew = [&nav](const Vec3& p) {
    if (nav.destination != p) nav.destination = p;
  };
  switch (ChooseProxyGoal(in)) {
    case ProxyGoal::ResetOffset:
      nav.destination = proxy + tempAgentPos;
      break;
    case ProxyGoal::Body:
      nav.destination = root;
      break;
    case ProxyGoal::CircleTarget:
      if (!randomizeEnemyLoc) StartRoutine(RandomizeEnemyLoc());
      setIfNew(target->transform().Position() + randomEnemyLoc);
      break;
    case ProxyGoal::Target:
      setIfNew(target->transform().Position());
      break;
    case ProxyGoal::NewWander:
      if (!isFindingPath) FindPath("random");
      break;
    case ProxyGoal::Wander:
      setIfNew(randomDestination);
      break;
  }

  const SkinMainInfo* info = skinMainInfo.Get();
  nav.speed = (info ? info->walkSpeed : 0.0f) * ProxySpeedFactor(navDistance, reverseMode, stuckMode);

  if (!stuckMode) {
    const bool barelyMoving = started && velocity <= kStuckVelocity && !isIdling && !isSleeping && !isFrozen;
    const StuckTimerStep next = NextStuckTimer(stuckTimer, barelyMoving, dt);
    stuckTimer = next.timer;
    if (next.start) StartRoutine(Stucked());
  }

  const bool mayCallBack = !isAttacking && !isIdling && isGrounded && !isSleeping;
  const ProxyModes modes = ResetProxyModes(ProxyModes{reverseMode, stuckMode}, navDistance, mayCallBack);
  reverseMode = modes.reverseMode;
  stuckMode = modes.stuckMode;
}

void RagdollPlayer::KeepProxyOnMesh(NavMeshAgent& nav) {
  if (nav.isOnNavMesh) {
    // Only whether the destination can be reached matters here, not the way there.
    if (nav.PathStatus(nav.destination) != NavPathStatus::Complete) FindPath("random");
    return;
  }
  // Beyond the sampling distance the proxy stays where it is; the body stops once it gets there.
  NavigationSystem* navigation = engine().Service<NavigationSystem>();
  if (!navigation) return;
  if (const std::optional<Vec3> onMesh = navigation->SamplePosition(nav.transform().Position(), kProxyRecoverDistance))
    (void)nav.Warp(*onMesh);
}

Vec3 RagdollPlayer::BotSteerPoint(const Vec3& root, const Vec3& proxy) {
  // The proxy walks the mesh's path and may be a few metres ahead of the body; round a wall's end
  // that is already behind the wall, and heading straight for it presses the body into the
  // corner. Following the mesh path to the proxy takes the body round the way the proxy went; on
  // open ground the path is one straight leg and the body heads at the proxy itself.
  NavigationSystem* navigation = engine().Service<NavigationSystem>();
  if (!navigation) return proxy;
  // The path starts from the feet, so a platform above the root is not taken for the ground.
  const Vec3 feet = root + Vec3(0.0f, kWalkProbeLow * transform().LossyScale().y, 0.0f);
  if (!navigation->CalculatePath(feet, proxy, bodyPath)) return proxy;
  return SteerPointOnPath(bodyPath.corners, root, proxy);
}

// ---- Routines ----

Routine RagdollPlayer::RandomizeEnemyLoc() {
  randomizeEnemyLoc = true;
  for (;;) {
    if (targetEnemyDistance > attackDistance - kCircleMargin) {
      randomizeEnemyLoc = false;
      co_return;
    }
    Random& random = GlobalRandom();
    const float x = random.Range(-attackDistance, attackDistance);
    const float z = random.Range(-attackDistance, attackDistance);
    randomEnemyLoc = Vec3(x, 0.0f, z);
    co_await WaitSeconds{kCircleRedrawSeconds};
  }
}

Routine RagdollPlayer::Stucked() {
  stuckMode = true;
  stuckTimer = 0.0f;
  const float reach = GlobalRandom().Range(kLookAheadReachMin, kLookAheadReachMax);
  const LineSegment line = LookAheadLine(transform().Position(), transform().Forward(), transform().Up(), reach);
  if (PhysicsSystem* physics = engine().Service<PhysicsSystem>()) {
    if (const std::optional<RaycastHit> hit = physics->LineCast(line.from, line.to, kDefaultLayerOnly)) {
      if (GameObject* o = hit->gameObject.Get()) frontRayObstacle = &o->Root();
    }
  }

  if (frontRayObstacle) {
    // Something stands ahead: call the proxy back to the body for a while, then send it off sideways.
    if (botCommand == "passive") FindPath("random");
    reverseMode = true;
    co_await WaitSeconds{kReverseSeconds};
    reverseMode = false;
    frontRayObstacle = Ref<GameObject>{};
    StartRoutine(ResetAgentPos());
    stuckMode = false;
    co_return;
  }

  // Nothing ahead at head height: caught on something low, which a jump clears.
  isIdling = true;
  co_await WaitSeconds{kLowObstacleWait};
  Jump();
  co_await WaitSeconds{kLowObstacleWait};
  isIdling = false;
  co_await WaitSeconds{kLowObstacleWait};
  stuckMode = false;
}

Routine RagdollPlayer::ResetAgentPos() {
  resetAgentPos = true;
  Random& random = GlobalRandom();
  const int x = random.RangeInclusive(kResetOffsetMin, kResetOffsetMax);
  const int z = random.RangeInclusive(kResetOffsetMin, kResetOffsetMax);
  tempAgentPos = Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  co_await WaitSeconds{kResetSeconds};
  tempAgentPos = Vec3(0.0f);
  resetAgentPos = false;
}

Routine RagdollPlayer::Idling() {
  if (isIdling) co_return;
  isIdling = true;
  co_await WaitSeconds{GlobalRandom().Range(kIdleMinSeconds, kIdleMaxSeconds)};
  isIdling = false;
}

}  // namespace rb
