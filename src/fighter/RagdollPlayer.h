#pragma once
// One fighter, the user's or a bot: the record every other part of the game reads and writes, the
// first-frame set-up that builds its jointed body, and the locomotion that carries it. The root is
// moved by kinematic position and rotation moves; the skin copy hangs from it by the hip joint.
//
// Fields are in the order the rest of the game knows them. "Hit contract": a component that harms a
// fighter leaves a dead one alone, writes `attackedDamage`, `hitPosition` and (when known)
// `attackedBy`, may set `isDrained` or `isCritical`, and sets `isHit` last; the fighter applies it
// once, in its next frame.
#include <string>
#include <string_view>

#include "fighter/ArenaPress.h"
#include "fighter/LocomotionRules.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavPath.h"

namespace rb {

class AudioSource;
class BotSenses;
class Collider;
class ConfigurableJoint;
class MainScript;
class NavMeshAgent;
class OffscreenIndicator;
class RagdollHand;
class Rigidbody;
class SkinMainInfo;
class WeaponMainInfo;
class GameData;
struct Collision;

class RagdollPlayer : public Component {
 public:
  static constexpr const char* kTypeName = "RagdollPlayer";
  /// Tag of a fighter's root and body collider.
  static constexpr const char* kTag = "Player";
  /// Layer of the fighter's root collider, and of its body parts (see assets/settings/physics.json):
  /// neither is the default layer, so bots' line casts see through fighters.
  static constexpr int kRootLayer = 9;
  static constexpr int kBodyLayer = 8;

  ~RagdollPlayer() override;

  Vec3 pos{0.0f};        ///< root position at the previous physics step
  float velocity = 0.0f; ///< speed measure: distance in the last step / step / 5
  int skinNo = 0;
  int weaponNo = 0;
  bool isPlayer = false;
  bool isBoss = false;
  bool isArmy = false;
  int team = 0;
  int health = 0;  ///< 0 at the first frame takes the skin's health
  int botRank = 0;
  Ref<MainScript> mainScript;
  Ref<GameObject> legController;
  Ref<OffscreenIndicator> offscreen;
  Ref<GameObject> playerProperties;  ///< container kept at the scene root while alive
  int maxHealth = 0;
  bool isReady = false;
  Ref<Rigidbody> rb;
  Ref<SkinMainInfo> skinMainInfo;
  Ref<WeaponMainInfo> weaponMainInfo;  ///< empty for bare fists

 private:
  Ref<AudioSource> au;
  Ref<GameObject> selectedWeapon;
  Ref<GameObject> selectedSkin;
  Ref<GameObject> weaponLeft;
  Ref<GameObject> weaponRight;

 public:
  Ref<GameObject> activeSkin;
  Ref<RagdollHand> fistL;
  Ref<RagdollHand> fistR;
  Ref<RagdollPlayer> targetEnemy;
  Ref<RagdollPlayer> attackedBy;

 private:
  Vec3 collisionForce{0.0f};
  float draggingMagnitude = 0.0f;

 public:
  int attackedDamage = 0;
  int score = 0;
  int killCount = 0;
  std::string username;
  int usernumber = 0;
  int randomAct = 0;
  int sleepCount = 0;
  Ref<GameObject> agent;
  Ref<NavMeshAgent> agentNavMesh;

 private:
  NavPath navMeshPath;

 public:
  float navDistance = 0.0f;
  float destinationDistance = 0.0f;
  float targetEnemyDistance = 0.0f;
  Vec3 randomDestination{0.0f};
  bool isShooting = false;
  bool isPicking = false;
  bool isAttacking = false;
  bool isAvoiding = false;
  bool isSpinning = false;
  bool isIdling = false;
  bool isSleeping = false;
  bool isGrounded = false;
  bool isPunching = false;
  bool isDropping = false;
  bool isFindingPath = false;
  bool isDead = false;
  bool isHit = false;
  bool isDrained = false;
  bool isCritical = false;
  bool isWaking = false;
  std::string botCommand;  ///< "active" or "passive"; empty before the first decision

 private:
  float inputX = 0.0f;
  float inputZ = 0.0f;
  float inputX2 = 0.0f;
  float inputZ2 = 0.0f;
  /// The held left mouse button aims only when its press began on the arena.
  ArenaPress mousePress_;

 public:
  Vec3 movementDir{0.0f};
  Vec3 attackDir{0.0f};     ///< where hands and held things are driven (x and z matter)
  Vec3 autoAttackDir{0.0f};

 private:
  Ref<Collider> col;
  Ref<GameObject> head;
  Ref<GameObject> hip;
  Ref<GameObject> upperBod;
  Ref<GameObject> midBod;
  Ref<ConfigurableJoint> hipJoint;
  Ref<Rigidbody> hipRb;
  Ref<Rigidbody> headRb;
  Ref<GameObject> puncher;
  Ref<GameObject> explosion;
  Ref<GameObject> criticalExplosion;
  Ref<GameObject> dizzy;
  float attackDistance = 0.0f;

 public:
  Ref<GameObject> frontRayObstacle;
  Ref<GameObject> frontRayEnemy;
  Vec3 hitPosition{0.0f};

 private:
  float attackedByTimer = 0.0f;
  float stuckTimer = 0.0f;
  Vec3 randomEnemyLoc{0.0f};
  bool randomizeEnemyLoc = false;
  float tempTime = 0.0f;

 public:
  bool stuckMode = false;
  bool reverseMode = false;

 private:
  bool resetAgentPos = false;
  Vec3 tempAgentPos{0.0f};

 public:
  bool isFrozen = false;
  bool isBubbled = false;
  bool isPoisoned = false;

  // ---- Operations other components call ----
  /// Arms the fighter: the punching cube once, then the weapon copies at the hands.
  Routine SpawnWeapon();
  /// Jumps when grounded, awake and alive: a jump sound unless one already plays, then +8 m/s up.
  void Jump();
  /// A bot backing away from a crowd (comes with the bot behaviour).
  Routine Avoid();
  /// Knocks the fighter out (or lengthens a running knock-out by 2 s, up to 11 s).
  void ForceSleep();
  /// Starts "freeze" (3 s), "bubble" (5 s) or "poison" (10 s); nothing while the same one runs.
  void ForceEffect(const std::string& effect);
  void PickDrop();

  // ---- Bot behaviour (RagdollPlayerBotBrain.cpp) ----
  /// The reach a bot with this skin and weapon starts attacks within (what `CheckNearEnemy` sets).
  float KitReach() const;

  // ---- Body state shared with the knock-out ----
  /// Puts the root and hip into the limp values (hip free, mass 0.5, angular drag 0.05, friction
  /// 0.5) or back to the standing ones (hip locked about x and z, 85, 50, 1.5).
  void ApplyPhysique(const RootPhysique& physique);
  /// The hip part's joint to the root, and the named parts (empty before the first frame).
  ConfigurableJoint* HipJoint() const;
  GameObject* Hip() const { return hip.Get(); }
  GameObject* Head() const { return head.Get(); }
  GameObject* UpperBod() const { return upperBod.Get(); }
  GameObject* MidBod() const { return midBod.Get(); }
  GameObject* Puncher() const { return puncher.Get(); }
  GameObject* WeaponRight() const { return weaponRight.Get(); }
  GameObject* WeaponLeft() const { return weaponLeft.Get(); }
  /// The stick values of the last frame: move (x, z) and attack (x, z).
  Vec4 StickInput() const { return {inputX, inputZ, inputX2, inputZ2}; }

  // ---- Engine calls ----
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionContinue(const Collision& c) override;
  void OnCollisionEnd(const Collision& c) override;

  // ---- Combat: hits, knock-out, effects, punches, death (RagdollPlayerCombat.cpp) ----
  void OnCollisionBegin(const Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<RagdollPlayer>& f);

 private:
  // Routines and rules of later behaviour (bots, combat, hands); declared so the fighter's shape
  // is whole, they do nothing until that behaviour is built.
  Vec3 GetRandomLocation();
  void FindPath(const std::string& mode);
  Routine DestroyThis();
  Routine BotCommand();
  Routine CheckNearEnemy();
  Routine RandomizeEnemyLoc();
  Routine Stucked();
  Routine ResetAgentPos();
  Routine DoublePunch();
  Routine SinglePunch(Ref<Rigidbody> rh);
  Routine Effect(std::string effect);
  Routine Sleep();
  Routine Idling();
  Routine StartPick();
  Routine Attack();

  // ---- Bot navigation (RagdollPlayerBotNav.cpp) ----
  /// The bot's frame rule: distances sampled every 0.1 s with the random acts, the proxy's
  /// destination, speed, stuck detection and modes, and the proxy kept on the mesh.
  void BotNavFrame();
  void SampleBotNav(bool started);
  void SteerProxy(NavMeshAgent& nav, float dt, bool started);
  void KeepProxyOnMesh(NavMeshAgent& nav);
  /// The point the walking body heads for (physics step): the proxy, or the next turn of the mesh
  /// path from the body to it when the proxy has gone round a corner.
  Vec3 BotSteerPoint(const Vec3& root, const Vec3& proxy);
  /// The body's way to its proxy, refilled by BotSteerPoint.
  NavPath bodyPath;

  Routine AutoAttacker();
  void UserInput();
  void DriveHip(float dt);
  GameData* FindGameData() const;
  int WeaponTab() const;
  /// The active camera's world rotation (identity without one).
  Quat CameraRotation() const;
  void PushHands(const Vec3& force) const;
  /// Turns the standing body with its root, from the root's rotation `from` to `to`, by the heading
  /// change alone: the hip and the stiff trunk above it turn at once instead of dragging the root back.
  void TurnStandingBody(const Quat& from, const Quat& to) const;
  /// The walking step `step` (world, m) shortened so the root stops at walls and slides along them.
  Vec3 ClipWalk(const Vec3& root, const Vec3& step) const;
  // Where the walk looks ahead, relative to the root at scale 1: shin and chest height (m), the
  // root collider's radius, and the steepest surface (normal's y) that is walked onto, not into.
  static constexpr float kWalkProbeLow = -1.1f;
  static constexpr float kWalkProbeHigh = 0.0f;
  static constexpr float kWalkRadius = 0.42f;
  static constexpr float kWalkableNormalY = 0.7f;
  bool HandsHoldWeapon() const;

  // ---- Bot behaviour (RagdollPlayerBotBrain.cpp) ----
  /// The mood of the next three seconds from the rank's draw.
  void ChooseBotCommand();
  /// In reach and not busy: the rank's draw, then the line of sight; starts `Attack` when clear.
  void TryStartAttack();
  /// The root of what blocks the line (default layer) from this fighter to `target`, or null.
  GameObject* SightBlocker(const RagdollPlayer& target) const;
  /// A spin step: aim forward and turn the root (and hip with it) to face its right or left.
  void SpinStep(bool right);
  /// The crowd check's answer acted on; true when the senses should wait a frame.
  bool RespondToCrowd(const BotSenses& senses);

  // ---- Combat (RagdollPlayerCombat.cpp) ----
  /// Forgets the attacker 1 s after the last hit.
  void RememberAttacker(float dt);
  /// Both hands dragging the same awake fighter hard enough knock it out.
  void CheckDragKnockOut();
  /// A continuing contact hard enough to knock out (runs even while a hit is pending).
  void CheckImpact(const Collision& c);
  /// The pending hit, once a frame while `isHit`: health, sound, effects, knock-out, credit.
  void ProcessHit();
  /// Pushes held things along `attackDir`, or starts the fists' punches (physics step).
  void AttackDrive();
  /// One punch: the fist thrown along `attackDir` with the punching cube at it, which goes away
  /// again after the punch.
  void ThrowPunch(Rigidbody* hand);
  void PutAwayPuncher();
  /// A damaging volume tagged `volumeTag` ("FatalEnter" or "FatalStay") touched the root.
  void HitByVolume(Collider& other, std::string_view volumeTag);
  /// Writes a pending hit of this fighter's own rules.
  void PendHit(int damage, bool critical, const Vec3& at);
  void Die();
  /// With dismemberment on: a breaker on every direct part of the skin but the hip and the parts
  /// marked to stay.
  void GiveBreakers();
  void CreditKill(RagdollPlayer* attacker);
  void WriteCounterLabels();
  /// Shows `effect` (a copy of `prototype` made the first time under `playerProperties`) at `at`.
  void ShowHitEffect(Ref<GameObject>& effect, const Ref<GameObject>& prototype, const Vec3& at);
  float Immunity() const;
  bool BelongsToOwnSkin(const GameObject& o) const;
  bool IsUser() const;
};

}  // namespace rb
