/*
 * Builds a fighter from its skin and weapon templates, then runs it. The frame pass turns sticks,
 * keys, pad or mouse into a movement and an attack direction, and the physics step reads those
 * fields to turn, walk and pose the bodies. The first frame has to wire up the skin's hands, hip
 * and head before there is anything to drive, and parts that are absent are skipped where they are
 * used. Contacts keep the grounded flag that jumping and the hip spring depend on. Arming and
 * automatic attacks run as coroutines sharing the sleeping, punching and attacking flags with the
 * frame code.
 */
#include <cstdio>
#include <cstdlib>
#include "fighter/RagdollPlayer.h"

#include <cmath>

#include "fighter/OffscreenIndicator.h"
#include "fighter/RagdollHand.h"
#include "fighter/SkinFitter.h"
#include "match/MainScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"
#include "platform/system/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "state/GameData.h"
#include "state/ItemStats.h"
#include "state/SkinMainInfo.h"
#include "state/WeaponMainInfo.h"
#include "ui/match/GameCanvas.h"

namespace rb {

RagdollPlayer::~RagdollPlayer() = default;

// Takes the main script's reference first and falls back to a tag search, so it also works before
// mainScript is set. The result can be null, and callers must check it.
GameData* RagdollPlayer::FindGameData() const {
  if (const MainScript* m = mainScript.Get(); m && m->gameData) return m->gameData.Get();
  GameObject* o = world().FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}

// A missing table or an index outside it gives 0, which callers cannot tell from a weapon whose
// tab really is 0.
int RagdollPlayer::WeaponTab() const {
  const GameData* data = FindGameData();
  if (!data || weaponNo < 0 || weaponNo >= static_cast<int>(data->weaponTab.size())) return 0;
  return data->weaponTab[static_cast<size_t>(weaponNo)];
}

// Without a camera this is the identity rotation, so stick directions are then taken as world
// axes.
Quat RagdollPlayer::CameraRotation() const {
  const MainScript* m = mainScript.Get();
  const SceneCamera* cam = m ? m->mainCamera.Get() : nullptr;
  return cam ? cam->transform().Rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

ConfigurableJoint* RagdollPlayer::HipJoint() const { return hipJoint.Get(); }

// ---- First frame ----

void RagdollPlayer::OnFirstFrame() {
  World& w = world();
  if (GameObject* director = w.FindWithTag(MainScript::kTag)) mainScript = director->GetComponent<MainScript>();

  // Unparented before the root is scaled and lifted below, so neither change reaches it through
  // the hierarchy. A bot's navigation proxy is created under this object later and so does not
  // ride along with the root either.
  if (GameObject* props = playerProperties.Get()) props->SetParent(nullptr, true);
  pos = transform().Position();
  au = gameObject().GetComponent<AudioSource>();
  rb = gameObject().GetComponent<Rigidbody>();

  GameData* data = FindGameData();
  if (data && skinNo >= 0 && skinNo < static_cast<int>(data->skin.size())) selectedSkin = data->skin[static_cast<size_t>(skinNo)];
  const GameObject* skinTemplate = selectedSkin.Get();
  const SkinMainInfo* templateInfo = skinTemplate ? skinTemplate->GetComponent<SkinMainInfo>() : nullptr;
  // The scale comes from the template because the root must be sized before the skin is copied
  // under it. A missing, zero, negative, infinite or NaN scale becomes 1.
  const float s = templateInfo && std::isfinite(templateInfo->scale) && templateInfo->scale > 0.0f ? templateInfo->scale : 1.0f;
  transform().SetLocalScale(Vec3(s));
  transform().SetPosition(transform().Position() + Vec3(0.0f, SpawnLift(s), 0.0f));
  // Read again after the lift; otherwise the first physics step would measure the lift as movement
  // and report a false speed.
  pos = transform().Position();

  if (skinTemplate) {
    GameObject& copy = w.Copy(*skinTemplate, transform().Position(), transform().Rotation(), &gameObject());
    // The copy sits exactly on the root with unit scale, so its size comes from the root's scale
    // alone; a scale of its own would multiply with it.
    copy.transform().SetLocalPosition(Vec3(0.0f));
    copy.transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.transform().SetLocalScale(Vec3(1.0f));
    activeSkin = &copy;
    if (const SkinFitter* fitter = gameObject().GetComponent<SkinFitter>()) (void)fitter->Fit(copy);
    skinMainInfo = copy.GetComponent<SkinMainInfo>();
  }

  if (data && weaponNo >= 0 && weaponNo < static_cast<int>(data->weapon.size())) selectedWeapon = data->weapon[static_cast<size_t>(weaponNo)];
  // A weapon named "None" stays selected but leaves weaponMainInfo unset, and that is what makes
  // SpawnWeapon stop before it arms the hands.
  if (const GameObject* weapon = selectedWeapon.Get(); weapon && weapon->Name() != "None")
    weaponMainInfo = weapon->GetComponent<WeaponMainInfo>();

  const SkinMainInfo* info = skinMainInfo.Get();
  // Zero health means "use the skin's value"; a health set beforehand is kept. Either way
  // maxHealth takes the result, so this has to come first.
  if (health == 0 && info) health = info->health;
  maxHealth = health;
  if (AudioSource* source = au.Get(); source && info) source->pitch = info->voicePitch;

  if (info) {
    if (GameObject* o = info->fistL.Get()) fistL = o->GetComponent<RagdollHand>();
    if (GameObject* o = info->fistR.Get()) fistR = o->GetComponent<RagdollHand>();
    head = info->head;
    upperBod = info->upperBod;
    midBod = info->midBod;
    hip = info->hip;
  }
  if (GameObject* h = hip.Get()) {
    hipJoint = h->GetComponent<ConfigurableJoint>();
    // Ties the skin's hip to the root body, which is why rb is fetched before the skin is wired.
    if (ConfigurableJoint* j = hipJoint.Get()) j->connectedBody = rb;
    hipRb = h->GetComponent<Rigidbody>();
  }
  if (GameObject* h = head.Get()) headRb = h->GetComponent<Rigidbody>();
  col = gameObject().GetComponent<Collider>();

  if (OffscreenIndicator* indicator = offscreen.Get()) indicator->newPosY = IndicatorHeight(s);

  if (!isPlayer) {
    // The bot's navigation proxy, which the bot's frame rule steers (RagdollPlayerBotNav.cpp).
    GameObject& proxy = w.CreateObject("_AGENT_" + gameObject().Name(), playerProperties.Get());
    proxy.transform().SetPosition(transform().Position());
    agent = &proxy;
    NavMeshAgent& nav = proxy.AddComponent<NavMeshAgent>();
    nav.speed = 0.0f;
    nav.acceleration = 100.0f;
    nav.radius = 1.0f;
    // The bodies collide for themselves; proxies of radius 1 that also kept apart would hold two
    // fighters chasing each other 2 m apart, at the very edge of a punch.
    nav.avoidAgents = false;
    agentNavMesh = &nav;
    navMeshPath = NavPath{};
    FindPath("random");
    StartRoutine(BotCommand());
    StartRoutine(CheckNearEnemy());
  }

  // Started after the skin is in place, since the routine hangs the puncher under activeSkin and
  // spawns weapons at the fists. isReady does not wait for it: the fighter counts as ready while
  // the routine is still waiting on frame ends.
  StartRoutine(SpawnWeapon());
  isReady = true;
  isFrozen = false;
}

// ---- Arming ----

Routine RagdollPlayer::SpawnWeapon() {
  // Can be run again: the puncher is made once, while existing weapons are destroyed and replaced,
  // right hand first. After a destroy the routine waits for the end of the frame before testing
  // the hand, because a hand that still holds something gets no new weapon.
  World& w = world();
  if (!puncher) {
    GameObject& cube = w.CreateObject("Puncher", activeSkin.Get());
    cube.SetTag("FatalEnter");
    // The default layer: the body layer never meets the fighters' root colliders, which are what
    // a punch has to reach. As a trigger it stays out of line casts.
    cube.SetLayer(0);
    MeshRenderer& renderer = cube.AddComponent<MeshRenderer>();
    renderer.SetEnabled(false);
    BoxCollider& box = cube.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // The scale is local to the skin, so the punch volume grows and shrinks with the fighter.
    cube.transform().SetLocalScale(Vec3(0.45f));
    cube.SetActive(false);
    puncher = &cube;
    if (const GameData* data = FindGameData(); data && data->trail) w.Copy(*data->trail.Get(), &cube);
    co_await EndOfFrame{};
  }
  // Checked after the puncher is made, so an unarmed fighter still gets one. A fighter that is
  // asleep or punching here ends the routine without a weapon, and nothing in it tries again.
  if (isSleeping || isPunching || !weaponMainInfo) co_return;
  co_await EndOfFrame{};
  if (GameObject* old = weaponRight.Get()) {
    w.Destroy(*old);
    co_await EndOfFrame{};
  }
  if (RagdollHand* hand = fistR.Get(); hand && !hand->pickedItem && selectedWeapon) {
    const Transform& at = hand->transform();
    GameObject& copy = w.Copy(*selectedWeapon.Get(), at.Position(), at.Rotation());
    weaponRight = &copy;
    // A hand welds itself to a weapon by touch when its fighter owns it. The copy therefore
    // appears at the hand and is marked as owned at once, with no joint made here.
    if (WeaponMainInfo* info = copy.GetComponent<WeaponMainInfo>()) info->ownedBy = &gameObject();
    co_await EndOfFrame{};
  }
  if (GameObject* old = weaponLeft.Get()) {
    w.Destroy(*old);
    co_await EndOfFrame{};
  }
  // Read after the waits rather than before them, because the reference may have changed or gone
  // while the routine was suspended. The left hand is armed just when these stats name a secondary
  // weapon.
  const WeaponMainInfo* stats = weaponMainInfo.Get();
  if (RagdollHand* hand = fistL.Get(); hand && stats && !hand->pickedItem && stats->secondaryWeapon) {
    const Transform& at = hand->transform();
    GameObject& copy = w.Copy(*stats->secondaryWeapon.Get(), at.Position(), at.Rotation());
    weaponLeft = &copy;
    if (WeaponMainInfo* info = copy.GetComponent<WeaponMainInfo>()) info->ownedBy = &gameObject();
  }
}

// ---- Frame ----

void RagdollPlayer::DriveHip(float dt) {
  ConfigurableJoint* joint = hipJoint.Get();
  if (!joint) return;
  // Being airborne, asleep or dead each count as not standing. OnFrame calls this ahead of its
  // dead check, so the spring still responds after death.
  const bool standing = isGrounded && !isSleeping && !isDead;
  const float k = joint->yDrive.spring;
  const float next = NextHipSpring(k, standing, dt);
  if (next != k) joint->yDrive.spring = next;
}

void RagdollPlayer::OnFrame() {
  DriveHip(engine().time().DeltaTime());
  const RagdollHand* left = fistL.Get();
  const RagdollHand* right = fistR.Get();
  // A missing hand counts as empty. The flag clears once neither hand has a grab joint, so
  // dropping ends when both grips are really gone.
  if ((!left || !left->fj) && (!right || !right->fj) && isDropping) isDropping = false;
  RememberAttacker(engine().time().DeltaTime());
  // Hip drive, drop state and attacker memory above still run for a dead fighter; input,
  // navigation and hit handling below do not.
  if (isDead) return;
  CheckDragKnockOut();
  if (isPlayer) UserInput();
  else BotNavFrame();
  if (isHit) ProcessHit();
}

void RagdollPlayer::UserInput() {
  // Sources are layered, later ones winning: on-screen sticks, then a gamepad stick that is off
  // centre, then the mouse if nothing else aims, and finally the movement keys.
  const MainScript* m = mainScript.Get();
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  Vec2 move = canvas ? canvas->MoveStick() : Vec2(0.0f);
  Vec2 aim = canvas ? canvas->AttackStick() : Vec2(0.0f);

  // Desktop and gamepad players feed the same two stick values the on-screen sticks give.
  const InputState* input = engine().Service<InputState>();
  if (input) {
    for (const Gamepad& pad : input->Gamepads()) {
      const Vec2 l = input->GamepadLeftStick(pad.Id());
      const Vec2 r = input->GamepadRightStick(pad.Id());
      // A centred pad leaves the earlier value alone, so an idle gamepad does not cancel the
      // on-screen stick. With several pads, the last one moved wins.
      if (l != Vec2(0.0f)) move = l;
      if (r != Vec2(0.0f)) aim = r;
      // The pad's south button is the jump button, acting as the display's does: while the match runs.
      if (pad.GetButtonDown(GamepadButton::South) && m && m->startGame) Jump();
    }
    const UiSystem* ui = UiSystem::Of(engine());
    const bool overInterface = ui && ui->Events().IsPointerOverUI(kMousePointerId);
    // Updated ahead of the aim test so that the press is followed even in frames where a stick
    // already aims.
    const bool arenaPress = mousePress_.Update(input->GetMouseButtonDown(MouseButton::Left),
                                               input->GetMouseButton(MouseButton::Left), overInterface);
    if (arenaPress && aim == Vec2(0.0f) && m && m->mainCamera) {
      const Ray ray = m->mainCamera->ScreenToRay(input->MousePosition());
      if (const std::optional<Vec3> ground = PointerOnGround(ray.origin, ray.direction, transform().Position().y)) {
        // The pointer's direction on the ground, expressed in the camera's stick frame so the
        // camera turn below brings it back to world space.
        const Vec3 toPointer = Flatten(*ground - transform().Position());
        // A pointer practically on the fighter has no direction, and normalizing a zero vector
        // would give NaN.
        if (glm::length(toPointer) > 1e-3f) {
          const Vec3 local = glm::inverse(CameraRotation()) * glm::normalize(toPointer);
          const Vec2 stick(local.x, local.z);
          // Dropping the local y shortens the vector under a tilted camera, so it is stretched
          // back to full length. With the camera pitched 60 degrees down, a point straight ahead
          // gives a local z of 0.5, which becomes 1.
          aim = glm::length(stick) > 1e-4f ? glm::normalize(stick) : Vec2(0.0f);
        }
      }
    }
  }
  inputZ = move.y;
  inputX = move.x;
  inputZ2 = aim.y;
  inputX2 = aim.x;
  if (input && input->AnyKey()) {
    const Vec2 keyed = ApplyMoveKeys(Vec2(inputX, inputZ), MoveKeys{input->GetKey(Key::W), input->GetKey(Key::A),
                                                                    input->GetKey(Key::S), input->GetKey(Key::D)});
    inputX = keyed.x;
    inputZ = keyed.y;
  }
  movementDir = Vec3(inputX, 0.0f, inputZ);
  // Compared with exact zero: the slightest stick movement counts as walking.
  isIdling = glm::length(movementDir) == 0.0f;

  const Vec3 a = CameraRelative(Vec2(inputX2, inputZ2), CameraRotation());
  const GameData* data = FindGameData();
  const int setting = data ? data->autoAttacker : 0;
  const bool started = m && m->startGame;
  // In manual mode the stick owns isAttacking, so centring it ends the attack in the same frame.
  // In automatic mode the frame code stores just the direction, and the AutoAttacker routine sets
  // and clears the flag.
  if (IsManualAttack(setting, WeaponTab())) {
    attackDir = a;
    isAttacking = a != Vec3(0.0f) && !isSleeping && started;
  } else {
    autoAttackDir = a;
    // The isAttacking test keeps a second routine from starting while one runs; a second one would
    // switch the flag off instead of attacking.
    if (a != Vec3(0.0f) && !isSleeping && started && !isAttacking) StartRoutine(AutoAttacker());
  }
}

// Asks what the hands grip, not what was selected: an armed fighter that has dropped its weapon
// gets false and attacks like an unarmed one.
bool RagdollPlayer::HandsHoldWeapon() const {
  const RagdollHand* l = fistL.Get();
  const RagdollHand* r = fistR.Get();
  return (l && l->pickedWeapon) || (r && r->pickedWeapon);
}

Routine RagdollPlayer::AutoAttacker() {
  // Started while an attack is already on, the routine acts as a toggle and turns it off.
  if (isAttacking) {
    isAttacking = false;
    co_return;
  }
  isAttacking = true;
  Random& random = GlobalRandom();
  for (;;) {
    // The stick is looked at between rounds. Released during a swing pattern, it lets the
    // remaining swings play out, and isAttacking stays true until then.
    if (autoAttackDir == Vec3(0.0f)) {
      isAttacking = false;
      co_return;
    }
    const Vec2 range = AutoAttackDelayRange(WeaponTab());
    // Drawn once per round, so all swings of one pattern share the same pause.
    const float d = random.Range(range.x, range.y);
    // Without weapon stats or a gripped weapon there is no pattern: the attack follows the stick
    // directly, refreshed after each pause.
    if (!weaponMainInfo || !HandsHoldWeapon()) {
      attackDir = autoAttackDir;
      co_await WaitSeconds{d};
      continue;
    }
    // The upper bound is excluded, as in the jump sound's index, so this is 0 or 1.
    const int coin = random.Range(0, 2);
    for (const Vec3& dir : AutoSwingPattern(autoAttackDir, transform().Forward(), transform().Right(), coin)) {
      attackDir = dir;
      co_await WaitSeconds{d};
    }
  }
}

// ---- Physics step ----

void RagdollPlayer::PushHands(const Vec3& force) const {
  // Each hand gets the full force, not half of it.
  for (const RagdollHand* hand : {fistL.Get(), fistR.Get()})
    if (hand && hand->rb) hand->rb->AddForce(force, ForceMode::Force);
}

void RagdollPlayer::TurnStandingBody(const Quat& from, const Quat& to) const {
  if (isSleeping) return;
  // The heading change given to the root is applied to the hip and trunk as well. The hip turns in
  // place, while the trunk parts also orbit the root: after a quarter turn about y, a part 0.1
  // along z from the pivot ends up 0.1 along x. Turning them without moving them would strain the
  // joints.
  const Quat turn = HeadingTurn(from, to);
  if (Rigidbody* h = hipRb.Get()) h->MoveRotation(glm::normalize(turn * h->Rotation()));
  const Vec3 pivot = transform().Position();
  for (const GameObject* part : {MidBod(), UpperBod()}) {
    Rigidbody* body = part ? part->GetComponent<Rigidbody>() : nullptr;
    if (!body) continue;
    body->MoveRotation(glm::normalize(turn * body->Rotation()));
    body->MovePosition(pivot + turn * (body->Position() - pivot));
  }
}

void RagdollPlayer::OnPhysicsStep() {
  // Prints one line per physics step for the fighter whose username equals RB_TRACE. A missing
  // part shows as 9, which no up vector's y can reach, and a missing skin as scale -1.
  if (const char* tr = std::getenv("RB_TRACE"); tr && username == tr) {
    const Vec3 p = transform().Position();
    const GameObject* tk = UpperBod();
    const float up = tk ? tk->transform().Up().y : 9.0f;
    const float hipUp = hip ? hip->transform().Up().y : 9.0f; const float midUp = midBod ? midBod->transform().Up().y : 9.0f;
    const RagdollHand* l = fistL.Get(); const RagdollHand* r = fistR.Get();
    std::fprintf(stderr, "TRACE t=%.2f pos=(%.2f,%.2f,%.2f) up=%.2f hip=%.2f mid=%.2f root=%.2f skin=%d scale=%.2f sleep=%d dead=%d frozen=%d bub=%d att=%d pick=%d holdL=%s holdR=%s ground=%d\n", engine().time().GameTime(), p.x,p.y,p.z, up, hipUp, midUp, transform().Up().y, skinNo, skinMainInfo ? skinMainInfo->scale : -1.0f, isSleeping, isDead, isFrozen, isBubbled, isAttacking, isPicking, l && l->pickedItem ? l->pickedItem->Name().c_str() : "-", r && r->pickedItem ? r->pickedItem->Name().c_str() : "-", isGrounded);
  }
  const float dt = engine().time().DeltaTime();
  const Vec3 root = transform().Position();
  // Measured from the last step's position, so pos may be overwritten only afterwards. It stands
  // above the early returns to keep the speed current before the match starts and after death.
  velocity = MeasureSpeed(pos, root, dt);
  pos = root;

  const MainScript* m = mainScript.Get();
  if (!m || !m->startGame || isDead) return;
  const SkinMainInfo* info = skinMainInfo.Get();
  const Vec3 forward = transform().Forward();
  const Vec3 right = transform().Right();
  const Vec3 up = transform().Up();

  if (info && !isIdling && !isSleeping) {
    // The two flags can add up. A runner's head is pulled forward with 100 while each hand trails
    // with 10; if the skin is also a zombie, each hand nets 10 forward.
    if (info->isRunner) {
      if (Rigidbody* h = headRb.Get()) h->AddForce(forward * 100.0f, ForceMode::Force);
      PushHands(forward * -10.0f);
    }
    if (info->isZombie) PushHands(forward * 20.0f);
  }

  if (ConfigurableJoint* joint = hipJoint.Get()) {
    // Bending is slow and straightening fast: the target rises at 1 unit per second and returns at
    // 25, so a bend built up over one second is undone in 0.04 s. Falling asleep ends the bend
    // too.
    if (!isPicking || isSleeping) {
      if (joint->targetPosition != Vec3(0.0f))
        joint->targetPosition = MoveToward(joint->targetPosition, Vec3(0.0f), 25.0f * dt);
    } else {
      joint->targetPosition = MoveToward(joint->targetPosition, Vec3(0.0f, 5.0f, 0.0f), dt);
      // Both hands are pushed forward and down, and toward each other: the right one to the left,
      // the left one to the right.
      if (const RagdollHand* r = fistR.Get(); r && r->rb) r->rb->AddForce((-right - up + forward) * 100.0f, ForceMode::Force);
      if (const RagdollHand* l = fistL.Get(); l && l->rb) l->rb->AddForce((right - up + forward) * 100.0f, ForceMode::Force);
    }
  }

  if (isWaking) {
    if (Rigidbody* h = hipRb.Get()) {
      const Quat q = h->Rotation();
      // The blend amount is 5 * dt, or 0.1 at a 0.02 s step, so the hip rights itself gradually
      // instead of snapping up.
      const Quat blended = UprightBlend(q, 5.0f * dt);
      if (blended != q) h->MoveRotation(blended);
      // The root is righted while the fighter still counts as asleep; once awake, just the hip is
      // corrected.
      if (isSleeping && rb) rb->MoveRotation(UprightBlend(rb->Rotation(), 5.0f * dt));
    }
  }

  // Placed before the walking returns below, so an idle or frozen fighter can still attack.
  if (!isSleeping) AttackDrive();

  Rigidbody* body = rb.Get();
  if (!body) return;
  Vec3 direction(0.0f);
  Vec3 walkForward = forward;
  if (isPlayer) {
    if (isSleeping || isFrozen || isIdling) return;
    // A tilted camera puts a vertical part into this direction; Flatten removes it before
    // steering.
    direction = CameraRotation() * movementDir;
  } else {
    if (isSleeping || isFrozen) return;
    // A spinning bot passes even when idle. It also skips the steering below and so moves along
    // the way it currently faces.
    if (isIdling && !isSpinning) return;
    if (!isSpinning) {
      // Within 0.5 of its destination a bot counts as arrived and stops walking.
      if (navDistance <= 0.5f) return;
      const GameObject* proxy = agent.Get();
      if (!proxy) return;
      direction = BotSteerPoint(root, proxy->transform().Position()) - root;
    }
  }
  if (!isSpinning || isPlayer) {
    const Vec3 flat = Flatten(direction);
    if (flat != Vec3(0.0f)) {
      const Quat current = body->Rotation();
      const Quat facing = SteerRotation(current, flat, dt);
      body->MoveRotation(facing);
      // The hip is locked to the root; turned alone, the root would be pulled back by the hip's
      // old heading and the fighter would take several steps to face its way.
      TurnStandingBody(current, facing);
      // The walk below goes along the new facing, so a turn shows in this very step.
      walkForward = facing * Vec3(0.0f, 0.0f, 1.0f);
    }
  }
  const float speed = info ? info->walkSpeed : 0.0f;
  const Vec3 target = WalkTarget(root, walkForward, dt, speed);
  // The walk target is turned into a displacement for clipping and then added back to the root, so
  // the result may slide along a wall or stop at it.
  body->MovePosition(root + ClipWalk(root, target - root));
}

Vec3 RagdollPlayer::ClipWalk(const Vec3& root, const Vec3& step) const {
  // A walk is a placement, not a push: placed into a wall the root would sink into it and creep
  // through over time. Casting ahead at shin and chest height first keeps it at the surface and
  // lets it slide along; a ramp's surface faces up enough to be walked onto.
  PhysicsSystem* physics = engine().Service<PhysicsSystem>();
  const float length = glm::length(step);
  // A zero step returns here because its direction could not be computed below.
  if (!physics || length <= 0.0f) return step;
  const float s = transform().LossyScale().y;
  const Vec3 dir = step / length;
  // The fighters' own root and body layers are left out, so the caster's limbs and other fighters
  // do not count as walls.
  const uint32_t mask = ~((1u << kRootLayer) | (1u << kBodyLayer));
  Vec3 clipped = step;
  for (const float height : {kWalkProbeLow, kWalkProbeHigh}) {
    const Vec3 from = root + Vec3(0.0f, height * s, 0.0f);
    // The line reaches one body radius past the step, so a wall is noticed before the body's edge
    // gets to it and not just its centre.
    const std::optional<RaycastHit> hit = physics->LineCast(from, from + dir * (length + kWalkRadius * s), mask);
    if (!hit || std::abs(hit->normal.y) >= kWalkableNormalY) continue;
    const Vec3 n = glm::normalize(Flatten(hit->normal));
    const float into = glm::dot(clipped, -n);
    const float room = std::max(0.0f, hit->distance - kWalkRadius * s);
    // Takes back only the part of the step that goes too deep, leaving the sideways part. With a
    // scaled radius of 0.5, a wall facing -x hit at 0.6 and a step of (0.3, 0, 0.4), the room is
    // 0.1 and the step becomes (0.1, 0, 0.4). Moving away makes "into" negative, so nothing
    // changes. The second height clips what the first one left.
    if (into > room) clipped += n * (into - room);
  }
  return clipped;
}

// ---- Jumping and ground contact ----

void RagdollPlayer::Jump() {
  if (isSleeping || isDead || !isGrounded) return;
  // The voice source is shared, so a jump stays silent while another sound is playing; the jump
  // itself still happens.
  if (AudioSource* source = au.Get(); source && !source->IsPlaying()) {
    if (const GameData* data = FindGameData(); data && !data->jump.empty()) {
      const size_t i = static_cast<size_t>(GlobalRandom().Range(0, static_cast<int>(data->jump.size())));
      source->PlayOneShot(data->jump[i]);
    }
  }
  // A velocity change ignores mass, so heavy and light fighters leave the ground at the same
  // speed. The grounded flag is not cleared here but when the contact ends.
  if (Rigidbody* body = rb.Get()) body->AddForce(Vec3(0.0f, kJumpVelocity, 0.0f), ForceMode::VelocityChange);
}

void RagdollPlayer::OnCollisionContinue(const Collision& c) {
  // Runs for each contact, body parts included, and so must precede the returns that concern
  // standing.
  CheckImpact(c);
  if (isGrounded) return;
  // Only the root collider stands; contacts of the body parts reach the root too.
  if (const Collider* mine = c.thisCollider.Get(); !mine || &mine->gameObject() != &gameObject()) return;
  // Weapon and item details are filled in just for roots with those tags; for anything else they
  // keep their defaults and the tags decide.
  GroundContact contact;
  const GameObject* other = c.gameObject.Get();
  const GameObject* otherRoot = c.root.Get();
  contact.objectTag = other ? std::string_view(other->Tag()) : std::string_view();
  contact.rootTag = otherRoot ? std::string_view(otherRoot->Tag()) : std::string_view();
  if (otherRoot && contact.rootTag == "Weapon") {
    const WeaponMainInfo* w = otherRoot->GetComponent<WeaponMainInfo>();
    contact.weaponOwnedBySelf = w && w->ownedBy.Get() == &gameObject();
  } else if (otherRoot && contact.rootTag == "Grabbable") {
    const ItemStats* stats = otherRoot->GetComponent<ItemStats>();
    contact.itemHasStats = stats != nullptr;
    contact.itemOwned = stats && stats->ownedBy;
  }
  if (IsGroundContact(contact)) isGrounded = true;
}

void RagdollPlayer::OnCollisionEnd(const Collision&) {
  // The end of any contact clears the flag, even while others remain. A remaining contact that can
  // be stood on sets it again through OnCollisionContinue.
  if (isGrounded) isGrounded = false;
}

// ---- Body state ----

void RagdollPlayer::ApplyPhysique(const RootPhysique& physique) {
  if (Rigidbody* h = hipRb.Get()) {
    // Locking x and z keeps the hip from tipping over while leaving it free to turn about y.
    h->freezeRotationX = physique.hipLocked;
    h->freezeRotationZ = physique.hipLocked;
  }
  if (Rigidbody* body = rb.Get()) {
    (void)body->SetMass(physique.mass);
    body->angularDrag = physique.angularDrag;
  }
  if (Collider* c = col.Get()) {
    c->material.staticFriction = physique.friction;
    c->material.dynamicFriction = physique.friction;
  }
}

// The strings are the names that dumps and scenario queries use, so renaming one here changes what
// they must ask for, even if the member keeps its name.
void RagdollPlayer::Reflect(Fields<RagdollPlayer>& f) {
  using P = RagdollPlayer;
  // Every field but the reusable path, own ones included, so dumps and scenario queries see the
  // whole record.
  f("pos", &P::pos)("velocity", &P::velocity)("skinNo", &P::skinNo)("weaponNo", &P::weaponNo)
      ("isPlayer", &P::isPlayer)("isBoss", &P::isBoss)("isArmy", &P::isArmy)("team", &P::team)("health", &P::health)
      ("botRank", &P::botRank)("mainScript", &P::mainScript)("legController", &P::legController)
      ("offscreen", &P::offscreen)("playerProperties", &P::playerProperties)("maxHealth", &P::maxHealth)
      ("isReady", &P::isReady)("rb", &P::rb)("skinMainInfo", &P::skinMainInfo)("weaponMainInfo", &P::weaponMainInfo)
      ("au", &P::au)("selectedWeapon", &P::selectedWeapon)("selectedSkin", &P::selectedSkin)
      ("weaponLeft", &P::weaponLeft)("weaponRight", &P::weaponRight)("activeSkin", &P::activeSkin)("fistL", &P::fistL)
      ("fistR", &P::fistR)("targetEnemy", &P::targetEnemy)("attackedBy", &P::attackedBy)
      ("collisionForce", &P::collisionForce)("draggingMagnitude", &P::draggingMagnitude)
      ("attackedDamage", &P::attackedDamage)("score", &P::score)("killCount", &P::killCount)("username", &P::username)
      ("usernumber", &P::usernumber)("randomAct", &P::randomAct)("sleepCount", &P::sleepCount)("agent", &P::agent)
      ("agentNavMesh", &P::agentNavMesh)("navDistance", &P::navDistance)
      ("destinationDistance", &P::destinationDistance)("targetEnemyDistance", &P::targetEnemyDistance)
      ("randomDestination", &P::randomDestination)("isShooting", &P::isShooting)("isPicking", &P::isPicking)
      ("isAttacking", &P::isAttacking)("isAvoiding", &P::isAvoiding)("isSpinning", &P::isSpinning)
      ("isIdling", &P::isIdling)("isSleeping", &P::isSleeping)("isGrounded", &P::isGrounded)
      ("isPunching", &P::isPunching)("isDropping", &P::isDropping)("isFindingPath", &P::isFindingPath)
      ("isDead", &P::isDead)("isHit", &P::isHit)("isDrained", &P::isDrained)("isCritical", &P::isCritical)
      ("isWaking", &P::isWaking)("botCommand", &P::botCommand)("inputX", &P::inputX)("inputZ", &P::inputZ)
      ("inputX2", &P::inputX2)("inputZ2", &P::inputZ2)("movementDir", &P::movementDir)("attackDir", &P::attackDir)
      ("autoAttackDir", &P::autoAttackDir)("col", &P::col)("head", &P::head)("hip", &P::hip)("upperBod", &P::upperBod)
      ("midBod", &P::midBod)("hipJoint", &P::hipJoint)("hipRb", &P::hipRb)("headRb", &P::headRb)
      ("puncher", &P::puncher)("explosion", &P::explosion)("criticalExplosion", &P::criticalExplosion)
      ("dizzy", &P::dizzy)("attackDistance", &P::attackDistance)("frontRayObstacle", &P::frontRayObstacle)
      ("frontRayEnemy", &P::frontRayEnemy)("hitPosition", &P::hitPosition)("attackedByTimer", &P::attackedByTimer)
      ("stuckTimer", &P::stuckTimer)("randomEnemyLoc", &P::randomEnemyLoc)("randomizeEnemyLoc", &P::randomizeEnemyLoc)
      ("tempTime", &P::tempTime)("stuckMode", &P::stuckMode)("reverseMode", &P::reverseMode)
      ("resetAgentPos", &P::resetAgentPos)("tempAgentPos", &P::tempAgentPos)("isFrozen", &P::isFrozen)
      ("isBubbled", &P::isBubbled)("isPoisoned", &P::isPoisoned);
  // A jump called by name still passes Jump's own sleeping, dead and grounded checks, but not the
  // match-started check, which the gamepad code makes before calling it.
  f.Op("Jump", &P::Jump).Op("ForceSleep", &P::ForceSleep).Op("PickDrop", &P::PickDrop);
  f.Op("ForceEffect", &P::ForceEffect);
}

}  // namespace rb
