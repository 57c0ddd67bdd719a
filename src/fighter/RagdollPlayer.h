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

#include "fighter/LocomotionRules.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavPath.h"

namespace rb {

class AudioSource;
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
  /// Bot reactions and effects; they come with the bot and combat behaviour, and do nothing yet.
  Routine Avoid();
  void ForceSleep();
  void ForceEffect(const std::string& effect);
  void PickDrop();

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

  Routine AutoAttacker();
  void UserInput();
  void DriveHip(float dt);
  GameData* FindGameData() const;
  int WeaponTab() const;
  /// The active camera's world rotation (identity without one).
  Quat CameraRotation() const;
  void PushHands(const Vec3& force) const;
  /// The walking step `step` (world, m) shortened so the root stops at walls and slides along them.
  Vec3 ClipWalk(const Vec3& root, const Vec3& step) const;
  // Where the walk looks ahead, relative to the root at scale 1: shin and chest height (m), the
  // root collider's radius, and the steepest surface (normal's y) that is walked onto, not into.
  static constexpr float kWalkProbeLow = -1.1f;
  static constexpr float kWalkProbeHigh = 0.0f;
  static constexpr float kWalkRadius = 0.42f;
  static constexpr float kWalkableNormalY = 0.7f;
  bool HandsHoldWeapon() const;
};

}  // namespace rb
